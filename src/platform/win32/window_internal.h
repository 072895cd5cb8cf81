#pragma once
// The Windows game window record, shared by the window code and the Direct3D 11 back end.

#include <windows.h>

#include <deque>

#include "platform/window.h"

struct PlatformWindow {
  HWND hwnd = nullptr;
  std::deque<WindowEvent> events;  // filled by the window procedure, taken by windowPollEvent
  bool relativeMotion = false;     // raw motion is reported only while the cursor is confined
};
