// Stay-on-top where the windowing system has no layers (offscreen): only the request is
// recorded, and the window is left exactly as it was.
#include "platform/qt/Topmost.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Sends on and off requests through a window, a child widget and a null pointer, and checks that
// the answer follows while geometry, native id, flags and visibility stay put.
TEST(Topmost, RecordsTheRequestAndLeavesTheWindowAlone)
{
    QWidget window;
    window.setGeometry(120, 80, 209, 337);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect geometry = window.geometry();
    const WId id = window.winId();
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(IsStayOnTopRequested(&window));
    // Going back to on after off shows that the request can be repeated. Changing the flags
    // through QWidget would hide the window, which the visibility check would catch.
    for (bool on : {true, false, true}) {
        SetStayOnTop(&window, on);
        QCoreApplication::processEvents();
        EXPECT_EQ(IsStayOnTopRequested(&window), on);
        EXPECT_EQ(window.geometry(), geometry);
        EXPECT_EQ(window.winId(), id);
        EXPECT_EQ(window.windowFlags(), flags);
        EXPECT_TRUE(window.isVisible());
    }
}

TEST(Topmost, ChildAndHiddenWindowsAnswerForTheirWindow)
{
    QWidget window;
    auto* child = new QWidget(&window);
    SetStayOnTop(child, true);
    EXPECT_TRUE(IsStayOnTopRequested(&window));
    EXPECT_TRUE(IsStayOnTopRequested(child));
    EXPECT_FALSE(window.isVisible());
    // A null widget is accepted, and asking about it answers false although on was requested.
    SetStayOnTop(nullptr, true);
    EXPECT_FALSE(IsStayOnTopRequested(nullptr));
}

TEST(Topmost, OffscreenGivesPositions)
{
    EXPECT_TRUE(WindowSystemGivesPositions());
}

} // namespace
