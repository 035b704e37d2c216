// Which of Qt's platforms the program asks for in the user's session, before the application
// object exists.
#pragma once

// The platform to run on, from the values of QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY
// (nullptr for a variable that is not set): "xcb" in a Wayland session that offers XWayland
// and where the user has chosen nothing, since only X11 lets the window stay on top and keep
// its place; otherwise nullptr, and Qt's own choice stands (native Wayland without DISPLAY).
const char* SessionPlatform(const char* qpaPlatform, const char* waylandDisplay,
                            const char* display);
