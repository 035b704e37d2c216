// Starting without a readable units file, with a bad line in it, and failures of the engine
// that reach the standard error box while the program goes on.
#include "tests/app/MainFixture.h"

#include "app/About.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

using MainStart = MainWindow;

// Drives the main window through starts that go wrong and through faults while calculating, and
// reads the outcome from the display and from the recorded message boxes. What lies in the folder
// at the moment of opening decides the start, so a test puts its file or folder there before it
// calls OpenAsIs. The test of engine faults, whose box count must begin at zero, calls Open
// instead. The checks after a fault make sure that keypad and keyboard still answer. The last test
// walks a table of components and looks them up by name in two windows.
TEST_F(MainStart, WithoutUnitsFileTheErrorBoxComesAndTheWindowOpensInItsDesignState)
{
    TFormMain& f = OpenAsIs();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, "Datei nicht gefunden.");
    EXPECT_EQ(boxes.Boxes[0].Caption, ApplicationTitle());
    EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(UnitCatalog, nullptr);

    EXPECT_EQ(Number(), "PanelNumber");
    EXPECT_EQ(Exponent(), "PanelExp");
    // The display has not been refreshed yet and still has this green; the first command below
    // turns it to clLime, which tells the two states apart.
    EXPECT_EQ(f.PanelNumber->Font().Color, 0x00D000);
    EXPECT_EQ(f.PanelExp->Font().Color, clYellow);
    QStringList categories;
    for (int i = 0; i < f.ComboBoxCat->count(); ++i)
        categories << f.ComboBoxCat->itemText(i);
    EXPECT_EQ(categories, (QStringList{"Längenmaße", "Flächenmaße", "Raummaße", "Masse", "Zeit",
                                       "Temperatur", "Energie", "Kraft"}));
    EXPECT_EQ(f.ComboBoxFrom->count(), 0);
    EXPECT_EQ(f.ComboBoxTo->count(), 0);
    // After a start that loaded some units the field lies at x = -100, left of the panel's visible
    // area; without a catalog it stays inside.
    EXPECT_EQ(f.Edit1->pos(), QPoint(108, 48));
    EXPECT_EQ(f.Edit1->text(), "Edit1");
    // childAt returns the topmost child at a point. (112, 60) is 4 right of and 12 below the
    // corner of Edit1, so a control covering it would be returned instead.
    EXPECT_EQ(f.PanelUnits->childAt(112, 60), f.Edit1) << "Edit1 lies on top of the list";

    // Keypad and keyboard work; the first command refreshes the display.
    Press(f.VarnButton4);
    EXPECT_EQ(Number(), "4 ");
    EXPECT_EQ(f.PanelNumber->Font().Color, clLime);
    Type("*2=");
    EXPECT_EQ(Number(), "8 ");
}

TEST_F(MainStart, WithoutUnitsFileTheConversionPanelLeavesTheValueAlone)
{
    TFormMain& f = OpenAsIs();
    Type("42");
    QTest::keyClick(f.ComboBoxCat, Qt::Key_Down);
    EXPECT_EQ(f.ComboBoxFrom->count(), 0);
    for (QPushButton* button : {f.ButtonConvert, f.ButtonBack}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(Number(), "42 ");
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    }
    EXPECT_EQ(boxes.Boxes.size(), 1u) << "only the start's box";
}

TEST_F(MainStart, UnitsFileThatCannotBeReadIsReportedWithItsReason)
{
    // A folder of that name exists but cannot be read as a file, even by a user whom file
    // permissions do not stop.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Units.txt"));
    OpenAsIs(false);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // The wording of the reason may differ by system, so the checks ask for a closing full stop
    // and for a text other than the one for a missing file.
    EXPECT_TRUE(boxes.Texts()[0].endsWith('.'));
    EXPECT_NE(boxes.Texts()[0], "Datei nicht gefunden.");
    EXPECT_EQ(UnitCatalog, nullptr);
}

TEST_F(MainStart, BadLineIsReportedBeforeTheWindowShowsAndTheRestStaysLoaded)
{
    WriteFile("Units.txt", "[Längenmaße]\r\nMeter,m,1,0\r\nFuß,ft,0.3048\r\nZoll,in,0.0254,0\r\n");
    TFormMain& f = OpenAsIs(false);
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text,
              "Fehler in \"units.txt\", Zeile 3.\nKann Datei nicht vollständig laden!");
    EXPECT_EQ(boxes.Boxes[0].Caption, "Fehler!");
    EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.ComboBoxCat->count(), 1);
    // Meter stands before the bad line and the well-formed Zoll after it, yet one entry is
    // expected: loading does not go on past the bad line.
    EXPECT_EQ(f.ComboBoxFrom->count(), 1);
    EXPECT_EQ(Number(), "0 ");
    EXPECT_EQ(f.Edit1->pos(), QPoint(-100, 48));
}

TEST_F(MainStart, EngineFaultsShowTheStandardErrorBoxAndTheProgramGoesOn)
{
    TFormMain& f = Open();
    // The root of a negative number, from the keypad and from the keyboard.
    Press(f.VarnButton1);
    // Turns 1 into -1, so the root that follows has no real result.
    Press(f.VarnButtonPM);
    Press(f.VarnButtonRoot);
    // These two characters end up as text in Edit1, which the last check of this test relies on.
    Type("ca");
    Press(f.VarnButtonClearAll);
    // The # flips the sign of the 2, so the power is 0^-2, that is 1 / 0.
    Type("0^2#="); // 0 to a negative power
    ASSERT_EQ(boxes.Boxes.size(), 2u);
    EXPECT_EQ(boxes.Boxes[0].Text, "Fehler bei Gleitkomma-Operation.");
    EXPECT_EQ(boxes.Boxes[1].Text, "Gleitkommadivision durch Null.");
    for (const TMessageBoxInfo& box : boxes.Boxes) {
        EXPECT_EQ(box.Caption, ApplicationTitle());
        EXPECT_EQ(box.Icon, QMessageBox::Critical);
    }
    // The failing key is not left pressed, and the next key and character act as usual.
    EXPECT_FALSE(f.VarnButtonRoot->Pressed());
    EXPECT_EQ(f.VarnButtonRoot->BevelOuter(), bvRaised);
    Press(f.VarnButtonClearAll);
    Press(f.VarnButton7);
    Type("+1=");
    EXPECT_EQ(Number(), "8 ");
    EXPECT_EQ(f.Edit1->text(), "Edit1ca") << "the failing characters never reached Edit1";
}

// Every component answers to its design name, once, on its own window; widgets are found as
// widgets.
TEST_F(MainStart, EveryComponentHasItsDesignName)
{
    TFormMain& f = Open();
    TAboutBox about(Dir());
    about.show(); // its controls are built on first show
    EXPECT_EQ(f.objectName(), "FormMain");
    EXPECT_EQ(about.objectName(), "AboutBox");
    const struct {
        QObject* Window;
        const char* Name;
        QObject* Component;
    } rows[] = {
        {&f, "PanelCalculator", f.PanelCalculator},
        {&f, "SpeedButtonStayOnTop", f.SpeedButtonStayOnTop},
        {&f, "PanelNumber", f.PanelNumber},
        {&f, "PanelExp", f.PanelExp},
        {&f, "VarnButton0", f.VarnButton0},
        {&f, "VarnButton1", f.VarnButton1},
        {&f, "VarnButton2", f.VarnButton2},
        {&f, "VarnButton3", f.VarnButton3},
        {&f, "VarnButton4", f.VarnButton4},
        {&f, "VarnButton5", f.VarnButton5},
        {&f, "VarnButton6", f.VarnButton6},
        {&f, "VarnButton7", f.VarnButton7},
        {&f, "VarnButton8", f.VarnButton8},
        {&f, "VarnButton9", f.VarnButton9},
        {&f, "VarnButtonKomma", f.VarnButtonKomma},
        {&f, "VarnButtonPM", f.VarnButtonPM},
        {&f, "VarnButtonParOpen", f.VarnButtonParOpen},
        {&f, "VarnButtonParClose", f.VarnButtonParClose},
        {&f, "VarnButtonMul", f.VarnButtonMul},
        {&f, "VarnButtonDiv", f.VarnButtonDiv},
        {&f, "VarnButtonAdd", f.VarnButtonAdd},
        {&f, "VarnButtonSub", f.VarnButtonSub},
        {&f, "VarnButtonExponent", f.VarnButtonExponent},
        {&f, "VarnButtonEqal", f.VarnButtonEqal},
        {&f, "VarnButtonDel", f.VarnButtonDel},
        {&f, "VarnButtonClear", f.VarnButtonClear},
        {&f, "VarnButtonClearAll", f.VarnButtonClearAll},
        {&f, "VarnButtonRoot", f.VarnButtonRoot},
        {&f, "VarnButtonPot", f.VarnButtonPot},
        {&f, "PanelUnits", f.PanelUnits},
        {&f, "Label1", f.Label1},
        {&f, "Label2", f.Label2},
        {&f, "Label3", f.Label3},
        {&f, "ButtonConvert", f.ButtonConvert},
        {&f, "ComboBoxCat", f.ComboBoxCat},
        {&f, "ComboBoxFrom", f.ComboBoxFrom},
        {&f, "ComboBoxTo", f.ComboBoxTo},
        {&f, "ButtonBack", f.ButtonBack},
        {&f, "Edit1", f.Edit1},
        {&f, "ButtonClose", f.ButtonClose},
        {&f, "ButtonInfo", f.ButtonInfo},
        {&f, "PopupMenuNumber", f.PopupMenuNumber},
        {&f, "FormCtrl1", f.FormCtrl1},
        {&f, "MPCopy", f.MPCopy},
        {&f, "MPInsert", f.MPInsert},
        {&about, "Panel1", about.Panel1},
        {&about, "ProgramIcon", about.ProgramIcon},
        {&about, "Version", about.Version},
        {&about, "Copyright", about.Copyright},
        {&about, "OKButton", about.OKButton},
        {&about, "ExtLabel1", about.ExtLabel1},
        {&about, "ExtLabel2", about.ExtLabel2},
        {&about, "RichEdit1", about.RichEdit1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Leaves the test on a null pointer, which the isWidgetType call below would dereference.
        ASSERT_NE(row.Component, nullptr);
        const QString name = QString::fromLatin1(row.Name);
        // findChildren searches the whole tree below the window, so a name given twice is counted
        // as 2 even at different depths.
        EXPECT_EQ(row.Window->findChildren<QObject*>(name).size(), 1);
        // The search type filters by class: an object that is no widget is not found as QWidget*,
        // so it is looked up as QObject*.
        if (row.Component->isWidgetType())
            EXPECT_EQ(row.Window->findChild<QWidget*>(name), row.Component);
        else
            EXPECT_EQ(row.Window->findChild<QObject*>(name), row.Component);
    }
    about.close();
}

} // namespace
