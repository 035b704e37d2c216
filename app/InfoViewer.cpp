// The manual's viewer and its accessible text: the same positions as the document, each mark
// of a structure read as a line feed and each picture as a blank.
#include "app/InfoViewer.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

class TInfoViewerAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TInfoViewerAccessible(TInfoViewer* viewer)
        : QAccessibleWidget(viewer, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = Viewer()->isReadOnly();
        s.editable = !s.readOnly;
        s.multiLine = true;
        return s;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = Viewer()->textCursor();
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return Viewer()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override
    {
        QTextCursor cursor = Viewer()->textCursor();
        cursor.clearSelection();
        Viewer()->setTextCursor(cursor);
    }
    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor = Cursor(startOffset);
        cursor.setPosition(Clamp(endOffset), QTextCursor::KeepAnchor);
        Viewer()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return Viewer()->textCursor().position(); }
    void setCursorPosition(int position) override { Viewer()->setTextCursor(Cursor(position)); }

    // The widget's texts (name, description) stay as they are beside the text interface's.
    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override
    {
        return ReadableText(*Viewer()->document(), Clamp(startOffset), Clamp(endOffset));
    }
    int characterCount() const override
    {
        // The document's last paragraph separator is no character of its text.
        return std::max(0, Viewer()->document()->characterCount() - 1);
    }

    QRect characterRect(int offset) const override
    {
        const QRect caret = Viewer()->cursorRect(Cursor(offset));
        const QChar c = Viewer()->document()->characterAt(Clamp(offset));
        const int width = Viewer()->fontMetrics().horizontalAdvance(c);
        return QRect(Viewer()->viewport()->mapToGlobal(caret.topLeft()),
                     QSize(std::max(1, width), caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint at = Viewer()->viewport()->mapFromGlobal(point);
        if (!Viewer()->viewport()->rect().contains(at))
            return -1;
        return Viewer()->cursorForPosition(at).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        const QTextCursor saved = Viewer()->textCursor();
        Viewer()->setTextCursor(Cursor(endIndex));
        Viewer()->ensureCursorVisible();
        Viewer()->setTextCursor(Cursor(startIndex));
        Viewer()->ensureCursorVisible();
        Viewer()->setTextCursor(saved);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = Clamp(offset);
        return QString();
    }

private:
    TInfoViewer* Viewer() const { return static_cast<TInfoViewer*>(widget()); }
    int Clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor Cursor(int offset) const
    {
        QTextCursor cursor(Viewer()->document());
        cursor.setPosition(Clamp(offset));
        return cursor;
    }
};

QAccessibleInterface* InfoViewerFactory(const QString& className, QObject* object)
{
    if (className == QLatin1StringView("TInfoViewer"))
        return new TInfoViewerAccessible(static_cast<TInfoViewer*>(object));
    return nullptr;
}

} // namespace

TInfoViewer::TInfoViewer(QWidget* parent) : QTextEdit(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(InfoViewerFactory);
        return true;
    }();
    (void)installed;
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
