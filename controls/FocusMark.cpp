// The focus frame: placed on each focus change, painted as four 2-pixel bars.
#include "controls/FocusMark.h"

#include <QApplication>
#include <QPainter>

TFocusMark::TFocusMark(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FocusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setVisible(false);
    connect(qApp, &QApplication::focusChanged, this, &TFocusMark::Follow);
}

void TFocusMark::SetStandIn(const QWidget* control, const QRect& ring)
{
    standIn = control;
    standInRing = ring;
    Follow();
}

void TFocusMark::Follow()
{
    const QWidget* focus = window()->focusWidget();
    if (focus == nullptr || !focus->isVisible() || !parentWidget()->isAncestorOf(focus)) {
        setVisible(false);
        return;
    }
    if (focus == standIn) {
        // The area is the mark's own (a gap between controls): no need to come to the top.
        setGeometry(standInRing);
    } else {
        setGeometry(QRect(focus->mapTo(parentWidget(), QPoint(0, 0)), focus->size()));
        raise();
    }
    setVisible(true);
}

QColor TFocusMark::Colour()
{
    return QColor(0x00, 0x00, 0x90);
}

void TFocusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 2), Colour());
    painter.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), Colour());
    painter.fillRect(QRect(r.left(), r.top(), 2, r.height()), Colour());
    painter.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), Colour());
}
