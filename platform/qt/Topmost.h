// The "always on top" state of a top-level window, changed on the existing native window.
#pragma once

class QWidget;

// Puts window (or the top-level window it lies in) into the topmost layer, or takes it out,
// without moving, resizing, hiding or re-creating it, which changing Qt's window flags would
// do. Works before the window is shown, too: it then starts in that state.
//  - X11: the window manager is asked through the _NET_WM_STATE_ABOVE state; before the window
//    is mapped, the state is put on the window for the window manager to find.
//  - Windows: SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST, keeping place and size.
//  - anywhere else (offscreen, Wayland): nothing happens on the screen.
// On every platform the request is recorded on the window (IsStayOnTopRequested).
void SetStayOnTop(QWidget* window, bool on);

// What the last SetStayOnTop on this window's top-level window asked for; false before any.
bool IsStayOnTopRequested(const QWidget* window);

// Whether the windowing system lets a program place its windows and tells where they are.
// False on Wayland, where a stored window position means nothing.
bool WindowSystemGivesPositions();
