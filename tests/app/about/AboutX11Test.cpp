// The info button under a real X server with a window manager (run by
// tests/support/with-xvfb-wm.sh): while the box is open the main window is not in the
// window manager's "above" layer; with the pin down it is again once the box is closed, by its
// button, by Escape typed on the keyboard or by the window manager's close (Alt+F4); it stays
// above another program's window it was above, just below its box.
#include "tests/app/about/InfoButtonFixture.h"
#include "tests/support/WindowManagerSync.h"

#include <QLineEdit>
#include <QProcess>
#include <QToolButton>

namespace {

bool HasAboveState(WId id)
{
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(id), "_NET_WM_STATE"});
    xprop.waitForFinished(5000);
    return xprop.readAllStandardOutput().contains("_NET_WM_STATE_ABOVE");
}

WId InputFocus()
{
    QProcess xdotool;
    xdotool.start("xdotool", {"getwindowfocus"});
    xdotool.waitForFinished(5000);
    return xdotool.readAllStandardOutput().trimmed().toULongLong();
}

// Typed as a user types, through the X server, so that the window manager's bindings apply.
// Qt may call a window active before the window manager has given it the input focus; keys
// typed in between would reach the main window instead, so wait for the focus first.
void TypeKeysTo(QWidget& target, const QString& keys)
{
    const WId id = target.winId();
    EXPECT_TRUE(QTest::qWaitFor([&] { return InputFocus() == id; }, 5000))
        << "the box never got the input focus";
    QProcess::execute("xdotool", {"key", "--clearmodifiers", keys});
}

QString XwininfoTree(const QStringList& window)
{
    QProcess xwininfo;
    xwininfo.start("xwininfo", QStringList{"-children"} + window);
    xwininfo.waitForFinished(5000);
    return QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
}

WId WindowIdAfter(const QString& tree, const QString& label)
{
    const QRegularExpression line(label + QStringLiteral(": (0x[0-9a-f]+)"));
    return line.match(tree).captured(1).toULongLong(nullptr, 16);
}

// The window manager's frame around a client: its ancestor just below the root.
WId FrameOf(WId client)
{
    WId window = client;
    for (int depth = 0; depth < 10; ++depth) {
        const QString tree = XwininfoTree({"-id", QString::number(window)});
        const WId parent = WindowIdAfter(tree, "Parent window id");
        if (parent == 0 || parent == WindowIdAfter(tree, "Root window id"))
            return window;
        window = parent;
    }
    return 0;
}

// What the screen shows, from the X server's own stacking order of the frames, rather than
// from the window manager's list of it, which fluxbox does not keep in that order.
bool IsAbove(WId upper, WId lower)
{
    if (!ManagedWindows().contains(lower))
        return false;
    const WId upperFrame = FrameOf(upper);
    const WId lowerFrame = FrameOf(lower);
    // xwininfo names the root's children top first.
    QList<WId> topFirst;
    for (const auto& match : QRegularExpression(QStringLiteral("\\n +(0x[0-9a-f]+) "))
                                 .globalMatch(XwininfoTree({"-root"})))
        topFirst << match.captured(1).toULongLong(nullptr, 16);
    return topFirst.contains(upperFrame) && topFirst.contains(lowerFrame) &&
           topFirst.indexOf(upperFrame) < topFirst.indexOf(lowerFrame);
}

class AboutX11 : public TInfoButtonFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server, see tests/support/with-xvfb-wm.sh";
        TInfoButtonFixture::SetUp();
        mainId = window->winId();
    }

    void SetPin(bool down)
    {
        if (window->SpeedButtonStayOnTop->isChecked() != down)
            window->SpeedButtonStayOnTop->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return HasAboveState(mainId) == down; }, 5000));
    }

    // True when the main window had left the above layer while the box was open.
    bool LeftAboveWhileOpen(const std::function<void(TAboutBox&)>& close)
    {
        bool left = false;
        EXPECT_TRUE(ClickInfo(
            [&] { left = QTest::qWaitFor([&] { return !HasAboveState(mainId); }, 5000); }, close))
            << "the box never became the active window";
        return left;
    }

    WId mainId = 0;
};

TEST_F(AboutX11, PinnedWindowLeavesTheAboveLayerWhileTheBoxIsOpen)
{
    struct Row {
        const char* How;
        std::function<void(TAboutBox&)> Close;
    };
    const Row rows[] = {
        {"button", [](TAboutBox& shown) { shown.OKButton->click(); }},
        {"Escape", [](TAboutBox& shown) { TypeKeysTo(shown, "Escape"); }},
        {"window manager", [](TAboutBox& shown) { TypeKeysTo(shown, "alt+F4"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.How);
        SetPin(true);
        EXPECT_TRUE(LeftAboveWhileOpen(row.Close)) << "the main window stayed above its box";
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return HasAboveState(mainId); }, 5000))
            << "the pinned window did not come back into the above layer";
        EXPECT_EQ(window->focusWidget(), window->Edit1);
        EXPECT_TRUE(window->isVisible()) << "closing the box closed more than the box";
    }
}

// Another program's window (xmessage, a process of its own), newer than the main window and
// covering it, with the input focus; gone with the object.
class TOtherProgram {
public:
    explicit TOtherProgram(const QRect& place)
    {
        const QString geometry = QStringLiteral("%1x%2+%3+%4")
                                     .arg(place.width())
                                     .arg(place.height())
                                     .arg(place.x())
                                     .arg(place.y());
        process.start("xmessage", {"-geometry", geometry, "-title", Title, Title});
    }

    ~TOtherProgram()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    TOtherProgram(const TOtherProgram&) = delete;
    TOtherProgram& operator=(const TOtherProgram&) = delete;

    // The window once the window manager manages it and has given it the input focus after a
    // click at visible (a point of it that no other window covers); 0 when that does not
    // happen.
    WId ShownAndClicked(const QPoint& visible)
    {
        if (!QTest::qWaitFor([&] { return (id = Find()) != 0 && ManagedWindows().contains(id); },
                             5000))
            return 0;
        QProcess::execute("xdotool", {"mousemove", QString::number(visible.x()),
                                      QString::number(visible.y()), "click", "1"});
        return QTest::qWaitFor([&] { return InputFocus() == id; }, 5000) ? id : 0;
    }

private:
    static constexpr char Title[] = "anderes Programm";

    static WId Find()
    {
        QProcess xdotool;
        xdotool.start("xdotool",
                      {"search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(Title)});
        xdotool.waitForFinished(5000);
        return xdotool.readAllStandardOutput().split('\n').value(0).trimmed().toULongLong();
    }

    QProcess process;
    WId id = 0;
};

// Such a window must not come between the main window and its box: leaving the above layer
// keeps the window at the top of the normal one. Window managers that put a window leaving
// the layer back where it was among the normal ones (openbox, xfwm4, metacity) drop it behind
// the other window there, and only the box raises it again with itself once it is mapped; so
// the order is looked at both before the box is shown and while it is open. The box is opened
// by a click on the info key through the X server (the window manager sees the click and
// focuses and raises the window) and from within the program while the other window keeps the
// focus.
TEST_F(AboutX11, PinnedWindowStaysInViewBelowTheBox)
{
    struct Row {
        const char* How;
        bool ByTheUser; // through the X server, so the window had the user's input last
        std::function<void()> Open;
    };
    const Row rows[] = {
        {"info key clicked", true,
         [&] {
             const QPoint key =
                 window->ButtonInfo->mapToGlobal(window->ButtonInfo->rect().center());
             QProcess::execute("xdotool", {"mousemove", QString::number(key.x()),
                                           QString::number(key.y()), "click", "1"});
         }},
        {"opened while the other window has the focus", false,
         [&] { window->ButtonInfo->click(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.How);
        SetPin(true);
        TOtherProgram other(window->frameGeometry().adjusted(-20, -20, 20, 20));
        const QRect frame = window->frameGeometry();
        const WId otherId = other.ShownAndClicked(QPoint(frame.left() - 10, frame.center().y()));
        ASSERT_NE(otherId, 0U) << "the other program's window did not come up with the focus";
        ASSERT_TRUE(QTest::qWaitFor([&] { return IsAbove(mainId, otherId); }, 5000));
        // metacity ignores a program's request to raise its window while another program's
        // window has had the user's input more recently; only the box raises it then.
        const bool raiseHonoured = row.ByTheUser || qgetenv("RAVIZ_WM") != "metacity";
        // No window of the test's own to wait on here: mapping one moves the focus, and the
        // window manager restacks as it gives the focus back.
        window->ShowInfoBox = [&] {
            if (raiseHonoured) {
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return !HasAboveState(mainId) && IsAbove(mainId, otherId); }, 5000))
                    << "the main window went behind another window as it left the above layer";
            }
            box->exec();
        };

        EXPECT_TRUE(OpenInfo(
            row.Open,
            [&] {
                const WId boxId = box->winId();
                const auto order = [&] {
                    return !HasAboveState(mainId) && IsAbove(mainId, otherId) &&
                           IsAbove(boxId, mainId);
                };
                EXPECT_TRUE(QTest::qWaitFor(order, 5000))
                    << "the main window went behind another window while its box is open";
            },
            [](TAboutBox& shown) { shown.OKButton->click(); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return HasAboveState(mainId); }, 5000));
    }
}

TEST_F(AboutX11, UnpinnedWindowStaysOutOfTheAboveLayer)
{
    SetPin(false);
    EXPECT_TRUE(LeftAboveWhileOpen([](TAboutBox& shown) { shown.OKButton->click(); }));
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_FALSE(HasAboveState(mainId));
    EXPECT_EQ(window->focusWidget(), window->Edit1);
}

} // namespace
