// The keypad key: property setters, mouse handling and painting.
#include "controls/VarnButton.h"

#include "controls/PanelFrame.h"

#include <algorithm>

#include <QMouseEvent>

// Turns mouse events into key presses and paints the key. Press, double click and release go
// through Forward to MouseDown and MouseUp, which call the handlers and, while canClick holds,
// switch the bevel and the pressed flag for the left button; OnPress fires on release. Click
// drives the same pair from code. Paint works from the outside in, and CaptionLine shifts the
// caption while the key is pressed.
TVarnButton::TVarnButton(QWidget* parent) : TBevelPanel(parent, rrOnEverySet) {}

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
    // A button without a counterpart in TMouseButton is dropped here, before the unset variable
    // could be read.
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
    // Runs for any mapped button and whatever canClick says; since canClick is tested afterwards,
    // a handler can still change it for this press.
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
        // Comes last, so the handler finds the key already raised. The release position is not
        // tested.
        if (OnPress)
            OnPress(this);
    }
}

void TVarnButton::Click()
{
    const int x = width() / 2;
    const int y = height() / 2;
    MouseDown(mbLeft, ssLeft, x, y);
    // The shift state is empty because the left button is no longer held at release.
    MouseUp(mbLeft, 0, x, y);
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
        canvas.TextOutAt(left, y, corner.text);
    };
    auto measure = [&](const Corner& corner) {
        // Leaves the corner's font set on the canvas, and put draws with it. Each corner must
        // therefore be measured right before it is drawn.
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
        // A text alone in its row is centred: 20 wide on a key of 60, it runs from 20 to 40.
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
    canvas.Brush().SetColor(Color());
    canvas.FillRect(r);

    // The corner rows take their height from r first, so the frame is drawn between them.
    r.Top += PaintCornerRow(canvas, corners[Top1], corners[Top2], true);
    r.Bottom -= PaintCornerRow(canvas, corners[Bottom1], corners[Bottom2], false);

    PaintFrame(canvas, r);
    // Rings in the key's own colour are invisible; they serve to shrink r by textDist on each side
    // before the face is painted.
    DrawBevelFrame(canvas, r, Color(), Color(), textDist);
    PaintFace(canvas, r);
}

TRect TVarnButton::CaptionLine(const TRect& area, int lineHeight) const
{
    TRect line = area;
    if (vAlignment == vaCenter)
        line.Top = (area.Top + area.Bottom - lineHeight) / 2;
    else if (vAlignment == vaBottom)
        line.Top = area.Bottom - lineHeight;
    if (pressed) {
        // A bevel width of 3 gives d = 2, so the caption moves 2 down and 4 to the right.
        const int d = std::min(BevelWidth(), 2);
        line.Top += d;
        line.Left += 2 * d;
    }
    // Set after the shift, so the line keeps its height.
    line.Bottom = line.Top + lineHeight;
    return line;
}
