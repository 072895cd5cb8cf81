#pragma once
// What the SDL windows need from X11 itself: its errors, whether a window manager runs, and the
// desktop's DPI.

#include <SDL.h>

#include <string>

// X protocol errors: Xlib's default handler ends the process on the first one, silently for the
// player. This handler keeps each error as a line of text for the program to report and lets the
// program go on. It goes in before SDL's video starts: SDL puts back the handler it found when its
// video stops, before it closes its connections, and errors still owed on them (a wake-up message
// for a window just destroyed) are read then. Other video drivers never call it.
void xErrorsInstall();
// Takes the oldest X error not yet reported, as one line of text; false when there is none.
bool xErrorsTake(std::string& description);

// Whether a window manager (one that follows the EWMH rules) manages the window's screen.
bool xWindowManagerRuns(SDL_Window* window);

// The desktop's text and interface DPI (the "Xft.dpi" resource desktops set for their scaling),
// read afresh from the screen's resources; 96 when the desktop sets none.
float xDesktopDpi(SDL_Window* window);
// Asks for the X events that tell of a change of the desktop's resources (its DPI among them), so
// that xDesktopResourcesChanged can see them among SDL's system events.
void xWatchDesktopResources(SDL_Window* window);
// Whether a system event of SDL tells that the desktop's resources have changed.
bool xDesktopResourcesChanged(const SDL_SysWMmsg* message);
