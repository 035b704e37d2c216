// The clipboard's text through Qt where it is at hand, else straight from the X selection on a
// connection of our own, watched by the event loop, with a deadline for the owner's answer.
#include "platform/qt/ClipboardReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#if defined(RAVIZ_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace {

// Hands over the text at once, from the mime data Qt holds. Null mime data, a clipboard without
// text and a text over MaxText all give nullopt, so callers see one kind of "no text".
std::optional<QString> QtClipboardText()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return std::nullopt;
    QString text = mime->text();
    // The size here counts UTF-16 units, while the X11 path below measures the encoded bytes.
    if (text.size() > TClipboardReader::MaxText)
        return std::nullopt;
    return text;
}

} // namespace

#if defined(RAVIZ_HAVE_XCB)

// Our own connection to the X server, so that the owner's answer never has to pass through
// Qt's synchronous clipboard; one small window per request, so a late answer to a request
// given up cannot be taken for the answer to a newer one.
struct TClipboardReader::TX11 {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Root = 0;
    xcb_atom_t Clipboard = 0, Utf8 = 0, Incr = 0, Property = 0;
    // Zero means no request window exists; otherwise it identifies the one request whose events
    // count.
    xcb_window_t Requestor = 0;
    // The form last asked for; it also decides whether the bytes are decoded as UTF-8 or Latin-1.
    xcb_atom_t Target = 0;
    // Set once the owner has announced a transfer in parts; until then property changes are
    // ignored.
    bool Incremental = false;
    QByteArray Data;
    QSocketNotifier* Notifier = nullptr;
    QTimer* Timer = nullptr;

    ~TX11()
    {
        // The notifier watches the connection's socket, so it has to go before the disconnect
        // closes that descriptor. The timer is left to its parent, the reader.
        delete Notifier;
        if (Connection)
            xcb_disconnect(Connection);
    }

    // Waits for the X server's reply, though not for the clipboard's owner. A failed request gives
    // XCB_ATOM_NONE, which is zero, so Connect can test the atoms as booleans.
    xcb_atom_t Atom(const char* name) const
    {
        const auto cookie =
            xcb_intern_atom(Connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(Connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    bool Connect()
    {
        Connection = xcb_connect(nullptr, nullptr);
        // xcb_connect returns an object even when it fails, so the error has to be asked for; the
        // destructor releases the object in either case.
        if (xcb_connection_has_error(Connection))
            return false;
        Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
        Clipboard = Atom("CLIPBOARD");
        Utf8 = Atom("UTF8_STRING");
        Incr = Atom("INCR");
        Property = Atom("_RAVIZ_PASTE");
        return Clipboard && Utf8 && Incr && Property;
    }

    // Starts over with a new window and empty state, then returns without waiting. It leaves the
    // timer alone: the deadline is the caller's business.
    void Request(xcb_atom_t target)
    {
        DropRequestor();
        Requestor = xcb_generate_id(Connection);
        // Without this mask the server would not report the property changes that announce each
        // part of a long text.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(Connection, XCB_COPY_FROM_PARENT, Requestor, Root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &mask);
        Target = target;
        Incremental = false;
        Data.clear();
        xcb_convert_selection(Connection, Requestor, Clipboard, target, Property, XCB_CURRENT_TIME);
        xcb_flush(Connection);
    }

    void DropRequestor()
    {
        if (Requestor != 0) {
            xcb_destroy_window(Connection, Requestor);
            xcb_flush(Connection);
            Requestor = 0;
        }
    }

    // Takes the property's value (and deletes it, which asks an owner sending in parts for
    // the next part), at most MaxText bytes and one more, so that a longer one shows. False
    // when it could not be read.
    bool TakeProperty(QByteArray& bytes, xcb_atom_t& type)
    {
        // The length is in 32-bit units: 65536 / 4 + 1 = 16385, so at most 65540 bytes come back
        // and an overlong value shows as a size above MaxText.
        constexpr uint32_t longs = MaxText / 4 + 1;
        const auto cookie = xcb_get_property(Connection, 0, Requestor, Property,
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(Connection, cookie, nullptr);
        if (!reply)
            return false;
        type = reply->type;
        bytes.append(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
        std::free(reply);
        // Deleted by a request of its own, because the delete flag of xcb_get_property takes
        // effect only when the value was read to its end.
        xcb_delete_property(Connection, Requestor, Property);
        xcb_flush(Connection);
        return true;
    }

    // The smallest size an owner announces for a text it sends in parts.
    static uint32_t AnnouncedSize(const QByteArray& incr)
    {
        uint32_t size = 0;
        // A value too short to hold a number leaves 0, which passes the limit check; the parts are
        // still measured as they arrive.
        if (incr.size() >= 4)
            std::memcpy(&size, incr.constData(), 4);
        return size;
    }
};

TClipboardReader::TClipboardReader(QObject* parent) : QObject(parent) {}

// Defined here, where TX11 is complete, as the unique_ptr needs for deleting it.
TClipboardReader::~TClipboardReader() = default;

bool TClipboardReader::Pending() const
{
    return static_cast<bool>(pending);
}

bool TClipboardReader::Fetch(TDone done)
{
    // The refused callback is not run; the pending one stays in place.
    if (pending)
        return false;
    const bool x11Platform = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!x11Platform || QGuiApplication::clipboard()->ownsClipboard()) {
        done(QtClipboardText());
        return true;
    }
    if (!x11) {
        // Kept in a local until connected, so a failure leaves x11 empty and the next Fetch tries
        // again.
        auto fresh = std::make_unique<TX11>();
        if (!fresh->Connect()) {
            done(QtClipboardText());
            return true;
        }
        x11 = std::move(fresh);
        x11->Notifier = new QSocketNotifier(xcb_get_file_descriptor(x11->Connection),
                                            QSocketNotifier::Read, this);
        x11->Timer = new QTimer(this);
        x11->Timer->setSingleShot(true);
        connect(x11->Timer, &QTimer::timeout, this, [this] { Finish(std::nullopt); });
        connect(x11->Notifier, &QSocketNotifier::activated, this, [this] {
            TX11& x = *x11;
            // Drains the queue completely: waiting for a reply in TakeProperty can read further
            // events into xcb's own queue, and the notifier would not fire for those.
            while (xcb_generic_event_t* event = xcb_poll_for_event(x.Connection)) {
                // The top bit marks events sent by another client, as a selection owner's answer
                // is: 159 & 0x7F = 31, XCB_SELECTION_NOTIFY.
                const uint8_t type = event->response_type & 0x7F;
                if (pending && type == XCB_SELECTION_NOTIFY) {
                    const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                    if (notify->requestor == x.Requestor) {
                        xcb_atom_t got = 0;
                        QByteArray bytes;
                        // The second request runs on what is left of the first one's deadline,
                        // since Request does not restart the timer.
                        if (notify->property == XCB_ATOM_NONE) {
                            // No UTF-8 text: the older Latin-1 form, then no text at all.
                            if (x.Target == x.Utf8)
                                x.Request(XCB_ATOM_STRING);
                            else
                                Finish(std::nullopt);
                        } else if (!x.TakeProperty(bytes, got)) {
                            Finish(std::nullopt);
                        } else if (got == x.Incr) {
                            // The announced size is a lower bound, so one above the limit already
                            // settles the result.
                            if (TX11::AnnouncedSize(bytes) > MaxText) {
                                Finish(std::nullopt);
                            } else {
                                x.Incremental = true; // the parts follow as property changes
                                x.Timer->start(Deadline);
                            }
                        } else if (bytes.size() > MaxText) {
                            Finish(std::nullopt);
                        } else {
                            x.Data = bytes;
                            Finish(x.Target == x.Utf8 ? QString::fromUtf8(x.Data)
                                                      : QString::fromLatin1(x.Data));
                        }
                    }
                } else if (pending && type == XCB_PROPERTY_NOTIFY) {
                    const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
                    // Our own deletions also raise property events, which the state test filters
                    // out. The owner's first write comes before its selection answer, while
                    // Incremental is still false.
                    if (x.Incremental && change->window == x.Requestor &&
                        change->atom == x.Property && change->state == XCB_PROPERTY_NEW_VALUE) {
                        QByteArray part;
                        xcb_atom_t got = 0;
                        if (!x.TakeProperty(part, got)) {
                            Finish(std::nullopt);
                        } else if (part.isEmpty()) {
                            Finish(x.Target == x.Utf8 ? QString::fromUtf8(x.Data)
                                                      : QString::fromLatin1(x.Data));
                        } else if (x.Data.size() + part.size() > MaxText) {
                            Finish(std::nullopt);
                        } else {
                            x.Data += part;
                            x.Timer->start(Deadline);
                        }
                    }
                }
                std::free(event);
                if (!x11)
                    return;
            }
        });
    }
    // Set before the request goes out, since the event handler ignores answers while nothing is
    // pending.
    pending = std::move(done);
    x11->Request(x11->Utf8);
    x11->Timer->start(Deadline);
    return true;
}

// The common end of every X11 fetch, whether by answer, refusal or timeout. The connection and
// notifier stay for the next one.
void TClipboardReader::Finish(std::optional<QString> text)
{
    if (x11) {
        x11->Timer->stop();
        x11->DropRequestor();
        x11->Data.clear();
        x11->Incremental = false;
    }
    // The callback is moved out and pending cleared before the call, so done may itself call
    // Fetch. The cleanup above comes first for the same reason: it would otherwise destroy the new
    // request's window.
    TDone done = std::move(pending);
    pending = nullptr;
    if (done)
        done(std::move(text));
}

#else

// Empty, but it must be complete for the unique_ptr member's destructor.
struct TClipboardReader::TX11 {};

TClipboardReader::TClipboardReader(QObject* parent) : QObject(parent) {}

TClipboardReader::~TClipboardReader() = default;

bool TClipboardReader::Pending() const
{
    return false;
}

// Without XCB, done has always run by the time this returns, so a fetch is never pending.
bool TClipboardReader::Fetch(TDone done)
{
    done(QtClipboardText());
    return true;
}

void TClipboardReader::Finish(std::optional<QString>) {}

#endif
