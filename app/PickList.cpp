// The drop-down lists. Giving a combo box its own style or item delegate makes it build its
// whole drop-down part (a frame, a list view, scrollers) at once, and so does a new font: a
// cost at every start for something the user may never open (bench/startup measures it). So
// that waits for the first drop-down; the closed control draws the same either way.
#include "app/PickList.h"

#include <QAbstractItemView>
#include <QEvent>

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

} // namespace

QStyle* CreatePlainListStyle()
{
    return new TPlainListStyle;
}

TPickList::TPickList(QStyle* ListStyle, QWidget* parent) : QComboBox(parent), listStyle(ListStyle)
{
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

QSize TPickList::sizeHint() const
{
    measured = true;
    return QComboBox::sizeHint();
}

void TPickList::changeEvent(QEvent* event)
{
    // QComboBox hands a new font on to its drop-down part, which it builds for that, and
    // forgets the size measured in the old one. Before the first drop-down there is no part
    // to hand it on to: the part takes the control's font when it is built. Unmeasured, the
    // control only has to be drawn again.
    if (event->type() == QEvent::FontChange && !prepared && !measured) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}
