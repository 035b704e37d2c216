// The settings file: position and stay-on-top read when the window is shown and written
// when it is closed; the pin button and the info button around the topmost state.
#include "tests/app/MainFixture.h"

#include "app/ScreenFit.h"
#include "platform/Profile.h"
#include "platform/qt/Topmost.h"

#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <climits>
#include <functional>
#include <optional>

namespace {

using Settings = MainWindow;

TEST_F(Settings, StoredPlaceAndStayOnTopAreAppliedWhenTheWindowShows)
{
    WriteFile("Raviz.ini", "[Settings]\r\nXPos=120\r\nYPos=30\r\nStayOnTop=True\r\n");
    TFormMain& f = Open(false);
    EXPECT_FALSE(f.SpeedButtonStayOnTop->isChecked()) << "read on show, not before";
    f.show();
    EXPECT_EQ(f.pos(), QPoint(120, 30));
    EXPECT_TRUE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_TRUE(IsStayOnTopRequested(&f));
}

// Two screens side by side whose tops differ, with a panel taking the left one's bottom.
TEST(ScreenFit, FrameGoesTheShortestWayOntoTheNearestScreen)
{
    const QList<QRect> areas = {QRect(0, 0, 1280, 1000), QRect(1280, 200, 1024, 768)};
    const QSize size(209, 337);
    const struct {
        QPoint Stored, Placed;
    } rows[] = {
        {{120, 80}, {120, 80}},            // wholly on a screen: to the pixel
        {{1071, 663}, {1071, 663}},        // touching both edges, still inside
        {{2095, 200}, {2095, 200}},        // the second screen's corner
        {{5000, 300}, {2095, 300}},        // beyond the second screen: only x changes
        {{5000, 5000}, {2095, 631}},       // its lower right corner
        {{-3000, -3000}, {0, 0}},          // left and above the first
        {{-3000, 500}, {0, 500}},          // left of it: y kept
        {{1200, 300}, {1280, 300}},        // across both, mostly on the second
        {{1150, 300}, {1071, 300}},        // across both, mostly on the first
        {{1500, 0}, {1500, 200}},          // above the second screen's top
        {{1290, 100}, {1290, 200}},        // partly above it, partly beside the first
        {{100, 900}, {100, 663}},          // into the panel
        {{1250, 1100}, {1071, 663}},       // below both: the first is nearer
        {{INT_MAX, INT_MAX}, {2095, 631}}, // at the limits of int: no sum overflows
        {{INT_MIN, INT_MAX}, {0, 663}},
        {{INT_MAX - 100, INT_MIN}, {2095, 200}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FitFrameIntoAreas(row.Stored, size, areas), row.Placed)
            << row.Stored.x() << "," << row.Stored.y();
    // A frame larger than every screen shows its top-left corner; no screen, no change.
    EXPECT_EQ(FitFrameIntoAreas({-50, 40}, {3000, 3000}, areas), QPoint(0, 0));
    EXPECT_EQ(FitFrameIntoAreas({5000, 5000}, {20, 20}, {}), QPoint(5000, 5000));
    EXPECT_EQ(FitFrameIntoAreas({INT_MAX, INT_MAX}, {20, 20}, {}), QPoint(INT_MAX, INT_MAX));
}

TEST_F(Settings, AStoredPlaceNoScreenShowsIsBroughtOntoTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Where the frame must end up: at the edge it crossed, the other edge as stored.
    const struct {
        const char* File;
        std::function<QPoint(QSize)> Placed;
    } rows[] = {
        {"[Settings]\nXPos=5000\nYPos=40\n",
         [&](QSize s) { return QPoint(screen.right() + 1 - s.width(), 40); }},
        {"[Settings]\nXPos=-3000\nYPos=-3000\n", [&](QSize) { return screen.topLeft(); }},
        {"[Settings]\nXPos=30\nYPos=99999\n",
         [&](QSize s) { return QPoint(30, screen.bottom() + 1 - s.height()); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.File);
        WriteFile("Raviz.ini", row.File);
        TFormMain& f = Open();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return f.pos() == row.Placed(f.frameGeometry().size());
        })) << f.pos().x()
            << "," << f.pos().y();
        EXPECT_TRUE(screen.contains(f.frameGeometry()));
    }
}

TEST_F(Settings, OnlyTheExactTextFalseOrNoKeyMeansNotOnTop)
{
    const struct {
        const char* File;
        bool OnTop;
    } rows[] = {
        {"[Settings]\nStayOnTop=False\n", false},
        {"[settings]\nstayontop = False\n", false},
        {"[Settings]\nXPos=5\n", false},
        {"", false},
        {"[Settings]\nStayOnTop=True\n", true},
        {"[Settings]\nStayOnTop=false\n", true},
        {"[Settings]\nStayOnTop=0\n", true},
        {"[Settings]\nStayOnTop=\n", true},
        {"[Andere]\nStayOnTop=False\n[Settings]\nStayOnTop=Nein\n", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.File);
        WriteFile("Raviz.ini", row.File);
        TFormMain& f = Open();
        EXPECT_EQ(f.SpeedButtonStayOnTop->isChecked(), row.OnTop);
        EXPECT_EQ(IsStayOnTopRequested(&f), row.OnTop);
    }
}

TEST_F(Settings, WithoutAFileTheSystemPlacesTheWindowAndAnEdgeAloneIsTakenAlone)
{
    const QPoint placed = Open().pos();
    form.reset();
    WriteFile("Raviz.ini", "[Settings]\nYPos=77\n");
    TFormMain& f = Open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.pos().y() == 77; }));
    EXPECT_EQ(f.pos().x(), placed.x());
    form.reset();
    // An edge that is no number, or lies farther out than any desktop, counts as missing.
    const struct {
        const char* File;
        std::optional<int> X, Y;
    } rows[] = {
        {"[Settings]\nXPos=66\nYPos=zwölf\n", 66, {}},
        {"[Settings]\nXPos=66\nYPos=2147483647\n", 66, {}},
        {"[Settings]\nXPos=-2147483648\nYPos=77\n", {}, 77},
        {"[Settings]\nXPos=1000001\nYPos=-1000001\n", {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.File);
        form.reset();
        WriteFile("Raviz.ini", row.File);
        const QPoint wanted(row.X.value_or(placed.x()), row.Y.value_or(placed.y()));
        TFormMain& opened = Open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.pos() == wanted; }))
            << opened.pos().x() << "," << opened.pos().y();
    }
    // The last edge still taken is brought onto the screen from there.
    form.reset();
    WriteFile("Raviz.ini", "[Settings]\nXPos=40\nYPos=1000000\n");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TFormMain& low = Open();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return low.pos() == QPoint(40, screen.bottom() + 1 - low.frameGeometry().height());
    })) << low.pos().y();
}

TEST_F(Settings, ClosingWritesPlaceAndStateAndKeepsTheRestOfTheFile)
{
    WriteFile("Raviz.ini", "; meine Einstellungen\n[Andere]\nA=1\n[Settings]\nXPos=1\nYPos=2\n");
    TFormMain& f = Open();
    f.move(150, 90);
    Press(f.SpeedButtonStayOnTop);
    Press(f.ButtonClose);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ReadFile("Raviz.ini"), "; meine Einstellungen\n[Andere]\nA=1\n[Settings]\nXPos=150\n"
                                     "YPos=90\nStayOnTop=True\n");

    // The next start restores both.
    TFormMain& again = Open();
    EXPECT_EQ(again.pos(), QPoint(150, 90));
    EXPECT_TRUE(again.SpeedButtonStayOnTop->isChecked());
    again.move(-20, 300);
    Press(again.SpeedButtonStayOnTop);
    const QPoint closedAt = again.pos();
    again.close();
    const std::string ini = PathOf("Raviz.ini");
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", ini), closedAt.x());
    EXPECT_LT(ProfileFindInt("Settings", "XPos", ini).value_or(0), 0);
    EXPECT_EQ(ProfileFindInt("Settings", "YPos", ini), closedAt.y());
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "", ini), "False");
}

// A window manager may maximise or resize the fixed-size window all the same: the window goes
// back at once, to its size and place.
TEST_F(Settings, AMaximiseOrResizeFromOutsideIsUndone)
{
    const std::function<void(TFormMain&)> changes[] = {
        [](TFormMain& f) { f.setWindowState(Qt::WindowMaximized); },
        [](TFormMain& f) { f.setWindowState(Qt::WindowFullScreen); },
        [](TFormMain& f) { f.windowHandle()->setGeometry(0, 0, 640, 480); },
    };
    for (const auto& change : changes) {
        TFormMain& again = Open();
        again.move(150, 90);
        ASSERT_TRUE(QTest::qWaitFor([&] { return again.pos() == QPoint(150, 90); }, 5000));
        const QSize size = again.size();
        change(again);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return again.windowState() == Qt::WindowNoState && again.size() == size &&
                       again.pos() == QPoint(150, 90);
            },
            5000))
            << again.width() << "x" << again.height() << " at " << again.x() << "," << again.y();
        again.close();
    }
}

TEST_F(Settings, FirstCloseCreatesTheFileAndAFailedWriteIsIgnored)
{
    TFormMain& f = Open();
    f.move(40, 50);
    f.close();
    EXPECT_EQ(ReadFile("Raviz.ini"), "[Settings]\nXPos=40\nYPos=50\nStayOnTop=False\n");

    ASSERT_TRUE(QFile::remove(QString::fromStdString(PathOf("Raviz.ini"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Raviz.ini"));
    TFormMain& g = Open();
    g.close();
    EXPECT_FALSE(g.isVisible());
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(Settings, PinButtonTogglesStayOnTopWithoutMovingTheWindow)
{
    TFormMain& f = Open();
    const QRect before = f.geometry();
    const WId id = f.winId();
    Down(f.SpeedButtonStayOnTop);
    // The pin's drawings as the program's resource holds them.
    const auto drawn = [](const char* name) {
        return QImage(QStringLiteral(":/pictures/pin-%1-16.png").arg(QLatin1StringView(name)))
            .convertToFormat(QImage::Format_ARGB32);
    };
    const auto shown = [&f] {
        return f.SpeedButtonStayOnTop->icon().pixmap(16, 16).toImage().convertToFormat(
            QImage::Format_ARGB32);
    };
    EXPECT_EQ(shown(), drawn("down")) << "pushed in while held";
    Up(f.SpeedButtonStayOnTop);
    EXPECT_TRUE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_TRUE(IsStayOnTopRequested(&f));
    Press(f.SpeedButtonStayOnTop);
    EXPECT_FALSE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_FALSE(IsStayOnTopRequested(&f));
    EXPECT_EQ(shown(), drawn("up"));
    EXPECT_EQ(f.geometry(), before);
    EXPECT_EQ(f.winId(), id);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1) << "the pin takes no focus";
}

TEST_F(Settings, InfoButtonDropsTheTopmostStateWhileTheBoxIsOpen)
{
    for (const bool pinned : {true, false}) {
        SCOPED_TRACE(pinned ? "pinned" : "not pinned");
        TFormMain& f = Open();
        if (pinned)
            Press(f.SpeedButtonStayOnTop);
        int shown = 0;
        f.ShowInfoBox = [&] {
            ++shown;
            EXPECT_FALSE(IsStayOnTopRequested(&f));
            EXPECT_EQ(f.focusWidget(), f.Edit1);
        };
        Press(f.ButtonInfo);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(IsStayOnTopRequested(&f), pinned);
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    }
}

// Natively on Wayland (scripts/wayland.sh runs it under weston): the pin cannot work, so it is
// disabled and says so, no place is stored, and the stored pin is kept for an X11 start.
TEST_F(Settings, OnWaylandThePinIsDisabledAndNoPlaceIsStored)
{
    if (!QGuiApplication::platformName().startsWith("wayland"))
        GTEST_SKIP() << "needs a Wayland compositor, see scripts/wayland.sh";
    WriteFile("Raviz.ini", "[Settings]\r\nXPos=120\r\nYPos=30\r\nStayOnTop=True\r\n");
    TFormMain& f = Open(false);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(f.SpeedButtonStayOnTop->isEnabled());
    EXPECT_FALSE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_EQ(f.SpeedButtonStayOnTop->toolTip(), "Auf dieser Oberfläche nicht verfügbar");
    EXPECT_FALSE(IsStayOnTopRequested(&f));
    f.close();
    const std::string ini = PathOf("Raviz.ini");
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", ini), 120) << "the place is left as it was";
    EXPECT_EQ(ProfileFindInt("Settings", "YPos", ini), 30);
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "", ini), "True");
}

} // namespace
