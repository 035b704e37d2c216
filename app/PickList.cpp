// The drop-down lists. Giving a combo box its own style or item delegate makes it build its
// whole drop-down part (a frame, a list view, scrollers) at once, and so does a new font: a
// cost at every start for something the user may never open (bench/startup measures it). So
// that waits for the first drop-down; the closed control draws the same either way. Nor do
// assistive tools make it: the closed list is told to them by its item alone.
#include "app/PickList.h"

#include "controls/ControlsAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace {

// Rows of a dropped-down unit list are as high as the design made them, so that 15 rows
// show at a time.
class TFixedRowDelegate final : public QStyledItemDelegate {
public:
    TFixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), rowHeight(height)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
    }

private:
    int rowHeight;
};

// Said here rather than in a style sheet, which draws the same but costs the start and the
// process's memory more.
class TPlainListStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A combo box whose name and text are its item, all of the text selected. A screen reader
// says the item as the list gets the focus (after its label), and a new item when it shows
// up selected in the focused control; a new name of a combo box it does not say. The
// dropped-down part is a window of its own, which tools follow by its focus.
class TPickListAccessible final : public TReadOnlyAccessibleText {
public:
    explicit TPickListAccessible(TPickList* list)
        : TReadOnlyAccessibleText(list, QAccessible::ComboBox, true)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.hasPopup = true;
        s.expanded = List()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.readOnly = true;
        return s;
    }

    using TReadOnlyAccessibleText::text;
    QString text(QAccessible::Text t) const override
    {
        if ((t == QAccessible::Name && List()->accessibleName().isEmpty()) ||
            t == QAccessible::Value)
            return Item();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction())
            List()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TPickList* List() const { return static_cast<TPickList*>(widget()); }
    QString Item() const { return List()->currentText(); }
    QString WholeText() const override { return Item(); }
};

QAccessibleInterface* PickListFactory(const QString& className, QObject* object)
{
    if (className == QLatin1StringView("TPickList"))
        return new TPickListAccessible(static_cast<TPickList*>(object));
    return nullptr;
}

} // namespace

QStyle* CreatePlainListStyle()
{
    return new TPlainListStyle;
}

TPickList::TPickList(QStyle* ListStyle, QWidget* parent) : QComboBox(parent), listStyle(ListStyle)
{
    static const bool installed = [] {
        QAccessible::installFactory(PickListFactory);
        return true;
    }();
    (void)installed;
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        QAccessibleTextInsertEvent changed(this, 0, currentText());
        QAccessible::updateAccessibility(&changed);
    });
}

void TPickList::hidePopup()
{
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen)
        emit Closed();
}

void TPickList::keyPressEvent(QKeyEvent* event)
{
    browsing = true;
    QComboBox::keyPressEvent(event);
    browsing = false;
}

void TPickList::wheelEvent(QWheelEvent* event)
{
    browsing = true;
    QComboBox::wheelEvent(event);
    browsing = false;
}

void TPickList::PrepareList()
{
    if (prepared)
        return;
    prepared = true;
    setStyle(listStyle);
    setItemDelegate(new TFixedRowDelegate(13, this));
    // The drop-down part may be older than its style: a click on the control, a letter typed
    // into it or a screen reader asks for it before it drops down, and it is then built for
    // the window's style, which scrolls a list laid over its control with arrows alone. Those
    // arrows do not show under this style; without its scroll bar, the rows below the
    // fifteenth could not be reached.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TPickList::showPopup()
{
    PrepareList();
    QComboBox::showPopup();
}
