// The picture of the stay-on-top button: a pushpin, drawn for this program.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The four images of the button's glyph, in the order the button keeps them.
enum TPinState { psUp, psDisabled, psPressed, psDown };

// The image for state: 16 x 16 pixels in at most 16 colours, transparent around the pin. Up:
// the pin lying on its side with its needle to the left; disabled: empty; pressed and down:
// the pin seen head-on, pushed in.
QPixmap PinGlyph(TPinState state);

// The drawing of state at size 16, 32 or 64 pixels, in the same colours as the 16-pixel one.
QImage PinGlyphDrawing(TPinState state, int size);

// The picture of state at side x side device pixels, never smoothed: the 16-pixel drawing's
// pixels repeated at a whole multiple of 16, otherwise the smallest larger drawing (or the
// largest) scaled to side by nearest neighbour.
QImage PinPicture(TPinState state, int side);

// The images as one icon for a checkable button: off is up, on is down, disabled empty, each
// at every scale factor desktops offer (1, 1.25, 1.5, 1.75, 2, 2.5, 3 and 4).
QIcon PinGlyphIcon();

// The icon while the mouse holds the button: pushed in, whichever state it is in.
QIcon PinPressedIcon();
