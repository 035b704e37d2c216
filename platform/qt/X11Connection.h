// Qt's own connection to the X server, for the few requests Qt makes no call for. Only where
// the build has xcb and Qt its X11 platform; RAVIZ_X11 says so to the code that uses it.
#pragma once

#include <QtGui/qtguiglobal.h>

#include <functional>

// Runs lost once if the process ends because its connection to the X server broke (the
// server died, or dropped this client): Qt then ends the process at once from the event loop,
// and this is the last thing done. lost must not use the display. Where the program does not
// run on X11 it is never run.
void WhenX11ConnectionLost(std::function<void()> lost);

#if defined(RAVIZ_HAVE_XCB) && QT_CONFIG(xcb)
#define RAVIZ_X11 1
#include <xcb/xcb.h>

// The application's connection, or null when the program runs on another platform.
xcb_connection_t* X11Connection();
#endif
