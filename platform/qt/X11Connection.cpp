// Qt's X server connection, through its native interface, and the end of a run whose
// connection broke.
#include "platform/qt/X11Connection.h"

#include <cstdlib>

#ifdef RAVIZ_X11
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
#endif

namespace {

std::function<void()>& LostHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

// Qt's xcb platform calls exit(1) from the event loop's thread when it finds the connection
// broken, with the application and every window still there: an exit handler is the one
// place left to act.
void WhenX11ConnectionLost(std::function<void()> lost)
{
#ifdef RAVIZ_X11
    static const bool registered =
        std::atexit([] {
            std::function<void()> handler = std::move(LostHandler());
            LostHandler() = nullptr;
            xcb_connection_t* connection = X11Connection();
            if (handler && connection && xcb_connection_has_error(connection))
                handler();
        }) == 0;
    if (registered)
        LostHandler() = std::move(lost);
#else
    static_cast<void>(lost);
#endif
}
