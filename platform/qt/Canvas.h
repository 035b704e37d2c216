// A drawing surface in the manner the controls were designed for: a current font, brush and
// pen over a QPainter, pixel-exact rectangle fills and one-pixel lines, and formatted text
// output with the classic text-format flags. Without a painter it only measures.
#pragma once

#include <initializer_list>

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"

class QPainter;

// Left and top inclusive, right and bottom exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    bool operator==(const TRect&) const = default;
};

namespace Gdi {
// Moves every edge outwards by dx and dy (inwards when negative).
void InflateRect(TRect& rect, int dx, int dy);
} // namespace Gdi

enum TBrushStyle { bsSolid, bsClear };

class TBrush {
public:
    TColor Color() const { return color; }
    // Choosing a colour makes the brush solid again.
    void SetColor(TColor value)
    {
        color = value;
        style = bsSolid;
    }
    TBrushStyle Style() const { return style; }
    void SetStyle(TBrushStyle value) { style = value; }

private:
    TColor color = clWhite;
    TBrushStyle style = bsSolid;
};

// Lines are always one pixel wide; that is all the controls draw.
class TPen {
public:
    TColor Color() const { return color; }
    void SetColor(TColor value) { color = value; }

private:
    TColor color = clBlack;
};

namespace Gdi {
// The text-format flags of DrawFormattedText, with the classic values of the system's
// formatted-text call, whose headers define the classic names as macros.
inline constexpr unsigned dtTop = 0x0;
inline constexpr unsigned dtLeft = 0x0;
inline constexpr unsigned dtCenter = 0x1;
inline constexpr unsigned dtRight = 0x2;
inline constexpr unsigned dtVCenter = 0x4;    // only with dtSingleLine
inline constexpr unsigned dtBottom = 0x8;     // only with dtSingleLine
inline constexpr unsigned dtWordBreak = 0x10; // break between words to fit the width
inline constexpr unsigned dtSingleLine = 0x20;
inline constexpr unsigned dtExpandTabs = 0x40; // tab stops every 8 average character widths
inline constexpr unsigned dtNoClip = 0x100;
inline constexpr unsigned dtCalcRect = 0x400; // measure only: set right and bottom
inline constexpr unsigned dtNoPrefix = 0x800; // "&" is an ordinary character
} // namespace Gdi

class TCanvas {
public:
    // A canvas that can only measure, as on a screen device context.
    TCanvas() = default;
    // Draws with painter, which must outlive the canvas.
    explicit TCanvas(QPainter& target) : painter(&target) {}

    TFont& Font() { return font; }
    const TFont& Font() const { return font; }
    TBrush& Brush() { return brush; }
    TPen& Pen() { return pen; }
    QPainter* Painter() const { return painter; }

    // Fills with the brush; a clear brush or an empty rectangle paints nothing.
    void FillRect(const TRect& rect);

    // One-pixel lines in the pen colour, each without its end point.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(std::initializer_list<QPoint> points);

    QSize TextExtent(const QString& text) const;
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    // The height of a line does not depend on its characters: measured without shaping them,
    // which would load glyphs that the text may never draw.
    int TextHeight(const QString&) const { return Metrics().height(); }

    // Text with its cell's top-left corner at (x, y), in the font colour; a solid brush
    // fills the cell behind it.
    void TextOutAt(int x, int y, const QString& text);

    const QFont& QtFont() const;
    QFontMetrics Metrics() const { return QFontMetrics(QtFont()); }

private:
    void Segment(QPoint from, QPoint to);

    QPainter* painter = nullptr;
    TFont font;
    TBrush brush;
    TPen pen;
    QPoint penPos;
    mutable TFont cachedFor;
    mutable QFont cached;
    mutable bool cacheValid = false;
};

namespace Gdi {
// Lays text out in rect with the flags above, in the canvas's font and font colour; a solid
// brush fills the cells of the lines. Line breaks (CR, LF, CR LF) start new lines unless
// dtSingleLine; without dtNoPrefix "&" underlines the next character and "&&" is one "&".
// Text is clipped to rect unless dtNoClip. With dtCalcRect nothing is drawn and rect's
// right and bottom become the extent of the laid-out text. Returns the height of the text.
int DrawFormattedText(TCanvas& canvas, const QString& text, TRect& rect, unsigned format);
} // namespace Gdi
