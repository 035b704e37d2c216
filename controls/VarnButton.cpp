// The keypad key: property setters, mouse handling and painting.
#include "controls/VarnButton.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

TColor BevelTopColor(TBevelCut cut)
{
    return cut == bvLowered ? clBtnShadow : clBtnHighlight;
}

TColor BevelBottomColor(TBevelCut cut)
{
    return cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

void DrawBevelFrame(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width)
{
    // Inclusive right and bottom while the rings are drawn.
    rect.Right -= 1;
    rect.Bottom -= 1;
    for (int ring = 0; ring < width; ++ring) {
        const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
        canvas.Pen().SetColor(topColor);
        canvas.Polyline({QPoint(l, b), QPoint(l, t), QPoint(r, t)});
        canvas.Pen().SetColor(bottomColor);
        canvas.Polyline({QPoint(r, t), QPoint(r, b), QPoint(l - 1, b)});
        InflateRect(rect, -1, -1);
    }
    rect.Right += 1;
    rect.Bottom += 1;
}

void DrawPanelFrame(TCanvas& canvas, TRect& rect, TBevelCut outer, TBevelCut inner, int bevelWidth,
                    int borderWidth, TColor color)
{
    if (outer != bvNone)
        DrawBevelFrame(canvas, rect, BevelTopColor(outer), BevelBottomColor(outer), bevelWidth);
    DrawBevelFrame(canvas, rect, color, color, borderWidth);
    if (inner != bvNone)
        DrawBevelFrame(canvas, rect, BevelTopColor(inner), BevelBottomColor(inner), bevelWidth);
}

TVarnButton::TVarnButton(QWidget* parent) : QWidget(parent)
{
    resize(185, 41);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TVarnButton::SetCaption(const QString& value)
{
    if (caption == value)
        return;
    caption = value;
    update();
}

void TVarnButton::SetBevelWidth(int value)
{
    Store(bevelWidth, std::max(1, value));
}

void TVarnButton::SetBorderWidth(int value)
{
    Store(borderWidth, std::max(0, value));
}

void TVarnButton::mousePressEvent(QMouseEvent* event)
{
    Forward(*event, true, false);
}

// The second press of a double click is a press like any other.
void TVarnButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    Forward(*event, true, true);
}

void TVarnButton::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(*event, false, false);
}

void TVarnButton::Forward(const QMouseEvent& event, bool down, bool doubleClick)
{
    TMouseButton button;
    if (!MouseButtonOf(event.button(), button))
        return;
    const QPoint at = event.position().toPoint();
    if (down)
        MouseDown(button, ShiftStateOf(event, doubleClick), at.x(), at.y());
    else
        MouseUp(button, ShiftStateOf(event), at.x(), at.y());
}

// Moves are taken and dropped: they neither raise an event nor reach the parent.
void TVarnButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void TVarnButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
    if (canClick && button == mbLeft) {
        SetBevelOuter(bvLowered);
        Store(pressed, true);
    }
}

void TVarnButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
    if (canClick && button == mbLeft) {
        SetBevelOuter(bvRaised);
        Store(pressed, false);
        if (OnPress)
            OnPress(this);
    }
}

void TVarnButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TCanvas canvas(painter);
    Paint(canvas);
}

// One row of corner texts, at the top or the bottom edge; returns the height it takes.
int TVarnButton::PaintCornerRow(TCanvas& canvas, const Corner& first, const Corner& second,
                                bool top)
{
    const int w = width();
    const int h = height();
    auto put = [&](const Corner& corner, int left, int right, QSize size) {
        const int y = top ? 0 : h - size.height();
        canvas.Brush().SetColor(corner.color);
        canvas.FillRect(TRect{left, y, right, y + size.height()});
        canvas.TextOut(left, y, corner.text);
    };
    auto measure = [&](const Corner& corner) {
        canvas.Font() = corner.font;
        return canvas.TextExtent(corner.text);
    };
    const bool hasFirst = !first.text.isEmpty();
    const bool hasSecond = !second.text.isEmpty();
    if (hasFirst && hasSecond) {
        const QSize firstSize = measure(first);
        put(first, 0, firstSize.width(), firstSize);
        const QSize secondSize = measure(second);
        put(second, w - secondSize.width(), w, secondSize);
        return std::max(firstSize.height(), secondSize.height());
    }
    if (hasFirst || hasSecond) {
        const Corner& corner = hasFirst ? first : second;
        const QSize size = measure(corner);
        put(corner, (w - size.width()) / 2, (w + size.width()) / 2, size);
        return size.height();
    }
    return 0;
}

void TVarnButton::Paint(TCanvas& canvas)
{
    TRect r{0, 0, width(), height()};
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);

    r.Top += PaintCornerRow(canvas, corners[Top1], corners[Top2], true);
    r.Bottom -= PaintCornerRow(canvas, corners[Bottom1], corners[Bottom2], false);

    DrawPanelFrame(canvas, r, bevelOuter, bevelInner, bevelWidth, borderWidth, color);
    DrawBevelFrame(canvas, r, color, color, textDist);

    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
    canvas.Brush().SetStyle(bsClear);
    canvas.Font() = font;
    const int fh = canvas.TextHeight(QStringLiteral("W"));
    if (vAlignment == vaCenter)
        r.Top = (r.Top + r.Bottom - fh) / 2;
    else if (vAlignment == vaBottom)
        r.Top = r.Bottom - fh;
    if (pressed) {
        const int d = std::min(bevelWidth, 2);
        r.Top += d;
        r.Left += 2 * d;
    }
    r.Bottom = r.Top + fh;
    DrawText(canvas, CaptionPart(caption), r,
             DT_EXPANDTABS | DT_VCENTER | AlignmentFlag(alignment));
}
