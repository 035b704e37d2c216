// Which of Qt's platforms the program asks for in the user's session, before the application
// object exists, and whether there is a screen to show the window on at all.
#pragma once

// The platform to run on, from the values of QT_QPA_PLATFORM, WAYLAND_DISPLAY and DISPLAY
// (nullptr for a variable that is not set): "xcb" in a Wayland session that offers XWayland
// and where the user has chosen nothing, since only X11 lets the window stay on top and keep
// its place; otherwise nullptr, and Qt's own choice stands (native Wayland without DISPLAY).
const char* SessionPlatform(const char* qpaPlatform, const char* waylandDisplay,
                            const char* display);

// Whether a platform can start with these variables: a display named by WAYLAND_DISPLAY or
// DISPLAY, or a chosen platform (one of a ';' list, options after ':' aside) that needs none
// ("offscreen", "vnc", ...). Qt would abort without one; the program ends with a line instead.
// Always true where the system itself is the display (Windows, macOS).
bool SessionHasDisplay(const char* qpaPlatform, const char* waylandDisplay, const char* display);

// The line the program ends with when there is none.
extern const char* const NoDisplayMessage;
