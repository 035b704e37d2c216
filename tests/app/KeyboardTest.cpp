// Keyboard routing through real key events: the window previews every typed character,
// sends exactly the calculator's characters to the engine and consumes them; every other
// character reaches the focused control unchanged.
#include "tests/app/MainFixture.h"

#include "engine/Commands.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <map>
#include <string_view>

namespace {

using Keyboard = MainWindow;

// Records the characters that reach a control, after the window's preview.
class TKeySpy : public QObject {
public:
    explicit TKeySpy(QWidget* control) { control->installEventFilter(this); }
    QString Seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            Seen += static_cast<QKeyEvent*>(event)->text();
        if (event->type() == QEvent::InputMethod)
            Seen += static_cast<QInputMethodEvent*>(event)->commitString();
        return false;
    }
};

// The keyboard table: the command each routed character sends.
const std::map<char16_t, const char*>& RoutedCharacters()
{
    static const std::map<char16_t, const char*> table = {
        {u'#', "#"},   {u'(', "("},        {u')', ")"},        {u'*', "*"},    {u'+', "+"},
        {u',', ","},   {u'-', "-"},        {u'/', "/"},        {u'0', "0"},    {u'1', "1"},
        {u'2', "2"},   {u'3', "3"},        {u'4', "4"},        {u'5', "5"},    {u'6', "6"},
        {u'7', "7"},   {u'8', "8"},        {u'9', "9"},        {u'=', "="},    {u'^', "^"},
        {u'\r', "="},  {u'E', "Exponent"}, {u'e', "Exponent"}, {u'W', "sqrt"}, {u'w', "sqrt"},
        {u'\b', "\b"}, {27, "CA"},
    };
    return table;
}

const char* const Prefix[] = {"(", "2", "+", "9", "8"};

TEST_F(Keyboard, ExactlyTheTableCharactersAreRoutedAndNeverReachTheFocusedControl)
{
    QString characters;
    for (char16_t c = 1; c < 127; ++c)
        characters += QChar(c);
    characters += QStringLiteral("äÖß€²§µ");
    for (const QChar c : characters) {
        SCOPED_TRACE(testing::Message() << "character " << int(c.unicode()));
        TFormMain& f = Open();
        for (const char* command : Prefix)
            f.VarnCalc.ExecCommand(command);
        f.UpdateDisplay();
        TVarnCalc expected;
        for (const char* command : Prefix)
            expected.ExecCommand(command);
        const auto routed = RoutedCharacters().find(c.unicode());
        if (routed != RoutedCharacters().end())
            expected.ExecCommand(routed->second);
        f.PanelNumber->SetCaption("alt");
        TKeySpy spy(f.Edit1);

        TypeChar(c);

        EXPECT_EQ(EngineState(f.VarnCalc), EngineState(expected));
        if (routed != RoutedCharacters().end()) {
            EXPECT_EQ(spy.Seen, "");
            EXPECT_EQ(Number().toStdString(), expected.MantissaText());
        } else {
            EXPECT_EQ(spy.Seen, QString(c)) << "unchanged to the focused control";
            EXPECT_EQ(Number(), "alt") << "no display refresh";
        }
    }
}

TEST_F(Keyboard, EnterEvaluatesAndLettersVanishInTheFocusSink)
{
    TFormMain& f = Open();
    Type("2*3\r");
    EXPECT_EQ(Number(), "6 ");
    Type("16w");
    EXPECT_EQ(Number(), "4 ");
    Type("#");
    EXPECT_EQ(Number(), "-4 ");
    Type("1,5e3*1=");
    EXPECT_EQ(Number(), "1500 ");
    Type("1.5");
    EXPECT_EQ(Number(), "15 ") << "the full stop is no decimal comma";
    // "c" is no calculator key; Backspace is the keypad's "Del".
    Type("c\bC");
    EXPECT_EQ(Number(), "1 ");
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
}

// Backspace, Delete and Escape are the keypad's "Del", "C" and "CA", whatever has the focus;
// with Shift, Ctrl or Alt they are not.
TEST_F(Keyboard, BackspaceDeleteAndEscapeAreDelClearAndClearAll)
{
    const struct {
        const char* Typed;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        const char* Command; // what the keypad sends for it; none where nothing is sent
    } rows[] = {
        {"(2+98", Qt::Key_Backspace, Qt::NoModifier, "\b"},
        {"(2+98", Qt::Key_Delete, Qt::NoModifier, "C"},
        {"(2+98", Qt::Key_Escape, Qt::NoModifier, "CA"},
        {"2e12", Qt::Key_Backspace, Qt::NoModifier, "\b"},
        {"5/0=", Qt::Key_Backspace, Qt::NoModifier, "\b"},
        {"5/0=", Qt::Key_Delete, Qt::NoModifier, "C"},
        {"5/0=", Qt::Key_Escape, Qt::NoModifier, "CA"},
        {"98", Qt::Key_Backspace, Qt::ShiftModifier, nullptr},
        {"98", Qt::Key_Delete, Qt::ControlModifier, nullptr},
        {"98", Qt::Key_Escape, Qt::AltModifier, nullptr},
    };
    const char* const texts[] = {"\b", "\x7f", "\x1b"};
    for (const auto& row : rows) {
        for (const bool inList : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.Typed << " key " << row.Key << " mods "
                                            << row.Mods.toInt() << (inList ? " in a list" : ""));
            TFormMain& f = Open();
            TVarnCalc expected;
            for (const char c : std::string_view(row.Typed))
                expected.ExecCommand(CommandForChar(static_cast<unsigned char>(c)));
            if (row.Command != nullptr)
                expected.ExecCommand(row.Command);
            Type(row.Typed);
            if (inList)
                f.ComboBoxFrom->setFocus();
            const int index = row.Key == Qt::Key_Backspace ? 0 : row.Key == Qt::Key_Delete ? 1 : 2;
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), row.Key,
                                QString::fromLatin1(texts[index]), row.Mods);
            EXPECT_EQ(EngineState(f.VarnCalc), EngineState(expected));
            EXPECT_EQ(Number().toStdString(), expected.MantissaText());
        }
    }
}

TEST_F(Keyboard, RoutingHoldsWhateverControlHasTheFocus)
{
    TFormMain& f = Open();
    QSignalSpy clicked(f.ButtonConvert, &QPushButton::clicked);
    f.ButtonConvert->setFocus();
    Type("12+3\r");
    EXPECT_EQ(Number(), "3 ") << "Enter presses the button instead of computing";
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1) << "and the button gives the focus back";
    f.ButtonConvert->setFocus();
    Type(" ");
    EXPECT_EQ(clicked.count(), 2) << "so does a space";
    QSignalSpy back(f.ButtonBack, &QPushButton::clicked);
    f.ButtonBack->setFocus();
    QTest::keyClick(f.ButtonBack, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(back.count(), 1) << "the keypad's Enter too";
    Type("\r");
    EXPECT_EQ(Number(), "15 ") << "Enter in the focus sink computes";

    // A list takes letters for its own search, "e" and "w" too, but never the calculator's
    // digits and signs.
    f.ComboBoxFrom->setFocus();
    TKeySpy spy(f.ComboBoxFrom);
    Type("3k");
    EXPECT_EQ(Number(), "3 ");
    EXPECT_EQ(spy.Seen, "k");
    EXPECT_EQ(f.ComboBoxFrom->currentText(), "Kilometer");
    Type("4w*e");
    EXPECT_EQ(Number(), "34 ");
    EXPECT_FALSE(f.VarnCalc.ExponentEntry());
    EXPECT_FALSE(f.VarnCalc.OpStack().IsEmpty()) << "the * is the calculator's";
    EXPECT_EQ(spy.Seen, "kwe");
}

// Keys go to a dropped-down list as the window system delivers them: to its window, where
// a shortcut may take them first.
void KeyToPopup(Qt::Key key, const QString& text = QString())
{
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::sendKeyEvent(QTest::Click, popup->windowHandle(), key, text, Qt::NoModifier);
}

TEST_F(Keyboard, DroppedDownListKeepsEveryKeyAndTheCalculatorSeesNone)
{
    // Opened with the mouse or from the keyboard; the category list refills the unit lists
    // when it takes an item, the unit lists take theirs only.
    const struct {
        QComboBox* TFormMain::*List;
        bool ByMouse;
        const char* Search; // typed in the open list to find an item
        Qt::Key Move;       // then the item Enter takes is the one above or below
        int Taken;
    } rows[] = {
        {&TFormMain::ComboBoxCat, true, "k", Qt::Key_Up, 2},
        {&TFormMain::ComboBoxCat, false, "k", Qt::Key_Down, 3},
        {&TFormMain::ComboBoxFrom, true, "z", Qt::Key_Up, 1},
        {&TFormMain::ComboBoxTo, false, "k", Qt::Key_Down, 2},
    };
    for (const auto& row : rows) {
        TFormMain& f = Open();
        QComboBox* list = f.*row.List;
        SCOPED_TRACE(list->objectName().toStdString() + (row.ByMouse ? " by mouse" : " by key"));
        Type("2+1");
        const std::string before = EngineState(f.VarnCalc);
        QGuiApplication::clipboard()->setText("23");
        if (row.ByMouse) {
            Press(list);
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F4);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));

        // A letter finds an item; the calculator's characters, the dead circumflex, composed
        // text and the paste key find none, and the arrow keys move in the list.
        Type(row.Search);
        for (const char c : std::string_view("7ew#=(^,"))
            KeyToPopup(KeyOf(QChar(c)), QString(QChar(c)));
        KeyToPopup(Qt::Key_Dead_Circumflex);
        QInputMethodEvent composed;
        composed.setCommitString("5");
        QApplication::sendEvent(QApplication::activePopupWidget()->focusWidget(), &composed);
        KeyToPopup(Qt::Key_F3);
        KeyToPopup(row.Move);
        EXPECT_EQ(EngineState(f.VarnCalc), before);
        EXPECT_EQ(Number(), "1 ");
        ASSERT_TRUE(list->view()->isVisible());

        KeyToPopup(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
        EXPECT_EQ(list->currentIndex(), row.Taken);
        EXPECT_EQ(EngineState(f.VarnCalc), before) << "Enter took the item only";
        if (row.List == &TFormMain::ComboBoxCat) {
            EXPECT_EQ(f.ComboBoxFrom->count(), int(UnitCatalog->UnitNames(row.Taken).size()));
        }

        // Escape closes the list and leaves its item; closed, the list is routed as before.
        list->showPopup();
        KeyToPopup(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
        EXPECT_EQ(list->currentIndex(), row.Taken);
        EXPECT_EQ(EngineState(f.VarnCalc), before);
        // Without a window system nothing gives the window its activation back after
        // Escape has closed a list; on X11 it keeps it.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }));
        list->setFocus();
        Type("\r");
        EXPECT_EQ(Number(), "3 ");
    }
}

TEST_F(Keyboard, CtrlOrAltMakeNoTypedCharacter)
{
    TFormMain& f = Open();
    TKeySpy spy(f.Edit1);
    QTest::sendKeyEvent(QTest::Click, f.Edit1, Qt::Key_5, QStringLiteral("5"), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Click, f.Edit1, Qt::Key_W, QStringLiteral("w"), Qt::ControlModifier);
    EXPECT_EQ(Number(), "0 ");
    EXPECT_EQ(spy.Seen, "5w");
    // Where the system reports AltGr as Ctrl and Alt together, its characters are typed ones.
    QTest::sendKeyEvent(QTest::Click, f.Edit1, Qt::Key_9, QStringLiteral("9"),
                        Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Number(), "9 ");
}

TEST_F(Keyboard, RepeatedKeySendsOncePerCharacter)
{
    TFormMain& f = Open();
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), i > 0);
        QApplication::sendEvent(f.Edit1, &press);
    }
    EXPECT_EQ(Number(), "777 ");
}

TEST_F(Keyboard, CharactersOfAnInputMethodAreRoutedLikeTypedOnes)
{
    TFormMain& f = Open();
    TKeySpy spy(f.Edit1);
    auto commit = [&](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(f.Edit1, &event);
    };
    commit("2");
    commit("^"); // a dead key followed by a space on a German keyboard
    commit("3");
    commit("=");
    EXPECT_EQ(Number(), "8 ");
    EXPECT_EQ(spy.Seen, "");
    commit("é");
    commit("4ü");
    EXPECT_EQ(Number(), "4 ");
    EXPECT_EQ(spy.Seen, "éü");
    EXPECT_EQ(f.Edit1->text(), "Edit1") << "nothing piles up in the focus sink";
}

// Dead keys as a layout without an input method delivers them (the focus sink takes none): a
// key event of its own, without text, before the letter.
TEST_F(Keyboard, DeadCircumflexIsThePowerAtOnceAndOtherDeadKeysStillAccentTheNextLetter)
{
    TFormMain& f = Open();
    TKeySpy spy(f.Edit1);
    auto dead = [&](Qt::Key key) {
        QTest::sendKeyEvent(QTest::Click, f.Edit1, key, QString(), {});
    };
    Type("2");
    dead(Qt::Key_Dead_Circumflex);
    EXPECT_FALSE(f.VarnCalc.OpStack().IsEmpty()) << "the power waits for no second key";
    Type("10\r");
    EXPECT_EQ(Number(), "1024 ");

    // Accent and "e" make "é", which no key stands for; with "1" they make nothing, and the
    // digit is typed as it is. A Shift in between is no letter.
    const struct {
        Qt::Key Dead;
        const char* Typed;
        const char* Shown;
    } rows[] = {
        {Qt::Key_Dead_Acute, "e5", "5 "},    {Qt::Key_Dead_Grave, "w", "0 "},
        {Qt::Key_Dead_Diaeresis, "E", "0 "}, {Qt::Key_Dead_Acute, "1", "1 "},
        {Qt::Key_Dead_Cedilla, "3", "3 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Typed);
        f.VarnCalc = TVarnCalc();
        f.UpdateDisplay();
        dead(row.Dead);
        QTest::sendKeyEvent(QTest::Click, f.Edit1, Qt::Key_Shift, QString(), Qt::ShiftModifier);
        Type(row.Typed);
        EXPECT_EQ(Number(), row.Shown);
        EXPECT_FALSE(f.VarnCalc.ExponentEntry());
    }

    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    QApplication::sendEvent(f.Edit1, &query);
    EXPECT_EQ(query.value(Qt::ImEnabled), QVariant(false));
    EXPECT_TRUE(query.value(Qt::ImHints).isValid()) << "the rest of the query is answered";
}

} // namespace
