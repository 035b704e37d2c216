// The plain panel: property setters and painting.
#include "app/BevelPanel.h"

#include "controls/VarnButton.h"

#include <algorithm>

#include <QPainter>

// Setters hand their values to Store, which asks for a repaint only when a field really changes.
// Painting then runs from paintEvent, which wraps the widget's painter in a TCanvas, to Paint,
// which draws the frame, the fill and the caption.
TBevelPanel::TBevelPanel(QWidget* parent) : QWidget(parent)
{
    resize(185, 41);
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background before a paint, so Paint has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBevelPanel::SetCaption(const QString& value)
{
    Store(caption, value);
}

void TBevelPanel::SetBevelWidth(int value)
{
    Store(bevelWidth, std::max(1, value));
}

void TBevelPanel::SetBorderWidth(int value)
{
    Store(borderWidth, std::max(0, value));
}

void TBevelPanel::SetFontColor(TColor value)
{
    // Changed on a copy: Store compares old and new, and an edit of the field itself would bring
    // no repaint.
    TFont changed = font;
    changed.Color = value;
    SetFont(changed);
}

void TBevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TCanvas canvas(painter);
    Paint(canvas);
}

void TBevelPanel::Paint(TCanvas& canvas)
{
    TRect r{0, 0, width(), height()};
    DrawPanelFrame(canvas, r, bevelOuter, bevelInner, bevelWidth, borderWidth, color);
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
    if (caption.isEmpty())
        return;
    canvas.Brush().SetStyle(bsClear);
    canvas.Font() = font;
    const int fh = canvas.TextHeight(QStringLiteral("W"));
    // Centred by hand on the height of a "W", whatever the caption: with r from 1 to 40 and a
    // height of 13, Top is 14 and Bottom 27.
    r.Top = (r.Top + r.Bottom - fh) / 2;
    r.Bottom = r.Top + fh;
    DrawText(canvas, CaptionPart(caption), r,
             DT_EXPANDTABS | DT_VCENTER | AlignmentFlag(alignment));
}
