// Stay-on-top through the platform's own window calls.
#include "platform/qt/Topmost.h"

#include "platform/qt/X11Connection.h"

#include <QGuiApplication>
#include <QMargins>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>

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

// A _NET_WM_STATE request for one or two states, to the root window as EWMH asks.
bool SendState(QWidget* window, uint32_t action, const char* first, const char* second)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return false;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t one = Atom(c, first);
    const xcb_atom_t two = second ? Atom(c, second) : xcb_atom_t(XCB_ATOM_NONE);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    const bool ok = geometry && state != XCB_ATOM_NONE && one != XCB_ATOM_NONE;
    if (ok) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = state;
        message.data.data32[0] = action;
        message.data.data32[1] = one;
        message.data.data32[2] = two;
        message.data.data32[3] = SourceApplication;
        xcb_send_event(c, 0, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
    }
    std::free(geometry);
    return ok;
}

// The window gravity of the window's WM_NORMAL_HINTS: where the window manager puts the
// corner that a configure request names. Qt asks for NorthWest (the frame's corner) when the
// window was placed before it was shown, otherwise Static (the client's corner).
constexpr uint32_t GravityNorthWest = 1;
constexpr uint32_t GravityStatic = 10;

uint32_t WindowGravity(xcb_connection_t* c, xcb_window_t id)
{
    constexpr uint32_t SizeHintsFields = 18;
    constexpr uint32_t GravityGiven = 1U << 9U;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS,
                                                XCB_ATOM_WM_SIZE_HINTS, 0, SizeHintsFields),
                               nullptr);
    uint32_t gravity = GravityNorthWest; // ICCCM's default
    if (reply && reply->format == 32 &&
        xcb_get_property_value_length(reply) >=
            static_cast<int>(SizeHintsFields * sizeof(uint32_t))) {
        const auto* fields = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        if ((fields[0] & GravityGiven) != 0)
            gravity = fields[SizeHintsFields - 1];
    }
    std::free(reply);
    return gravity;
}

bool ConfigureX11(QWidget* top, const QPoint& framePlace, const QSize& size,
                  const QMargins& normalMargins)
{
    xcb_connection_t* c = X11Connection();
    // Qt's places are the native ones only where it does not scale; otherwise it converts.
    if (!c || !qFuzzyCompare(top->devicePixelRatio(), 1.0))
        return false;
    const auto id = static_cast<xcb_window_t>(top->winId());
    QPoint place = framePlace;
    switch (WindowGravity(c, id)) {
    case GravityNorthWest:
        break;
    case GravityStatic:
        place += QPoint(normalMargins.left(), normalMargins.top());
        break;
    default:
        return false;
    }
    const uint32_t values[] = {static_cast<uint32_t>(place.x()), static_cast<uint32_t>(place.y()),
                               static_cast<uint32_t>(size.width()),
                               static_cast<uint32_t>(size.height())};
    xcb_configure_window(c, id,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
    return true;
}

bool ApplyX11(QWidget* window, bool on)
{
    return SendState(window, on ? NetWmStateAdd : NetWmStateRemove, "_NET_WM_STATE_ABOVE", nullptr);
}

// A state put on a window before the window manager has framed it is taken up by some
// window managers (icewm) as a place inside the frame, and the window creeps by the frame's
// width on every start. So a request for a window that is not on the screen waits here
// until the window is first exposed, and the latest request is sent then.
class TExposeWait final : public QObject {
public:
    explicit TExposeWait(QWidget* owner) : QObject(owner), top(owner)
    {
        setObjectName(QLatin1String(WaitName));
        top->installEventFilter(this);
        WatchWindow();
    }

    static constexpr char WaitName[] = "_raviz_stayOnTopWait";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == top && event->type() == QEvent::Show)
            WatchWindow();
        else if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
            ApplyX11(top, top->property(RequestProperty).toBool());
            deleteLater();
        }
        return false;
    }

private:
    void WatchWindow()
    {
        if (window || !top->windowHandle())
            return;
        window = top->windowHandle();
        window->installEventFilter(this);
    }

    QWidget* top;
    QWindow* window = nullptr;
};

void ApplyX11WhenShown(QWidget* top, bool on)
{
    if (top->windowHandle() && top->windowHandle()->isExposed()) {
        ApplyX11(top, on);
        return;
    }
    // One wait per window: it sends whatever was asked last.
    if (!top->findChild<TExposeWait*>(QLatin1String(TExposeWait::WaitName),
                                      Qt::FindDirectChildrenOnly))
        new TExposeWait(top);
}

#endif

} // namespace

void SetStayOnTop(QWidget* window, bool on)
{
    if (!window)
        return;
    QWidget* top = window->window();
    top->setProperty(RequestProperty, on);
    const QString platform = QGuiApplication::platformName();
#ifdef RAVIZ_X11
    if (platform == QLatin1String("xcb"))
        ApplyX11WhenShown(top, on);
#endif
    // A window whose native window does not exist yet was never put above the others, so
    // "off" has nothing to take back; asking the window system would only create the window
    // early and wait for its answers, at start-up.
    if (!on && !top->testAttribute(Qt::WA_WState_Created))
        return;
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

void AskForNormalState(QWidget* window)
{
    if (!window || !window->window()->testAttribute(Qt::WA_WState_Created))
        return;
#ifdef RAVIZ_X11
    QWidget* top = window->window();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        SendState(top, NetWmStateRemove, "_NET_WM_STATE_MAXIMIZED_VERT",
                  "_NET_WM_STATE_MAXIMIZED_HORZ");
        SendState(top, NetWmStateRemove, "_NET_WM_STATE_FULLSCREEN", nullptr);
    }
#endif
}

void PlaceNormalFrame(QWidget* window, const QPoint& framePlace, const QSize& size,
                      const QMargins& normalMargins)
{
    if (!window)
        return;
    QWidget* top = window->window();
#ifdef RAVIZ_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        top->testAttribute(Qt::WA_WState_Created) &&
        ConfigureX11(top, framePlace, size, normalMargins))
        return;
#endif
    Q_UNUSED(normalMargins);
    top->resize(size);
    top->move(framePlace);
}

bool WindowSystemKeepsOnTop()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool WindowSystemGivesPositions()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
