// The accessible interfaces of the keypad key, the bevelled panel and the effect label.
#include "controls/ControlsAccessible.h"

#include "controls/BevelPanel.h"
#include "controls/ExtLabel.h"
#include "controls/VarnButton.h"

#include <QAccessibleWidget>

namespace {

// A key is a push button named by its accessible name, or else by its caption; the caption
// becomes the description when the name says something else.
class TVarnButtonAccessible final : public QAccessibleWidget {
public:
    explicit TVarnButtonAccessible(TVarnButton* key) : QAccessibleWidget(key, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The cast relies on ControlsFactory, which creates this interface only for objects
        // matched as TVarnButton.
        const auto* key = static_cast<const TVarnButton*>(widget());
        const QString caption = key->Caption();
        if (t == QAccessible::Name)
            return key->accessibleName().isEmpty() ? caption : key->accessibleName();
        // A key captioned "7" with the accessible name "seven" gets the name "seven" and the
        // description "7". Without an accessible name the two would be equal, so the base class
        // answers instead. The nested call takes the Name branch above, so it goes no deeper.
        if (t == QAccessible::Description && key->accessibleDescription().isEmpty() &&
            text(QAccessible::Name) != caption)
            return caption;
        return QAccessibleWidget::text(t);
    }

    // Press is the only action listed, and doAction ignores other names, so the two must change
    // together.
    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        auto* key = static_cast<TVarnButton*>(widget());
        if (actionName == pressAction() && key->isEnabled())
            key->Click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A panel whose caption is spoken is a static text that tells its text; any other panel is
// a plain pane that only holds other controls.
class TBevelPanelAccessible final : public TReadOnlyAccessibleText {
public:
    // The Client role is only what the base constructor needs: role() answers afresh on each query
    // from CaptionSpoken. The false means that no text counts as selected.
    explicit TBevelPanelAccessible(TBevelPanel* panel)
        : TReadOnlyAccessibleText(panel, QAccessible::Client, false)
    {
    }

    QAccessible::Role role() const override
    {
        return Panel()->CaptionSpoken() ? QAccessible::StaticText : QAccessible::Pane;
    }

    // This gates interface_cast, so a plain pane offers no text interface from this class.
    bool HasText() const override { return Panel()->CaptionSpoken(); }

    using TReadOnlyAccessibleText::text;
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && Panel()->CaptionSpoken() &&
            Panel()->accessibleName().isEmpty())
            return Spoken();
        return QAccessibleWidget::text(t);
    }

private:
    const TBevelPanel* Panel() const { return static_cast<const TBevelPanel*>(widget()); }
    // Name and WholeText both come through here, so the spoken name and the text interface agree.
    QString Spoken() const { return SpokenText(Panel()->Caption()); }
    QString WholeText() const override { return Spoken(); }
};

// The effect label is read as its caption, the accelerator's marker left out.
class TExtLabelAccessible final : public QAccessibleWidget {
public:
    explicit TExtLabelAccessible(TExtLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const TExtLabel*>(widget());
        if (t != QAccessible::Name || !label->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        if (!label->ShowAccelChar())
            return label->Caption();
        QString name;
        const QString& caption = label->Caption();
        for (qsizetype i = 0; i < caption.size(); ++i) {
            // A marker is skipped and the character after it kept as it is: "&Save && exit"
            // becomes "Save & exit". The bound keeps a lone marker at the end as text and stops
            // the index from running past the caption.
            if (caption[i] == u'&' && i + 1 < caption.size())
                ++i;
            name += caption[i];
        }
        return name;
    }
};

QAccessibleInterface* ControlsFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name first, then with those of its base classes, so a
    // key is matched here before its base TBevelPanel.
    if (className == QLatin1StringView("TVarnButton"))
        return new TVarnButtonAccessible(static_cast<TVarnButton*>(object));
    if (className == QLatin1StringView("TBevelPanel"))
        return new TBevelPanelAccessible(static_cast<TBevelPanel*>(object));
    if (className == QLatin1StringView("TExtLabel"))
        return new TExtLabelAccessible(static_cast<TExtLabel*>(object));
    return nullptr;
}

} // namespace

void InstallControlsAccessibility()
{
    // The initializer of a local static runs once, so later calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(ControlsFactory);
        return true;
    }();
    (void)installed;
}

void* TReadOnlyAccessibleText::interface_cast(QAccessible::InterfaceType t)
{
    // The cast moves the pointer to the second base class's part of the object; a bare this would
    // lose that offset on its way through void*.
    if (t == QAccessible::TextInterface && HasText())
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void TReadOnlyAccessibleText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = allSelected && selectionIndex == 0 ? characterCount() : 0;
}

int TReadOnlyAccessibleText::selectionCount() const
{
    // An empty text has no selection, even where the whole text counts as selected.
    return allSelected && characterCount() > 0 ? 1 : 0;
}

int TReadOnlyAccessibleText::cursorPosition() const
{
    return allSelected ? characterCount() : 0;
}

QString TReadOnlyAccessibleText::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: 2 to 5 takes three characters, those at 2, 3 and 4.
    return WholeText().mid(startOffset, endOffset - startOffset);
}

int TReadOnlyAccessibleText::characterCount() const
{
    return static_cast<int>(WholeText().size());
}

// The whole text is one run without attributes, whatever offset is asked for.
QString TReadOnlyAccessibleText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QString SpokenText(const QString& caption)
{
    // Only blanks at the end go: " 12  " becomes " 12", and a caption of blanks alone becomes
    // empty.
    qsizetype end = caption.size();
    while (end > 0 && caption[end - 1] == u' ')
        --end;
    return caption.left(end);
}

void NotifyTextChanged(QWidget* control, const QString& before, const QString& after)
{
    // Setting the same text again stays silent, so tools aren't told of a change that didn't
    // happen.
    if (before == after)
        return;
    QAccessibleEvent nameChanged(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    // Position 0 with both full strings reports the change as a replacement of the whole text.
    QAccessibleTextUpdateEvent textChanged(control, 0, before, after);
    QAccessible::updateAccessibility(&textChanged);
}
