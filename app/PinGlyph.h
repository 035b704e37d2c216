// The picture of the stay-on-top button: a pushpin, drawn for this program.
#pragma once

#include <QIcon>

// The button's icon: off the pin lying on its side with its needle to the left, on the pin
// seen head-on, pushed in; disabled empty. Each at every scale factor desktops offer (1, 1.25,
// 1.5, 1.75, 2, 2.5, 3 and 4), never smoothed: the 16-pixel drawing's pixels repeated at a
// whole multiple of 16, otherwise the smallest larger drawing (app/pictures/) scaled by
// nearest neighbour.
QIcon PinGlyphIcon();

// The icon while the mouse holds the button: pushed in, whichever state it is in.
QIcon PinPressedIcon();
