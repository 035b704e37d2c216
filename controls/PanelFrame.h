// The frame of a panel and of a keypad key: nested one-pixel bevel rings in the classic
// light-above, dark-below manner, drawn from the outside in.
#pragma once

#include "controls/ControlTypes.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Colors.h"

// Draws width nested one-pixel rings just inside rect, each with its left and top edges in
// topColor and its right and bottom edges in bottomColor (the top-right and bottom-left
// corners go to bottomColor), and shrinks rect by width on every side. Nothing for width <= 0.
void DrawBevelFrame(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// A panel's frame from the outside in: the outer bevel (none for bvNone), a border of
// borderWidth rings in the panel's colour, the inner bevel; rect shrinks by all of them.
void DrawPanelFrame(TCanvas& canvas, TRect& rect, TBevelCut outer, TBevelCut inner, int bevelWidth,
                    int borderWidth, TColor color);

// The colours of a bevel's left/top and right/bottom edges: a lowered bevel is dark above and
// left, any other light.
TColor BevelTopColor(TBevelCut cut);
TColor BevelBottomColor(TBevelCut cut);
