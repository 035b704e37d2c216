// Stay-on-top under a real X server with a window manager (run by tests/support/with-xvfb-wm.sh):
// the window manager must see the state, keep the window above a newer window, and the window
// must not move, resize or be re-created.
#include "platform/qt/Topmost.h"
#include "tests/support/WindowManagerSync.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool HasAboveState(WId id)
{
    return Run("xprop", {"-id", QString::number(id), "_NET_WM_STATE"})
        .contains("_NET_WM_STATE_ABOVE");
}

// Place and size on the screen as the X server has them, independent of Qt.
QRect ServerGeometry(WId id)
{
    const QString out = Run("xwininfo", {"-id", QString::number(id)});
    auto number = [&](const char* label) {
        return QRegularExpression(QString(label) + R"(:\s+(-?\d+))").match(out).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

bool IsAbove(WId upper, WId lower)
{
    const QList<WId> ids = ManagedWindows();
    return ids.contains(lower) && ids.indexOf(upper) > ids.indexOf(lower);
}

class TopmostX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server, see tests/support/with-xvfb-wm.sh";
    }

    // Shows window and waits until the window manager manages it and has placed it.
    static void ShowManaged(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const WId id = window.winId();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ManagedWindows().contains(id); }, 5000));
        QRect last;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::exchange(last, ServerGeometry(id)) == last && last.isValid(); },
            5000));
    }
};

TEST_F(TopmostX11, ShownWindowGoesOnTopAndBackInPlace)
{
    QWidget window;
    window.setWindowTitle("Raviz");
    window.move(100, 120);
    window.resize(209, 337);
    ShowManaged(window);
    const WId id = window.winId();
    const QRect onServer = ServerGeometry(id);
    const QRect inQt = window.geometry();

    SetStayOnTop(&window, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasAboveState(id); }, 5000));
    QWidget other;
    other.setWindowTitle("neuer");
    other.setGeometry(150, 150, 300, 300);
    ShowManaged(other);
    EXPECT_TRUE(IsAbove(id, other.winId())) << "a newer window covers the topmost one";
    EXPECT_EQ(ServerGeometry(id), onServer);
    EXPECT_EQ(window.geometry(), inQt);
    EXPECT_EQ(window.winId(), id);
    EXPECT_TRUE(window.isVisible());

    SetStayOnTop(&window, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !HasAboveState(id); }, 5000));
    other.raise();
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsAbove(other.winId(), id); }, 5000));
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_EQ(ServerGeometry(id), onServer);
    EXPECT_EQ(window.geometry(), inQt);
    EXPECT_EQ(window.winId(), id);
}

// The stored "StayOnTop=True" is applied while the window is shown, before it is mapped.
class TShowTimeWindow : public QWidget {
protected:
    void showEvent(QShowEvent*) override { SetStayOnTop(this, true); }
};

TEST_F(TopmostX11, RequestBeforeMappingStartsOnTop)
{
    QWidget early;
    SetStayOnTop(&early, true);
    EXPECT_FALSE(early.isVisible());
    TShowTimeWindow atShow;
    QWidget plain;
    for (QWidget* window : {static_cast<QWidget*>(&early), static_cast<QWidget*>(&atShow), &plain})
        ShowManaged(*window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasAboveState(early.winId()); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasAboveState(atShow.winId()); }, 5000));
    EXPECT_FALSE(HasAboveState(plain.winId()));
    EXPECT_TRUE(IsAbove(early.winId(), plain.winId()));
    EXPECT_TRUE(IsAbove(atShow.winId(), plain.winId()));
}

// "Off" before the native window exists: nothing to undo, so the window is not created for
// it; "off" after an early "on" still takes the state back.
TEST_F(TopmostX11, OffBeforeTheWindowExistsLeavesItAlone)
{
    QWidget offFirst;
    SetStayOnTop(&offFirst, false);
    EXPECT_FALSE(offFirst.testAttribute(Qt::WA_WState_Created));
    EXPECT_FALSE(IsStayOnTopRequested(&offFirst));
    QWidget onThenOff;
    SetStayOnTop(&onThenOff, true);
    SetStayOnTop(&onThenOff, false);
    EXPECT_FALSE(IsStayOnTopRequested(&onThenOff));
    ShowManaged(offFirst);
    ShowManaged(onThenOff);
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_FALSE(HasAboveState(offFirst.winId()));
    EXPECT_FALSE(HasAboveState(onThenOff.winId()));
}

TEST_F(TopmostX11, X11GivesPositions)
{
    EXPECT_TRUE(WindowSystemGivesPositions());
}

} // namespace
