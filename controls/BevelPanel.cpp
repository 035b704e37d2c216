// The plain panel: property setters, frame and caption painting.
#include "controls/BevelPanel.h"

#include "controls/ControlsAccessible.h"
#include "controls/PanelFrame.h"

#include <algorithm>

#include <QPainter>

// Keeps the panel's look in fields and draws it from them on each paint event. Setters store a
// value and request a repaint, mostly through Store; paintEvent then wraps the painter in a canvas
// and calls the virtual Paint, which draws the frame and then the face.
TBevelPanel::TBevelPanel(QWidget* parent) : TBevelPanel(parent, rrOnChange) {}

TBevelPanel::TBevelPanel(QWidget* parent, TRepaintRule rule) : QWidget(parent), repaintRule(rule)
{
    resize(185, 41);
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background before painting, so Paint has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallControlsAccessibility();
}

void TBevelPanel::SetCaption(const QString& value)
{
    if (caption == value)
        return;
    // The old text is saved before the assignment because the notification needs both.
    const QString before = caption;
    caption = value;
    update();
    if (captionSpoken)
        NotifyTextChanged(this, SpokenText(before), SpokenText(caption));
}

void TBevelPanel::SetBevelWidth(int value)
{
    // Clamping comes before Store compares, so setting 0 on a width of 1 counts as no change under
    // rrOnChange.
    Store(bevelWidth, std::max(1, value));
}

void TBevelPanel::SetBorderWidth(int value)
{
    Store(borderWidth, std::max(0, value));
}

void TBevelPanel::SetFontColor(TColor value)
{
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

void TBevelPanel::PaintFrame(TCanvas& canvas, TRect& rect) const
{
    DrawPanelFrame(canvas, rect, bevelOuter, bevelInner, bevelWidth, borderWidth, color);
}

void TBevelPanel::PaintFace(TCanvas& canvas, const TRect& area) const
{
    canvas.Brush().SetColor(color);
    canvas.FillRect(area);
    if (caption.isEmpty())
        return;
    canvas.Brush().SetStyle(bsClear);
    canvas.Font() = font;
    TRect line = CaptionLine(area, canvas.TextHeight(QStringLiteral("W")));
    Gdi::DrawFormattedText(canvas, CaptionPart(caption), line,
                           Gdi::dtExpandTabs | Gdi::dtVCenter | AlignmentFlag(alignment));
}

TRect TBevelPanel::CaptionLine(const TRect& area, int lineHeight) const
{
    TRect line = area;
    // For an area from 1 to 40 and a line height of 13, Top is (1 + 40 - 13) / 2 = 14 and Bottom
    // 27.
    line.Top = (area.Top + area.Bottom - lineHeight) / 2;
    line.Bottom = line.Top + lineHeight;
    return line;
}

void TBevelPanel::Paint(TCanvas& canvas)
{
    TRect r{0, 0, width(), height()};
    // PaintFrame shrinks r, so the face drawn next fills only what the frame leaves.
    PaintFrame(canvas, r);
    PaintFace(canvas, r);
}
