// Stay-on-top through the platform's own window calls.
#include "platform/qt/Topmost.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(RAVIZ_HAVE_XCB) && QT_CONFIG(xcb)
#define RAVIZ_X11 1
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr char RequestProperty[] = "_raviz_stayOnTop";

#ifdef RAVIZ_X11

// The EWMH actions of a _NET_WM_STATE message.
constexpr uint32_t NetWmStateRemove = 0;
constexpr uint32_t NetWmStateAdd = 1;
constexpr uint32_t SourceApplication = 1;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Before the window manager manages a window, it takes the window's initial state from this
// property; Qt keeps what it finds there when it maps the window.
void SetStateProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state, xcb_atom_t above,
                      bool on)
{
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    atoms.erase(std::remove(atoms.begin(), atoms.end(), above), atoms.end());
    if (on)
        atoms.push_back(above);
    if (atoms.empty())
        xcb_delete_property(c, window, state);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
}

bool ApplyX11(QWidget* window, bool on)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t above = Atom(c, "_NET_WM_STATE_ABOVE");
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const bool ok = geometry && attributes && state != XCB_ATOM_NONE && above != XCB_ATOM_NONE;
    if (ok) {
        // An unmapped window may already be on its way to the window manager: the property
        // serves one that has not read it yet, the message one that already manages it.
        if (attributes->map_state == XCB_MAP_STATE_UNMAPPED)
            SetStateProperty(c, id, state, above, on);
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = state;
        message.data.data32[0] = on ? NetWmStateAdd : NetWmStateRemove;
        message.data.data32[1] = above;
        message.data.data32[3] = SourceApplication;
        xcb_send_event(c, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
    }
    std::free(geometry);
    std::free(attributes);
    return ok;
}

#endif

} // namespace

void SetStayOnTop(QWidget* window, bool on)
{
    if (!window)
        return;
    QWidget* top = window->window();
    top->setProperty(RequestProperty, on);
    // A window whose native window does not exist yet was never put above the others, so
    // "off" has nothing to take back; asking the window system would only create the window
    // early and wait for its answers, at start-up.
    if (!on && !top->testAttribute(Qt::WA_WState_Created))
        return;
    const QString platform = QGuiApplication::platformName();
#ifdef RAVIZ_X11
    if (platform == QLatin1String("xcb"))
        ApplyX11(top, on);
#endif
#ifdef Q_OS_WIN
    if (platform == QLatin1String("windows"))
        SetWindowPos(reinterpret_cast<HWND>(top->winId()), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0,
                     0, 0, SWP_NOMOVE | SWP_NOSIZE);
#endif
    Q_UNUSED(platform);
}

bool IsStayOnTopRequested(const QWidget* window)
{
    return window && window->window()->property(RequestProperty).toBool();
}

bool WindowSystemGivesPositions()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
