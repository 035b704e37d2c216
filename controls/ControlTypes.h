// Types shared by the program's controls and windows: alignment, bevels, mouse buttons,
// shift states, and the event signatures the windows bind their handlers to.
#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <Qt>

class QObject;
class QMouseEvent;

enum TAlignment : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

enum TBevelCut : std::uint8_t { bvNone = 0, bvLowered = 1, bvRaised = 2 };

enum TMouseButton : std::uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Keys held and mouse buttons down when an event happened; ssDouble marks the press of a
// double click.
enum TShiftStateFlag : std::uint16_t {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
using TShiftState = std::uint16_t;

// Events are plain callables, called only when assigned, with the control as the sender.
using TNotifyEvent = std::function<void(QObject* Sender)>;
using TMouseEvent =
    std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Captions are drawn and measured with no more than their first 255 characters.
QString CaptionPart(const QString& text);

// The text-format alignment flag that lays text out as alignment says.
unsigned AlignmentFlag(TAlignment alignment);

// The shift state of a Qt mouse event, with ssDouble added when asked for.
TShiftState ShiftStateOf(const QMouseEvent& event, bool doubleClick = false);

// The button of a Qt mouse event; false for buttons the program does not know.
bool MouseButtonOf(Qt::MouseButton button, TMouseButton& result);
