#pragma once
// The game's key codes: Windows virtual-key codes on every platform.

namespace vk {
constexpr int leftButton = 0x01, rightButton = 0x02;
constexpr int backspace = 0x08, tab = 0x09, enter = 0x0D, shift = 0x10, escape = 0x1B, space = 0x20;
constexpr int pageUp = 0x21, pageDown = 0x22, end = 0x23, home = 0x24;
constexpr int left = 0x25, up = 0x26, right = 0x27, down = 0x28, del = 0x2E;
constexpr int f8 = 0x77, f11 = 0x7A;
}  // namespace vk

// XInput button masks of the pad snapshot.
namespace padButton {
constexpr unsigned dpadLeft = 0x0004, dpadRight = 0x0008, start = 0x0010, back = 0x0020;
constexpr unsigned leftThumb = 0x0040, leftShoulder = 0x0100, a = 0x1000, b = 0x2000, y = 0x8000;
}  // namespace padButton
