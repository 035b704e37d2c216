// The info button under a real X server with a window manager (run by
// tests/support/with-xvfb-wm.sh): while the box is open the main window is not in the
// window manager's "above" layer; with the pin down it is again once the box is closed, by its
// button, by Escape typed on the keyboard or by the window manager's close (Alt+F4); it stays
// above the other programs' windows it was above, just below its box.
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

bool IsAbove(WId upper, WId lower)
{
    const QList<WId> ids = ManagedWindows();
    return ids.contains(lower) && ids.indexOf(upper) > ids.indexOf(lower);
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

// Another program's window, newer and covering the pinned main window, must not come between
// the main window and its box: leaving the above layer keeps the window at the top of the
// normal one.
TEST_F(AboutX11, PinnedWindowStaysInViewBelowTheBox)
{
    SetPin(true);
    QWidget other;
    other.setWindowTitle("anderes Programm");
    other.setGeometry(window->geometry().adjusted(-20, -20, 20, 20));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    const WId otherId = other.winId();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ManagedWindows().contains(otherId); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return IsAbove(mainId, otherId); }, 5000));

    EXPECT_TRUE(ClickInfo(
        [&] {
            const WId boxId = box->winId();
            const auto order = [&] {
                return !HasAboveState(mainId) && IsAbove(mainId, otherId) && IsAbove(boxId, mainId);
            };
            EXPECT_TRUE(QTest::qWaitFor(order, 5000))
                << "the main window went behind another window while its box is open";
        },
        [](TAboutBox& shown) { shown.OKButton->click(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasAboveState(mainId); }, 5000));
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
