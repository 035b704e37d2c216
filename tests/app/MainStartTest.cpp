// Starting without a readable units file, with a bad line in it, and failures of the engine
// that reach the standard error box while the program goes on.
#include "tests/app/MainFixture.h"

#include "app/About.h"
#include "app/Keypad.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>

#include <map>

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
    Press(f.VarnButtonPM);
    Press(f.VarnButtonRoot);
    Type("ca");
    Press(f.VarnButtonClearAll);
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
    EXPECT_EQ(f.Edit1->text(), "Edit1") << "no character piled up in Edit1";
}

// The component names of app/README.md's tables, by window: "`VarnButton0` … `VarnButton9`"
// stands for the ten names between.
std::map<std::string, QStringList> NamesInReadme()
{
    QFile file(QStringLiteral(RAVIZ_APP_README));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<std::string, QStringList> names;
    std::string window;
    const QRegularExpression heading(QStringLiteral("^## [^`]*`(\\w+)`"));
    const QRegularExpression quoted(QStringLiteral("`(\\w+)`"));
    const QRegularExpression numbered(QStringLiteral("^(\\D+)(\\d+)$"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (const auto match = heading.match(line); match.hasMatch())
            window = match.captured(1).toStdString();
        if (!line.startsWith(QStringLiteral("| `")) || window.empty())
            continue;
        const QString cell = line.section(u'|', 1, 1);
        QStringList inCell;
        for (const auto& match : quoted.globalMatch(cell))
            inCell << match.captured(1);
        const auto first = numbered.match(inCell.value(0)), last = numbered.match(inCell.value(1));
        if (cell.contains(u'…') && first.hasMatch() && last.hasMatch())
            for (int i = first.captured(2).toInt() + 1; i < last.captured(2).toInt(); ++i)
                inCell.insert(inCell.size() - 1, first.captured(1) + QString::number(i));
        names[window] << inCell;
    }
    return names;
}

// Every component that app/README.md names answers to its name, once, on its own window
// (widgets are found as widgets); every key of the keypad's table is on the window under its
// name, in the member that names it.
TEST_F(MainStart, EveryComponentHasItsDesignName)
{
    TFormMain& f = Open();
    TAboutBox about(Dir());
    about.show(); // its controls are built on first show
    const std::map<std::string, QStringList> names = NamesInReadme();
    ASSERT_EQ(names.size(), 2u);
    const std::map<std::string, QWidget*> windows{{"FormMain", &f}, {"AboutBox", &about}};
    for (const auto& [window, inReadme] : names) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(windows.contains(window));
        QWidget* w = windows.at(window);
        EXPECT_EQ(w->objectName().toStdString(), window);
        EXPECT_GE(inReadme.size(), 9) << "the table was read";
        for (const QString& name : inReadme) {
            SCOPED_TRACE(name.toStdString());
            // The engine is a plain member of the window, with no object name.
            if (name == w->objectName() || name == QStringLiteral("VarnCalc"))
                continue;
            const QList<QObject*> found = w->findChildren<QObject*>(name);
            ASSERT_EQ(found.size(), 1);
            if (found[0]->isWidgetType()) {
                EXPECT_EQ(w->findChild<QWidget*>(name), found[0]);
            }
        }
    }
    for (const TKeyRow& key : Keypad()) {
        SCOPED_TRACE(key.Name);
        auto* onWindow = f.findChild<TVarnButton*>(QLatin1StringView(key.Name));
        ASSERT_NE(onWindow, nullptr);
        EXPECT_EQ(onWindow->parentWidget(), f.PanelCalculator);
        if (key.Field != nullptr) {
            EXPECT_EQ(f.*key.Field, onWindow);
        }
    }
    EXPECT_EQ(f.findChildren<TVarnButton*>().size(), Keypad().size());
    about.close();
}

} // namespace
