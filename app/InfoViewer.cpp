// The manual's viewer and its accessible text: the document's characters, each mark of a
// structure read as a line feed, each picture as a blank and each raised figure announced as a
// power; the offsets assistive tools use mapped onto the document's positions.
#include "app/InfoViewer.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <iterator>

namespace {

// Offsets that come in go through Position or Cursor before they touch the document, and document
// positions that go out go through Spoken().Offset. The two number lines part after the first
// raised figure, so mixing them up would shift every later caret and selection.
class TInfoViewerAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TInfoViewerAccessible(TInfoViewer* viewer)
        : QAccessibleWidget(viewer, QAccessible::EditableText)
    {
    }

    // Qt asks here for the further interfaces. The cast comes before the conversion to void*
    // because the text interface is a second base with its own address; a plain "this" would point
    // at the wrong one.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Follows the widget at the moment of the call, so switching read-only on or off needs no
        // update here.
        s.readOnly = Viewer()->isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        return s;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = Viewer()->textCursor();
        *startOffset = *endOffset = 0;
        // A text cursor has one selection at most, so any other index, or no selection, reports
        // the empty range 0 to 0.
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = Spoken().Offset(cursor.selectionStart());
            *endOffset = Spoken().Offset(cursor.selectionEnd());
        }
    }
    int selectionCount() const override { return Viewer()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override
    {
        // textCursor() returns a copy, so the change shows only once it is set back. The caret
        // stays where it is and only the anchor moves to it.
        QTextCursor cursor = Viewer()->textCursor();
        cursor.clearSelection();
        Viewer()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        // The start becomes the anchor and the end the caret, so an end before the start gives a
        // backward selection.
        QTextCursor cursor = Cursor(startOffset);
        cursor.setPosition(Position(endOffset), QTextCursor::KeepAnchor);
        Viewer()->setTextCursor(cursor);
    }
    int cursorPosition() const override
    {
        return Spoken().Offset(Viewer()->textCursor().position());
    }
    void setCursorPosition(int position) override { Viewer()->setTextCursor(Cursor(position)); }

    // The widget's texts (name, description) stay as they are beside the text interface's.
    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override
    {
        // Both ends are clamped first; an end before the start then gives an empty string instead
        // of the negative length that mid() takes as "up to the end".
        const int start = Clamp(startOffset);
        return Spoken().Text().mid(start, std::max(0, Clamp(endOffset) - start));
    }
    int characterCount() const override { return int(Spoken().Text().size()); }

    QRect characterRect(int offset) const override
    {
        // Inside added words this is the place of the raised run they announce. The width is
        // measured in the viewer's own font and is at least one pixel, so a mark without an
        // advance still has a rectangle.
        const QRect caret = Viewer()->cursorRect(Cursor(offset));
        const QChar c = Viewer()->document()->characterAt(Position(offset));
        const int width = Viewer()->fontMetrics().horizontalAdvance(c);
        return QRect(Viewer()->viewport()->mapToGlobal(caret.topLeft()),
                     QSize(std::max(1, width), caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint at = Viewer()->viewport()->mapFromGlobal(point);
        // cursorForPosition gives the nearest position even for a point outside, so such points
        // are turned away first.
        if (!Viewer()->viewport()->rect().contains(at))
            return -1;
        return Spoken().Offset(Viewer()->cursorForPosition(at).position());
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const QTextCursor saved = Viewer()->textCursor();
        // The end is shown first and the start last, so the start wins when both do not fit. The
        // caret serves only as a means and is put back with its selection.
        Viewer()->setTextCursor(Cursor(endIndex));
        Viewer()->ensureCursorVisible();
        Viewer()->setTextCursor(Cursor(startIndex));
        Viewer()->ensureCursorVisible();
        Viewer()->setTextCursor(saved);
    }
    // No attributes, told as one run over the whole text: a screen reader reads a line up to
    // the end of the runs it joins, and empty runs would end it a character short.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    TInfoViewer* Viewer() const { return static_cast<TInfoViewer*>(widget()); }
    const TSpokenText& Spoken() const { return Viewer()->Spoken(); }
    // The upper bound is the count itself, as a caret may stand behind the last character.
    int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
    // The document's position of an offset in the spoken text.
    int Position(int offset) const { return Spoken().Position(Clamp(offset)); }
    QTextCursor Cursor(int offset) const
    {
        QTextCursor cursor(Viewer()->document());
        cursor.setPosition(Position(offset));
        return cursor;
    }
};

QAccessibleInterface* InfoViewerFactory(const QString& className, QObject* object)
{
    // The name is what makes the cast valid; for other classes nullptr lets Qt go on to its other
    // factories.
    if (className == QLatin1StringView("TInfoViewer"))
        return new TInfoViewerAccessible(static_cast<TInfoViewer*>(object));
    return nullptr;
}

} // namespace

TInfoViewer::TInfoViewer(QWidget* parent) : QTextEdit(parent)
{
    // A static initialiser runs once, so further viewers do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(InfoViewerFactory);
        return true;
    }();
    (void)installed;
}

TInfoViewer::~TInfoViewer() = default;

// Built on demand and kept until the document changes or is replaced. The reference dies with the
// next change, so callers fetch it anew rather than keep it.
const TSpokenText& TInfoViewer::Spoken() const
{
    if (spokenDocument != document()) {
        if (spokenDocument)
            disconnect(spokenDocument, nullptr, this, nullptr);
        spokenDocument = document();
        connect(spokenDocument, &QTextDocument::contentsChanged, this, [this] { spoken.reset(); });
        spoken.reset();
    }
    if (!spoken)
        spoken = std::make_unique<TSpokenText>(*document());
    return *spoken;
}

QString ReadableText(const QTextDocument& document, int start, int end)
{
    QString text;
    text.reserve(std::max(0, end - start));
    for (int i = start; i < end; ++i) {
        const QChar c = document.characterAt(i);
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // the beginning of a frame or a table
        case 0xFDD1: // its end
            text += u'\n';
            break;
        case QChar::ObjectReplacementCharacter:
            text += u' ';
            break;
        default:
            text += c;
        }
    }
    return text;
}

TSpokenText::TSpokenText(const QTextDocument& document)
{
    int copied = 0;
    // Copies the text up to the position, notes where the words go, then adds them. Calls must
    // come with rising positions, which keeps the list sorted for the searches.
    const auto say = [&](int position, QStringView words) {
        text += ReadableText(document, copied, position);
        added.push_back({position, int(text.size()), int(words.size())});
        text += words;
        copied = position;
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Starts afresh in each block, so a raised run at the start of a paragraph is announced
        // even if the last one ended raised.
        bool raised = false;
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            if (!fragment.isValid())
                continue;
            const bool super =
                fragment.charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript;
            // Only the change to raised speaks: a power split into several fragments by other
            // formats gets one " hoch ". "x²y" becomes "x hoch 2 y", while a space or full stop
            // after the figure needs no extra blank.
            if (super && !raised)
                say(fragment.position(), u" hoch ");
            else if (!super && raised && fragment.text().front().isLetterOrNumber())
                say(fragment.position(), u" ");
            raised = super;
        }
    }
    // The count includes the final paragraph separator, which is left out.
    text += ReadableText(document, copied, std::max(copied, document.characterCount() - 1));
}

// Both searches halve the added words: a long manual may raise many figures.
int TSpokenText::Offset(int position) const
{
    const auto after = std::upper_bound(added.begin(), added.end(), position,
                                        [](int p, const TWords& w) { return p < w.Position; });
    if (after == added.begin())
        return position;
    const TWords& words = *std::prev(after);
    // Start less Position is the length of all words added earlier. In "10²³ 10⁵" the second run
    // is at position 7 and its words start at 13, so position 7 gives 7 + 6 + 6 = 19, the "5"
    // itself.
    return position + (words.Start - words.Position) + words.Length;
}

int TSpokenText::Position(int offset) const
{
    const auto after = std::upper_bound(added.begin(), added.end(), offset,
                                        [](int o, const TWords& w) { return o < w.Start; });
    if (after == added.begin())
        return offset;
    const TWords& words = *std::prev(after);
    // In the same example offsets 13 to 18 lie in the second " hoch " and give position 7; offset
    // 19 gives 19 - 6 - 6 = 7 as well.
    if (offset < words.Start + words.Length)
        return words.Position;
    return offset - (words.Start - words.Position) - words.Length;
}
