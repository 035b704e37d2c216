// Keypad and keyboard routing: each key press, each routed typed character and the editing
// keys (Backspace, Delete, Escape) become one engine command followed by a display refresh;
// Enter on a focused button presses it.
// F2 and F3 (and the usual copy and paste keys) reach the display's popup menu from anywhere
// in the window.
#include "app/Main.h"

#include "app/Keypad.h"
#include "engine/Commands.h"
#include "platform/qt/Application.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include <string>
#include <utility>

// Each key sends the command of its row in the keypad's table.
void TFormMain::VarnButton0MouseDown(QObject* Sender, TMouseButton Button, TShiftState, int, int)
{
    if (Button != mbLeft || Sender == nullptr)
        return;
    if (const TKeyRow* key = FindKeyRow(Sender->objectName()))
        SendCommand(key->Command);
}

void TFormMain::FormKeyPress(QObject*, QChar& Key)
{
    const std::string_view command = CommandForChar(Key.unicode());
    if (command.empty())
        return;
    SendCommand(command);
    Key = QChar(u'\0');
}

namespace {

// The keys that stand for a keypad key of their own: without them no keyboard could leave an
// error, which only clear-all ends. The key's command comes from the keypad's table.
struct TEditingKey {
    int Key;
    TVarnButton* TFormMain::*Field;
};
constexpr TEditingKey EditingKeys[] = {
    {Qt::Key_Backspace, &TFormMain::VarnButtonDel},
    {Qt::Key_Delete, &TFormMain::VarnButtonClear},
    {Qt::Key_Escape, &TFormMain::VarnButtonClearAll},
};

const TKeyRow* EditingKeyRow(const QKeyEvent& key)
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return nullptr;
    for (const TEditingKey& editing : EditingKeys)
        if (editing.Key == key.key())
            for (const TKeyRow& row : Keypad())
                if (row.Field == editing.Field)
                    return &row;
    return nullptr;
}

// The dead keys of the usual European layouts: the character each stands for alone and the
// accent it puts on the next letter. The focus sink takes no input method, so no composition
// starts before the window sees the key: one whose character the calculator takes acts as
// that character at once (on a German, French or Swiss layout "^"); any other still makes an
// accented letter of the next key, which is not routed, as it was.
struct TDeadKey {
    int Key;
    char16_t Base;
    char16_t Mark;
};
constexpr TDeadKey DeadKeys[] = {
    {Qt::Key_Dead_Circumflex, u'^', u'\u0302'},     {Qt::Key_Dead_Grave, u'`', u'\u0300'},
    {Qt::Key_Dead_Acute, u'\u00B4', u'\u0301'},     {Qt::Key_Dead_Tilde, u'~', u'\u0303'},
    {Qt::Key_Dead_Diaeresis, u'\u00A8', u'\u0308'}, {Qt::Key_Dead_Abovering, u'\u00B0', u'\u030A'},
    {Qt::Key_Dead_Cedilla, u'\u00B8', u'\u0327'},   {Qt::Key_Dead_Caron, u'\u02C7', u'\u030C'},
};

const TDeadKey* FindDeadKey(int key)
{
    for (const TDeadKey& dead : DeadKeys)
        if (dead.Key == key)
            return &dead;
    return nullptr;
}

// Whether the character and the accent make one accented letter.
bool Composes(QChar c, char16_t mark)
{
    return (QString(c) + QChar(mark)).normalized(QString::NormalizationForm_C).size() == 1;
}

} // namespace

bool TFormMain::IsOwnInput(QObject* watched, bool menuToo) const
{
    if (!watched->isWidgetType())
        return false;
    for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
        if (w == this)
            return true;
        if (!w->isWindow())
            continue;
        // The popup menu is ours only for its own keys, since an open menu keeps typed
        // characters to itself. A dropped-down list keeps every key: Enter takes its
        // highlighted item, Escape closes it, letters and digits find an item. That holds
        // for the key that closes it too, which still arrives at the list once it is hidden.
        // Any other window is not ours.
        if (!menuToo || !qobject_cast<QMenu*>(w))
            return false;
    }
    return false;
}

bool TFormMain::PreviewKey(QObject* watched, QEvent* event)
{
    if (!IsOwnInput(watched, false))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl or Alt alone make a shortcut or a menu key, not a typed character; both together
    // are AltGr where the system reports it so.
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (mods.testFlag(Qt::ControlModifier) != mods.testFlag(Qt::AltModifier))
        return false;
    // Enter on a focused button presses it, as Space does; elsewhere it is the "=" key.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (mods & ~Qt::KeypadModifier) == Qt::NoModifier)
        if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->isEnabled()) {
            button->click();
            return true;
        }
    if (const TKeyRow* editing = EditingKeyRow(*key)) {
        pendingDeadMark = u'\0';
        try {
            SendCommand(editing->Command);
        } catch (const std::exception& error) {
            ShowException(error);
        }
        return true;
    }
    QChar c;
    if (const TDeadKey* dead = FindDeadKey(key->key())) {
        c = QChar(dead->Base);
        pendingDeadMark = CommandForChar(dead->Base).empty() ? dead->Mark : u'\0';
        if (pendingDeadMark != u'\0')
            return false;
    } else {
        const QString text = key->text();
        if (text.size() != 1)
            return false;
        c = text.front();
        const char16_t mark = std::exchange(pendingDeadMark, u'\0');
        // The letter the accent is put on is the accented letter, which no key stands for.
        if (mark != u'\0' && Composes(c, mark))
            return true;
    }
    // A focused list finds its items by their first letters; digits and signs still count.
    if (c.isLetter() && qobject_cast<QComboBox*>(watched) != nullptr)
        return false;
    try {
        FormKeyPress(this, c);
    } catch (const std::exception& error) {
        ShowException(error);
        return true;
    }
    return c.isNull();
}

// Characters composed by an input method (a dead key and its letter, for instance "^" on a
// German keyboard) arrive as committed text instead of key presses.
bool TFormMain::PreviewInputMethod(QObject* watched, QEvent* event)
{
    if (!IsOwnInput(watched, false))
        return false;
    auto* input = static_cast<QInputMethodEvent*>(event);
    const QString committed = input->commitString();
    if (committed.isEmpty() || !input->preeditString().isEmpty())
        return false;
    QString rest;
    try {
        for (QChar c : committed) {
            FormKeyPress(this, c);
            if (!c.isNull())
                rest += c;
        }
    } catch (const std::exception& error) {
        ShowException(error);
        return true;
    }
    if (rest.isEmpty())
        return true;
    if (rest.size() != committed.size())
        input->setCommitString(rest, input->replacementStart(), input->replacementLength());
    return false;
}

bool TFormMain::ClipboardKey(QObject* watched, QEvent* event)
{
    if (!IsOwnInput(watched, true))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    QAction* action = nullptr;
    if ((key->key() == Qt::Key_F2 && mods == Qt::NoModifier) || key->matches(QKeySequence::Copy))
        action = MPCopy;
    else if ((key->key() == Qt::Key_F3 && mods == Qt::NoModifier) ||
             key->matches(QKeySequence::Paste))
        action = MPInsert;
    else
        return false;
    // Claimed before any shortcut or the focus sink's own copy and paste can take the key.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // As if the item had been chosen: an open menu closes first.
    if (PopupMenuNumber->isVisible())
        PopupMenuNumber->close();
    action->trigger();
    return true;
}
