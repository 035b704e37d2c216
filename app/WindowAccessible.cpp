// The main window's accessible interface: Qt would make a plain widget of it, which tools
// list as a nameless filler; a window is what a screen reader looks for first. And the focus
// sink as the display's voice: the field that has the focus is the one a screen reader
// follows, so a result is heard there while the panels show it.
#include "app/WindowAccessible.h"

#include "controls/ControlsAccessible.h"

#include <QAccessibleWidget>
#include <QInputMethodEvent>

namespace {

// The sink as a read-only text field whose text is the spoken display, all of it selected.
// A screen reader says a new text of the focused field by itself only where no key typed it
// when it arrives selected, as a completion does; a selection kept by the field itself would
// be announced on its own at every change.
class TFocusSinkAccessible final : public TReadOnlyAccessibleText {
public:
    explicit TFocusSinkAccessible(TFocusSink* sink)
        : TReadOnlyAccessibleText(sink, QAccessible::EditableText, true)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = true;
        return s;
    }

    using TReadOnlyAccessibleText::text;
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Spoken();
        return QAccessibleWidget::text(t);
    }

private:
    QString Spoken() const { return static_cast<const TFocusSink*>(widget())->Spoken(); }
    QString WholeText() const override { return Spoken(); }
};

QAccessibleInterface* WindowFactory(const QString& className, QObject* object)
{
    // A window's name is its title.
    if (className == QLatin1StringView("TFormMain") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1StringView("TFocusSink"))
        return new TFocusSinkAccessible(static_cast<TFocusSink*>(object));
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)installed;
}

QString SpokenDisplay(const std::string& mantissa, const std::string& exponent, bool exponentEntry,
                      bool error)
{
    const QString number = SpokenText(QString::fromStdString(mantissa));
    const QString power = SpokenText(QString::fromStdString(exponent));
    if (error)
        return number + u' ' + power;
    if (power.isEmpty() || (power == u'0' && !exponentEntry))
        return number;
    return number + QStringLiteral(" mal zehn hoch ") + power;
}

TFocusSink::TFocusSink(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    InstallWindowAccessibility();
    setReadOnly(true);
}

void TFocusSink::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
}

void TFocusSink::Present(const QString& Spoken)
{
    if (presented && spoken == Spoken)
        return;
    spoken = Spoken;
    presented = true;
    // Told as the new text alone: the old one's removal would be the removal of a selection,
    // which a screen reader says as such before the new text, at every change.
    QAccessibleTextInsertEvent changed(this, 0, spoken);
    QAccessible::updateAccessibility(&changed);
}
