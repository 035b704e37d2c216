// The window manager's states of a top-level window: "always on top", and back to normal from
// a maximised state, changed on the existing native window.
#pragma once

class QWidget;

// Puts window (or the top-level window it lies in) into the topmost layer, or takes it out,
// without moving, resizing, hiding or re-creating it, which changing Qt's window flags would
// do. Works before the window is shown, too: it then starts in that state.
//  - X11: the window manager is asked through a _NET_WM_STATE_ABOVE message to the root window;
//    for a window that is not on the screen yet, once it is first exposed (framed and placed).
//  - Windows: SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST, keeping place and size.
//  - anywhere else (offscreen, Wayland): nothing happens on the screen.
// On every platform the request is recorded on the window (IsStayOnTopRequested).
void SetStayOnTop(QWidget* window, bool on);

// What the last SetStayOnTop on this window's top-level window asked for; false before any.
bool IsStayOnTopRequested(const QWidget* window);

// Asks the window manager to take window's top-level window out of a maximised or full-screen
// state, also one it has not announced to the program (fluxbox maximises without telling);
// nothing where there is no window manager to ask.
void AskForNormalState(QWidget* window);

// Whether the windowing system lets a program keep its window above the others. False on
// Wayland, whose protocol offers no such request.
bool WindowSystemKeepsOnTop();

// Whether the windowing system lets a program place its windows and tells where they are.
// False on Wayland, where a stored window position means nothing.
bool WindowSystemGivesPositions();
