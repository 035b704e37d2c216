// The main window as assistive tools see it, offscreen: the keys' spoken names, their press
// action as the left-button path, the display's text, the pin's state in force, the hints as
// descriptions, the labels, the focus sink and the window itself. What the running program
// sends over AT-SPI is checked by atspi-test.py.
#include "tests/app/MainFixture.h"

#include "app/About.h"
#include "app/Keypad.h"
#include "controls/ControlsAccessible.h"
#include "platform/qt/Topmost.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <cstring>
#include <set>
#include <utility>

namespace {

using Accessibility = MainWindow;

QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr);
    return iface;
}

// The spoken names are the keypad table's, each a word of its own, never the caption.
TEST_F(Accessibility, EveryKeyIsAPushButtonWithItsGermanNameAndItsCaptionAsDescription)
{
    TFormMain& f = Open(false);
    std::set<QString> spoken;
    for (const TKeyRow& row : Keypad()) {
        auto* key = f.findChild<TVarnButton*>(QLatin1StringView(row.Name));
        ASSERT_NE(key, nullptr) << row.Name;
        QAccessibleInterface* iface = Accessible(key);
        SCOPED_TRACE(key->objectName().toStdString());
        EXPECT_EQ(iface->role(), QAccessible::Button);
        const QString name = iface->text(QAccessible::Name);
        EXPECT_EQ(name, QString::fromUtf16(row.Spoken));
        EXPECT_FALSE(name.trimmed().isEmpty());
        EXPECT_NE(name, key->Caption());
        EXPECT_EQ(iface->text(QAccessible::Description), key->Caption());
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_EQ(iface->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
        EXPECT_FALSE(iface->state().focusable);
        EXPECT_EQ(key->focusPolicy(), Qt::NoFocus);
        spoken.insert(name);
    }
    EXPECT_EQ(spoken.size(), Keypad().size()) << "every key is named apart";
    EXPECT_EQ(Keypad().size(), f.PanelCalculator->findChildren<TVarnButton*>().size());
}

// The press action and the left button make the same single command and refresh: after the
// same start, the engine and both panels end alike for every key.
TEST_F(Accessibility, PressActionOfEveryKeyIsTheLeftButtonPath)
{
    TFormMain& f = Open();
    const QList<TVarnButton*> keys = f.PanelCalculator->findChildren<TVarnButton*>();
    for (TVarnButton* key : keys) {
        SCOPED_TRACE(key->objectName().toStdString());
        auto run = [&](bool action) {
            f.VarnCalc = TVarnCalc();
            f.UpdateDisplay();
            for (TVarnButton* before : {f.VarnButtonParOpen, f.VarnButton2, f.VarnButtonAdd,
                                        f.VarnButton9, f.VarnButton8})
                Press(before);
            if (action)
                Accessible(key)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            else
                Press(key);
            EXPECT_FALSE(key->Pressed());
            return EngineState(f.VarnCalc) + "|" + Number().toStdString() + "|" +
                   Exponent().toStdString();
        };
        EXPECT_EQ(run(true), run(false));
    }
}

TEST_F(Accessibility, DisplayReadsWhatAPersonReadsAndSaysWhenTheExponentIsTyped)
{
    TFormMain& f = Open();
    QAccessibleInterface* number = Accessible(f.PanelNumber);
    QAccessibleInterface* exponent = Accessible(f.PanelExp);
    EXPECT_EQ(number->role(), QAccessible::StaticText);
    Type(QStringLiteral("12,5"));
    EXPECT_EQ(number->text(QAccessible::Name), SpokenText(Number()));
    EXPECT_EQ(number->text(QAccessible::Name), QStringLiteral("12,5"));
    ASSERT_NE(number->textInterface(), nullptr);
    EXPECT_EQ(number->textInterface()->text(0, number->textInterface()->characterCount()),
              QStringLiteral("12,5"));
    EXPECT_EQ(exponent->text(QAccessible::Description), QStringLiteral("Exponent"));
    Type(QStringLiteral("e3"));
    EXPECT_EQ(exponent->text(QAccessible::Name), SpokenText(Exponent()));
    EXPECT_EQ(exponent->text(QAccessible::Description),
              QStringLiteral("Exponent, wird eingegeben"));
    Type(QStringLiteral("/0="));
    EXPECT_EQ(exponent->text(QAccessible::Description), QStringLiteral("Exponent"));
    // An error is read as it stands.
    EXPECT_NE(f.VarnCalc.ErrorKind(), 0);
    EXPECT_EQ(number->text(QAccessible::Name), SpokenText(Number()));
    EXPECT_FALSE(number->text(QAccessible::Name).isEmpty());
}

TEST_F(Accessibility, PinStateIsInForceHoweverItChangesAndIsStored)
{
    TFormMain& f = Open();
    QAccessibleInterface* pin = Accessible(f.SpeedButtonStayOnTop);
    EXPECT_EQ(pin->text(QAccessible::Name), QStringLiteral("Immer im Vordergrund"));
    ASSERT_NE(pin->actionInterface(), nullptr);
    pin->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(f.SpeedButtonStayOnTop->isChecked());
    EXPECT_TRUE(IsStayOnTopRequested(&f));
    f.SpeedButtonStayOnTop->toggle();
    EXPECT_FALSE(IsStayOnTopRequested(&f));
    Press(f.SpeedButtonStayOnTop);
    EXPECT_TRUE(IsStayOnTopRequested(&f));
    f.SpeedButtonStayOnTop->setChecked(false);
    pin->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(IsStayOnTopRequested(&f));
    f.close();
    EXPECT_TRUE(ReadFile("Raviz.ini").contains("StayOnTop=True"));
}

TEST_F(Accessibility, HintsAreDescribedInLinesAndTheTooltipsKeepTheirText)
{
    TFormMain& f = Open(false);
    for (QWidget* control : f.findChildren<QWidget*>()) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(Accessible(control)->text(QAccessible::Description).contains(u'@'));
    }
    EXPECT_EQ(Accessible(f.ButtonBack)->text(QAccessible::Description),
              QStringLiteral("Zahl in die umgekehrte\nRichtung konvertieren"));
    EXPECT_EQ(f.ButtonBack->toolTip(),
              QStringLiteral("Zahl in die umgekehrte@Richtung konvertieren"));
    EXPECT_EQ(Accessible(f.ButtonInfo)->text(QAccessible::Description),
              QStringLiteral("Informationen über den\nRaviz"));
}

TEST_F(Accessibility, CaptionsLabelTheirListsAndTheWindowAndFocusSinkHaveNames)
{
    TFormMain& f = Open(false);
    for (const auto& [label, list] : {std::pair<QLabel*, QComboBox*>{f.Label1, f.ComboBoxCat},
                                      {f.Label2, f.ComboBoxFrom},
                                      {f.Label3, f.ComboBoxTo}}) {
        SCOPED_TRACE(label->text().toStdString());
        bool labelled = false;
        for (const auto& [other, relation] : Accessible(list)->relations(QAccessible::Label))
            labelled = labelled || other->object() == label;
        EXPECT_TRUE(labelled);
    }
    QAccessibleInterface* window = Accessible(&f);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Raviz"));
    EXPECT_EQ(Accessible(f.Edit1)->text(QAccessible::Name), QStringLiteral("Anzeige"));
}

QString SinkText(QAccessibleInterface* sink)
{
    QAccessibleTextInterface* text = sink->textInterface();
    return text == nullptr ? QStringLiteral("(no text)") : text->text(0, text->characterCount());
}

// The focus sink is the display's voice: a read-only field named "Anzeige" whose text is the
// display as spoken, all of it selected, after a key, a conversion or a paste alike. That each
// change is told, and what a screen reader makes of it, atspi-test.py and orca-test.sh check.
TEST_F(Accessibility, FocusSinkSpeaksTheDisplay)
{
    TFormMain& f = Open();
    QAccessibleInterface* sink = Accessible(f.Edit1);
    EXPECT_EQ(sink->role(), QAccessible::EditableText);
    EXPECT_TRUE(sink->state().readOnly);
    EXPECT_EQ(sink->text(QAccessible::Name), QStringLiteral("Anzeige"));
    EXPECT_EQ(SinkText(sink), QStringLiteral("0"));

    const struct {
        const char* Typed;
        const char* Spoken;
    } rows[] = {
        {"12+3=", "15"},
        {"6,022e23", "6,022 mal zehn hoch 23"},
        {"#", "6,022 mal zehn hoch -23"},
        {"\x1b"
         "2e",
         "2 mal zehn hoch 0"},
        {"\x1b"
         "5/0=",
         "div. by 0 ERROR! (CA)"},
        {"\x1b", "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Typed);
        Type(QString::fromLatin1(row.Typed));
        EXPECT_EQ(SinkText(sink), QString::fromUtf8(row.Spoken));
        int start = -1, end = -1;
        sink->textInterface()->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, int(std::strlen(row.Spoken))));
    }
    Type(QStringLiteral("3"));
    f.ComboBoxTo->setCurrentIndex(1);
    f.ButtonConvert->click();
    EXPECT_EQ(SinkText(sink), QStringLiteral("0,003"));
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    f.MPInsert->trigger();
    EXPECT_EQ(SinkText(sink), QStringLiteral("42"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Edit1")) << "its own text is never shown";
}

TEST_F(Accessibility, FocusSinksMenuIsTheDisplaysCopyAndPaste)
{
    TFormMain& f = Open();
    ASSERT_EQ(QApplication::focusWidget(), f.Edit1);
    for (const auto reason : {QContextMenuEvent::Keyboard, QContextMenuEvent::Mouse}) {
        QContextMenuEvent request(reason, f.Edit1->rect().center(),
                                  f.Edit1->mapToGlobal(f.Edit1->rect().center()));
        QApplication::sendEvent(f.Edit1, &request);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.PopupMenuNumber->isVisible(); }, 3000));
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, f.PopupMenuNumber);
        f.PopupMenuNumber->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.PopupMenuNumber->isVisible(); }, 3000));
    }
    QStringList items;
    for (QAction* action : f.PopupMenuNumber->actions())
        items << action->text() + QStringLiteral(" ") + action->shortcut().toString();
    EXPECT_EQ(items, (QStringList{QStringLiteral("Kopieren F2"), QStringLiteral("Einfügen F3")}));
}

// The manual is read as lines of text: Qt's own text of a viewer puts a mark of its own
// where a table begins and ends, which a screen reader would meet as unknown characters.
TEST_F(Accessibility, InfoBoxNamesItsTitleAndIconAndTheManualReadsAsPlainText)
{
    WriteFile("Info.rtf", "{\\rtf1\\ansi Vorher\\par\n"
                          "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row\n"
                          "\\pard Nachher\\par}");
    TAboutBox box(Dir());
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(Accessible(box.ExtLabel1)->text(QAccessible::Name), QStringLiteral("Raviz"));
    EXPECT_EQ(Accessible(box.ProgramIcon)->text(QAccessible::Name),
              QStringLiteral("Programmsymbol"));
    QAccessibleTextInterface* text = Accessible(box.RichEdit1)->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    for (const QChar c : all)
        EXPECT_TRUE(c.isPrint() || c == u'\n')
            << "U+" << std::hex << static_cast<unsigned>(c.unicode());
    EXPECT_EQ(all.simplified(), QStringLiteral("Vorher A B Nachher"));
    // Offsets are the viewer's own: the cursor's position points at the same text.
    const int b = static_cast<int>(all.indexOf(u'B'));
    text->setCursorPosition(b);
    EXPECT_EQ(box.RichEdit1->textCursor().position(), b);
    EXPECT_EQ(box.RichEdit1->document()->characterAt(b), u'B');
    // The manual reads line by line: the arrow keys move a caret through it, which tools see.
    box.RichEdit1->setFocus();
    box.RichEdit1->moveCursor(QTextCursor::Start);
    QTest::keyClick(box.RichEdit1, Qt::Key_Down);
    EXPECT_GT(box.RichEdit1->textCursor().blockNumber(), 0);
    EXPECT_EQ(text->cursorPosition(), box.RichEdit1->textCursor().position());
    box.close();
}

} // namespace
