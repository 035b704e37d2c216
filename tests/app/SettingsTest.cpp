// The settings file: position and stay-on-top read when the window is shown and written
// when it is closed; the pin button and the info button around the topmost state.
#include "tests/app/MainFixture.h"

#include "app/PinGlyph.h"
#include "platform/Profile.h"
#include "platform/qt/Topmost.h"

#include <QPushButton>
#include <QToolButton>

namespace {

using Settings = MainWindow;

TEST_F(Settings, StoredPlaceAndStayOnTopAreAppliedWhenTheWindowShows)
{
    WriteFile("Raviz.ini", "[Settings]\r\nXPos=120\r\nYPos=-30\r\nStayOnTop=True\r\n");
    TFormMain& f = Open(false);
    EXPECT_FALSE(f.SpeedButtonStayOnTop->isChecked()) << "read on show, not before";
    f.show();
    EXPECT_EQ(f.pos(), QPoint(120, -30));
    EXPECT_TRUE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_TRUE(IsStayOnTopRequested(&f));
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
    WriteFile("Raviz.ini", "[Settings]\nXPos=66\nYPos=zwölf\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Open().pos().x() == 66; }));
    EXPECT_EQ(form->pos().y(), placed.y());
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
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", 0, ini), closedAt.x());
    EXPECT_LT(ProfileReadInt("Settings", "XPos", 0, ini), 0);
    EXPECT_EQ(ProfileReadInt("Settings", "YPos", 0, ini), closedAt.y());
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "", ini), "False");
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
    EXPECT_EQ(f.SpeedButtonStayOnTop->icon().pixmap(16, 16).toImage(),
              PinGlyph(psPressed).toImage())
        << "pushed in while held";
    Up(f.SpeedButtonStayOnTop);
    EXPECT_TRUE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_TRUE(IsStayOnTopRequested(&f));
    Press(f.SpeedButtonStayOnTop);
    EXPECT_FALSE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_FALSE(IsStayOnTopRequested(&f));
    EXPECT_EQ(f.SpeedButtonStayOnTop->icon().pixmap(16, 16).toImage(), PinGlyph(psUp).toImage());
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

} // namespace
