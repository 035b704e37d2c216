// The info button under a real X server with a window manager (run by
// tests/support/with-xvfb-wm.sh): while the box is open the main window is not in the
// window manager's "above" layer; with the pin down it is again once the box is closed, by its
// button, by Escape typed on the keyboard or by the window manager's close (Alt+F4).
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

TEST_F(AboutX11, UnpinnedWindowStaysOutOfTheAboveLayer)
{
    SetPin(false);
    EXPECT_TRUE(LeftAboveWhileOpen([](TAboutBox& shown) { shown.OKButton->click(); }));
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_FALSE(HasAboveState(mainId));
    EXPECT_EQ(window->focusWidget(), window->Edit1);
}

} // namespace
