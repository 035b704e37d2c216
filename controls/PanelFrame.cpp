// Bevel rings and the panel frame built from them.
#include "controls/PanelFrame.h"

// Builds a frame out of nested rings: the cut picks the two edge colours, DrawBevelFrame draws the
// rings and shrinks the rect, and DrawPanelFrame calls it for each layer, so every layer starts
// where the last one ended.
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
        // A rect of 0, 0, 10, 10 with width 2 has its rings' far edges at 9 and 8 and ends as 2,
        // 2, 8, 8.
        const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
        canvas.Pen().SetColor(topColor);
        canvas.Polyline({QPoint(l, b), QPoint(l, t), QPoint(r, t)});
        canvas.Pen().SetColor(bottomColor);
        // Drawn second, so the shared corners take bottomColor.
        canvas.Polyline({QPoint(r, t), QPoint(r, b), QPoint(l - 1, b)});
        Gdi::InflateRect(rect, -1, -1);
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
