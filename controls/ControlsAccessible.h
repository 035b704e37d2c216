// What assistive tools (screen readers through AT-SPI) see of the program's own controls: the
// keypad key as a push button that can be pressed, a panel that shows a text as that text,
// the effect label as its caption.
#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QString>

class QWidget;

// A control whose text assistive tools read but nobody edits, with its text interface: no
// cursor of its own; where the whole text counts as selected (a screen reader then says a new
// text as it arrives in the focused control), all of it, else nothing.
class TReadOnlyAccessibleText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    TReadOnlyAccessibleText(QWidget* widget, QAccessible::Role role, bool wholeSelected)
        : QAccessibleWidget(widget, role), allSelected(wholeSelected)
    {
    }

    // The text as tools read it.
    virtual QString WholeText() const = 0;
    // Whether the control offers its text at all; some do only at times.
    virtual bool HasText() const { return true; }

    void* interface_cast(QAccessible::InterfaceType t) override;

    using QAccessibleWidget::text;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    bool allSelected;
};

// Makes the controls' accessible interfaces known to Qt; the controls call it when the first
// of them is made, so it runs once and before any tool asks.
void InstallControlsAccessibility();

// The text a person reads on a panel: its caption without the trailing blanks.
QString SpokenText(const QString& caption);

// Tells assistive tools that a control's text changed from before to after.
void NotifyTextChanged(QWidget* control, const QString& before, const QString& after);
