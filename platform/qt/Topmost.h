// The window manager's states of a top-level window: "always on top", and back to normal from
// a maximised state, changed on the existing native window.
#pragma once

class QMargins;
class QPoint;
class QSize;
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

// Gives window's top-level window its normal size with the frame's top-left corner at
// framePlace. On X11 that is one request with the place the window manager is to use, worked
// out from normalMargins (the frame around the normal window) only where the window manager
// places the client's corner: a window manager that has just taken a maximised frame's border
// away (fluxbox) gives it back later, and a place worked out from the frame Qt last saw
// would then be off by the border, a size asked for alone would go with a maximised place.
// Elsewhere Qt's resize and move.
void PlaceNormalFrame(QWidget* window, const QPoint& framePlace, const QSize& size,
                      const QMargins& normalMargins);

// Whether the windowing system lets a program keep its window above the others. False on
// Wayland, whose protocol offers no such request.
bool WindowSystemKeepsOnTop();

// Whether the windowing system lets a program place its windows and tells where they are.
// False on Wayland, where a stored window position means nothing.
bool WindowSystemGivesPositions();
