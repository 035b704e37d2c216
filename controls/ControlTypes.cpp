// Conversions between Qt's input events and the controls' own types.
#include "controls/ControlTypes.h"

#include <QMouseEvent>

#include "platform/qt/Canvas.h"

// Translates captions, alignments and Qt mouse events into the forms the controls draw and report
// with. The functions keep no state and work on their arguments alone.
QString CaptionPart(const QString& text)
{
    constexpr qsizetype maxLength = 255;
    // The limit counts UTF-16 units, not characters: a longer text with a surrogate pair at
    // indices 254 and 255 is cut to 254 units.
    if (text.size() <= maxLength)
        return text;
    // Never end on half a surrogate pair.
    return text.left(text[maxLength - 1].isHighSurrogate() ? maxLength - 1 : maxLength);
}

unsigned AlignmentFlag(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Gdi::dtRight;
    case taCenter:
        return Gdi::dtCenter;
    default:
        return Gdi::dtLeft;
    }
}

TShiftState ShiftStateOf(const QMouseEvent& event, bool doubleClick)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    // Qt gives the buttons still held after the event, so a release does not include the button
    // just let go.
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    if (doubleClick)
        shift |= ssDouble;
    return shift;
}

bool MouseButtonOf(Qt::MouseButton button, TMouseButton& result)
{
    switch (button) {
    case Qt::LeftButton:
        result = mbLeft;
        return true;
    case Qt::RightButton:
        result = mbRight;
        return true;
    case Qt::MiddleButton:
        result = mbMiddle;
        return true;
    default:
        // The result is left unassigned here, so callers must test the return value before they
        // use it.
        return false;
    }
}
