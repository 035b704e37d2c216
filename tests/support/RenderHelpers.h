// Helpers for checking what controls paint: rendering into images, reading pixels, and
// watching repaints of shown widgets.
#pragma once

#include <functional>
#include <vector>

#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>

#include "controls/ControlTypes.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"

// A bold font without antialiasing, so that every glyph pixel has exactly the text colour.
TFont CrispFont(TColor color = clBlack, int height = -19, TFontStyles style = fsBold,
                const char* name = "Arial");

// The widget painted into an image of its size prefilled with fill.
QImage Render(QWidget& widget, TColor fill = Gdi::Rgb(1, 2, 3));

// An image of width x height painted by paint through a canvas.
class TCanvas;
QImage Paint(int width, int height, TColor fill, const std::function<void(TCanvas&)>& paint);

TColor PixelAt(const QImage& image, int x, int y);
// The bounding box of the pixels of exactly colour (empty when there are none).
QRect BoundsOf(const QImage& image, TColor color);
int CountOf(const QImage& image, TColor color);
// The bounding box of the pixels that differ from background.
QRect BoundsOfAllBut(const QImage& image, TColor background);

// A framed face as it should look, in the test palette: rings counted from the edge of band,
// each raised (left and top light, right and bottom dark, the top-right and bottom-left
// corners dark), lowered (the other way round) or bvNone (in face); everything else in face.
QImage ExpectedFace(QSize size, QRect band, TColor face, const std::vector<TBevelCut>& rings);

// Where two images of one size differ, as "x,y: actual != expected" for the first few.
std::string Differences(const QImage& actual, const QImage& expected);

// Counts paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget);
    int Count() const { return count; }
    void Reset() { count = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count = 0;
};

// Shows window and waits until it can be painted on.
void ShowAndWait(QWidget& window);
// Delivers the pending repaints, so that a count of paints is complete.
void Settle();
