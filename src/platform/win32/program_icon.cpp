#include "platform/win32/program_icon.h"

namespace {

constexpr int iconResource = 101;

// Shared handles: the classes keep them for the whole process.
HICON iconAt(HINSTANCE instance, int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                       GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
}

}  // namespace

void setProgramIcons(WNDCLASSEXW& windowClass) {
  windowClass.hIcon = iconAt(windowClass.hInstance, SM_CXICON, SM_CYICON);
  // Without its own small icon the title bar would show the big one shrunk.
  windowClass.hIconSm = iconAt(windowClass.hInstance, SM_CXSMICON, SM_CYSMICON);
}
