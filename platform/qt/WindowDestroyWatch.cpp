// The X server's DestroyNotify for a window, seen through the application's native events.
#include "platform/qt/WindowDestroyWatch.h"

#include <QCoreApplication>

#if defined(RAVIZ_HAVE_XCB)
#include <xcb/xcb.h>
#endif

TWindowDestroyWatch::TWindowDestroyWatch(QWidget* watched) : window(watched)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TWindowDestroyWatch::~TWindowDestroyWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TWindowDestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#if defined(RAVIZ_HAVE_XCB)
    if (reported || !window || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // Qt destroys a native window of its own only when it replaces it or the widget goes: then
    // the widget no longer has that id.
    if (window->testAttribute(Qt::WA_WState_Created) &&
        destroyed->window == static_cast<xcb_window_t>(window->internalWinId())) {
        reported = true;
        emit Destroyed();
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
