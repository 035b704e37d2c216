// The picture of the stay-on-top button: a pushpin, drawn for this program.
#pragma once

#include <QIcon>
#include <QPixmap>

// The four images of the button's glyph, in the order the button keeps them.
enum TPinState { psUp, psDisabled, psPressed, psDown };

// The image for state: 16 x 16 pixels in at most 16 colours; olive (#808000) in the picture
// is transparent here. Up: the pin lying on its side with its needle to the left; disabled:
// empty; pressed and down: the pin seen head-on, pushed in.
QPixmap PinGlyph(TPinState state);

// The four images as one icon for a checkable button: off is up, on is down, disabled empty.
QIcon PinGlyphIcon();
