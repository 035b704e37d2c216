// The canvas over QPainter and the formatted text output with its line layout.
#include "platform/qt/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QPainter>

// Draws fills, one-pixel lines and text on a QPainter, and only measures where there is none.
// Formatted text is first split into paragraphs with its "&" prefixes resolved, then broken to the
// width if asked, and only then placed and drawn line by line. Measuring and drawing share one set
// of font metrics and one tab stop rule, so the widths found in layout are those used for
// alignment, background and underlines. The Qt font behind them is cached and rebuilt once the
// canvas's font differs.
void Gdi::InflateRect(TRect& rect, int dx, int dy)
{
    rect.Left -= dx;
    rect.Top -= dy;
    rect.Right += dx;
    rect.Bottom += dy;
}

void TCanvas::FillRect(const TRect& rect)
{
    if (!painter || brush.Style() == bsClear || rect.IsEmpty())
        return;
    painter->fillRect(rect.ToQRect(), ToQColor(brush.Color()));
}

void TCanvas::MoveTo(int x, int y)
{
    penPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    Segment(penPos, QPoint(x, y));
    // The pen moves on even where Segment paints nothing, so the next line still starts at the
    // right point.
    penPos = QPoint(x, y);
}

void TCanvas::Polyline(std::initializer_list<QPoint> points)
{
    // Each segment leaves out its end point, which the next one paints as its start; only the last
    // point of the list stays unpainted. The pen position of MoveTo and LineTo is neither used nor
    // changed.
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        if (previous)
            Segment(*previous, point);
        previous = &point;
    }
}

// Plots pixel by pixel rather than through QPainter's line drawing, whose end points and
// diagonal steps differ from what the bevels were designed against.
void TCanvas::Segment(QPoint from, QPoint to)
{
    if (!painter || from == to)
        return;
    const QColor color = ToQColor(pen.Color());
    if (from.y() == to.y()) {
        // The start is painted and the end is not, in either direction: from x = 2 to 5 fills 2 to
        // 4, from 5 to 2 fills 3 to 5.
        const int first = from.x() < to.x() ? from.x() : to.x() + 1;
        const int last = from.x() < to.x() ? to.x() - 1 : from.x();
        painter->fillRect(QRect(first, from.y(), last - first + 1, 1), color);
        return;
    }
    if (from.x() == to.x()) {
        const int first = from.y() < to.y() ? from.y() : to.y() + 1;
        const int last = from.y() < to.y() ? to.y() - 1 : from.y();
        painter->fillRect(QRect(from.x(), first, 1, last - first + 1), color);
        return;
    }
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    // Integer error stepping, with dy kept negative. From (0, 0) to (4, 2) the error starts at 2
    // and the pixels are (0, 0), (1, 1), (2, 1) and (3, 2); the loop ends on reaching the end
    // point, before painting it.
    int error = dx + dy;
    while (x != to.x() || y != to.y()) {
        painter->fillRect(QRect(x, y, 1, 1), color);
        // Both tests below need the error as it was before this step; taking it again after the x
        // step would change which steps go diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

const QFont& TCanvas::QtFont() const
{
    // Font() hands out a modifiable reference, so a change goes unannounced and is found here by
    // comparison. The flag is needed for the first call, when a default font would equal the
    // default key although nothing has been converted yet.
    if (!cacheValid || !(cachedFor == font)) {
        cached = ToQFont(font);
        cachedFor = font;
        cacheValid = true;
    }
    return cached;
}

QSize TCanvas::TextExtent(const QString& text) const
{
    // The height comes from the font alone, so an empty text has width 0 but the full line height.
    const QFontMetrics metrics = Metrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void TCanvas::TextOutAt(int x, int y, const QString& text)
{
    if (!painter)
        return;
    const QFontMetrics metrics = Metrics();
    if (brush.Style() == bsSolid)
        painter->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
                          ToQColor(brush.Color()));
    // The painter keeps this font and pen afterwards; unlike DrawFormattedText, nothing is saved
    // and restored here. The text is placed by its baseline, hence the ascent added to y.
    painter->setFont(QtFont());
    painter->setPen(ToQColor(font.Color));
    painter->drawText(QPoint(x, y + metrics.ascent()), text);
}

namespace {

// One line of output: its characters with the "&" prefixes resolved, which of them are
// underlined, and its width.
struct Line {
    QString text;
    std::vector<bool> underlined;
    // Filled in by Lay or Break; lines fresh from Paragraphs still have 0.
    int width = 0;
};

int FloorHalf(int value)
{
    // Rounds down for negative values too, where plain division would round towards zero: 7 gives
    // 3, and -3 gives -2 rather than -1. Text larger than its rectangle is thus centred by the
    // same rule as smaller text.
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// Holds the metrics by reference, so they must outlive the layout.
class TextLayout {
public:
    TextLayout(const QFontMetrics& fontMetrics, unsigned flags)
        : metrics(fontMetrics), format(flags),
          // Asked only when tabs expand: the average width is one more lookup in the font.
          tabWidth(flags & Gdi::dtExpandTabs ? 8 * fontMetrics.averageCharWidth() : 0)
    {
    }

    std::vector<Line> Lay(const QString& text, int width) const
    {
        std::vector<Line> lines;
        for (Line& paragraph : Paragraphs(text)) {
            // dtSingleLine wins over dtWordBreak. Empty text has no paragraphs and so yields no
            // lines and a height of 0.
            if ((format & Gdi::dtWordBreak) && !(format & Gdi::dtSingleLine)) {
                Break(paragraph, width, lines);
            } else {
                paragraph.width = Width(paragraph.text);
                lines.push_back(std::move(paragraph));
            }
        }
        return lines;
    }

    // Width of a piece of one line, tab stops counted from the line's start.
    int Width(const QString& text) const
    {
        int x = 0;
        qsizetype start = 0;
        // The loop runs one past the last character so that the run after the last tab is measured
        // as well.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != u'\t')
                continue;
            x += metrics.horizontalAdvance(text.mid(start, i - start));
            if (i < text.size())
                x = NextTabStop(x);
            start = i + 1;
        }
        return x;
    }

    // Where a tab at x continues; without tab expansion a tab takes no room.
    int NextTabStop(int x) const
    {
        if (!(format & Gdi::dtExpandTabs) || tabWidth <= 0)
            return x;
        // Moves to the next stop strictly beyond x: with stops every 48 pixels, 50 goes to 96, and
        // so does 48 itself.
        return (x / tabWidth + 1) * tabWidth;
    }

private:
    // Splits at line breaks and resolves "&" prefixes. A break at the very end opens no
    // further line.
    std::vector<Line> Paragraphs(const QString& text) const
    {
        std::vector<Line> result;
        Line current;
        // Tells whether anything has followed the last break: "a\n" gives one line, while "a\n\nb"
        // gives three, the middle one empty.
        bool open = false;
        const bool prefixes = !(format & Gdi::dtNoPrefix);
        for (qsizetype i = 0; i < text.size(); ++i) {
            QChar c = text[i];
            if (c == u'\r' || c == u'\n') {
                // In single-line mode the break characters are dropped without a space in their
                // place, so "a\nb" becomes "ab".
                if (format & Gdi::dtSingleLine)
                    continue;
                if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                    ++i;
                result.push_back(std::move(current));
                current = Line();
                open = false;
                continue;
            }
            open = true;
            bool underline = false;
            if (prefixes && c == u'&') {
                // A lone "&" at the end of the text or before a line break vanishes; in the latter
                // case the break itself is handled by the next pass.
                if (i + 1 == text.size())
                    break;
                c = text[i + 1];
                if (c == u'\r' || c == u'\n')
                    continue;
                ++i;
                underline = c != u'&';
            }
            current.text += c;
            // One flag for each UTF-16 unit of the text; Break and DrawLine index both alike. Of a
            // surrogate pair only the first half is flagged.
            current.underlined.push_back(underline);
        }
        if (open)
            result.push_back(std::move(current));
        return result;
    }

    // Breaks at spaces so that each line fits width; a word wider than width gets a line of
    // its own. The spaces at a break belong to no line.
    void Break(const Line& paragraph, int width, std::vector<Line>& lines) const
    {
        const QString& t = paragraph.text;
        const qsizetype n = t.size();
        qsizetype start = 0;
        // The body runs at least once, so an empty paragraph still takes up a line.
        do {
            qsizetype end = start;
            bool anyWord = false;
            for (qsizetype scan = start;;) {
                qsizetype j = scan;
                while (j < n && t[j] == u' ')
                    ++j;
                if (j == n) {
                    // Only a paragraph made of nothing but spaces gets here without a word, and it
                    // keeps them all. Spaces after the last word are left out of the line.
                    if (!anyWord)
                        end = n;
                    break;
                }
                while (j < n && t[j] != u' ')
                    ++j;
                // The first word is taken without measuring, which guarantees progress however
                // small the width. Later ones are measured from the line's start, because tab
                // stops depend on it. If five characters fit, "aa bb cc" becomes "aa bb" and "cc".
                if (anyWord && Width(t.mid(start, j - start)) > width)
                    break;
                end = j;
                anyWord = true;
                scan = j;
            }
            Line line;
            line.text = t.mid(start, end - start);
            line.underlined.assign(paragraph.underlined.begin() + start,
                                   paragraph.underlined.begin() + end);
            line.width = Width(line.text);
            lines.push_back(std::move(line));
            start = end;
            while (start < n && t[start] == u' ')
                ++start;
        } while (start < n);
    }

    const QFontMetrics& metrics;
    unsigned format;
    int tabWidth;
};

void DrawLine(QPainter& painter, const TextLayout& layout, const QFontMetrics& metrics,
              const Line& line, int x, int y, const QColor& color)
{
    const int baseline = y + metrics.ascent();
    int offset = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.text.size(); ++i) {
        if (i < line.text.size() && line.text[i] != u'\t')
            continue;
        const QString run = line.text.mid(start, i - start);
        if (!run.isEmpty())
            painter.drawText(QPoint(x + offset, baseline), run);
        // Only a tab needs to know where the run ended; measuring the last run would shape
        // its text a second time.
        if (i < line.text.size())
            offset = layout.NextTabStop(offset + metrics.horizontalAdvance(run));
        start = i + 1;
    }
    // At least one pixel below the baseline and one pixel thick, even where the font reports less.
    const int underlineTop = baseline + std::max(1, metrics.underlinePos());
    const int thickness = std::max(1, metrics.lineWidth());
    for (qsizetype k = 0; k < line.text.size(); ++k) {
        if (!line.underlined[static_cast<size_t>(k)])
            continue;
        const qsizetype length = line.text[k].isHighSurrogate() ? 2 : 1;
        // Both edges are measured from the line's start, so the underline stays under its
        // character after tabs too.
        const int left = layout.Width(line.text.left(k));
        const int right = layout.Width(line.text.left(k + length));
        painter.fillRect(QRect(x + left, underlineTop, right - left, thickness), color);
    }
}

} // namespace

int Gdi::DrawFormattedText(TCanvas& canvas, const QString& text, TRect& rect, unsigned format)
{
    const QFontMetrics metrics = canvas.Metrics();
    const TextLayout layout(metrics, format);
    const std::vector<Line> lines = layout.Lay(text, rect.Width());
    const int lineHeight = metrics.height();
    const int height = static_cast<int>(lines.size()) * lineHeight;

    if (format & Gdi::dtCalcRect) {
        int width = 0;
        for (const Line& line : lines)
            width = std::max(width, line.width);
        // With dtWordBreak the incoming width has already set the breaks; the rectangle then takes
        // the width of the widest line, which may be smaller, or larger if a single word did not
        // fit.
        rect.Right = rect.Left + width;
        rect.Bottom = rect.Top + height;
        return height;
    }

    QPainter* painter = canvas.Painter();
    const bool clip = !(format & Gdi::dtNoClip);
    if (!painter || (clip && rect.IsEmpty()))
        return height;

    // Clip, font and pen are put back by the restore at the end; a return added between the two
    // would leave them changed for the caller. Intersecting keeps a clip the caller has already
    // set.
    painter->save();
    if (clip)
        painter->setClipRect(rect.ToQRect(), Qt::IntersectClip);
    painter->setFont(canvas.QtFont());
    const QColor textColor = ToQColor(canvas.Font().Color);
    painter->setPen(textColor);
    const bool opaque = canvas.Brush().Style() == bsSolid;
    const QColor background = ToQColor(canvas.Brush().Color());

    int y = rect.Top;
    // Several lines start at the top whatever the vertical flags say. If both are given, dtVCenter
    // wins over dtBottom.
    if (format & Gdi::dtSingleLine) {
        if (format & Gdi::dtVCenter)
            y = rect.Top + FloorHalf(rect.Height() - lineHeight);
        else if (format & Gdi::dtBottom)
            y = rect.Bottom - lineHeight;
    }
    for (const Line& line : lines) {
        // y only grows, so all further lines would lie below the clip as well.
        if (clip && y >= rect.Bottom)
            break;
        int x = rect.Left;
        if (format & Gdi::dtCenter)
            x = rect.Left + FloorHalf(rect.Width() - line.width);
        else if (format & Gdi::dtRight)
            x = rect.Right - line.width;
        if (opaque)
            painter->fillRect(QRect(x, y, line.width, lineHeight), background);
        DrawLine(*painter, layout, metrics, line, x, y, textColor);
        y += lineHeight;
    }
    painter->restore();
    return height;
}
