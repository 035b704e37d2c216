// Rendering and pixel helpers of the controls' tests.
#include "tests/support/RenderHelpers.h"

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QTest>

#include "platform/qt/Canvas.h"
#include "tests/support/TestPalette.h"

// Widgets or drawing callbacks are painted into RGB32 images prefilled with a given colour, and
// the other functions read those images back by exact colour comparison. Searches, counts and the
// difference report all go through PixelAt, so one shade of deviation counts as a mismatch.
// ExpectedFace builds a reference image from the same test palette colours for Differences to
// compare with a rendering. For shown widgets, a PaintCounter counts paint events, and Settle has
// to run before its count is read.
TFont CrispFont(TColor color, int height, TFontStyles style, const char* name)
{
    TFont font(QString::fromLatin1(name), height, style, color);
    font.Quality = TFontQuality::fqNonAntialiased;
    return font;
}

QImage Render(QWidget& widget, TColor fill)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(ToQColor(fill));
    widget.render(&image);
    return image;
}

QImage Paint(int width, int height, TColor fill, const std::function<void(TCanvas&)>& paint)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQColor(fill));
    QPainter painter(&image);
    TCanvas canvas(painter);
    paint(canvas);
    return image;
}

QImage ExpectedFace(QSize size, QRect band, TColor face, const std::vector<TBevelCut>& rings)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(face));
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const int fromLeft = x - band.left(), fromTop = y - band.top();
            const int fromRight = band.right() - x, fromBottom = band.bottom() - y;
            // The nearest edge decides the ring: in a 10 x 10 band, the pixel 2 from the left and
            // 5 from the top lies in ring 2.
            const int ring = std::min({fromLeft, fromTop, fromRight, fromBottom});
            if (ring >= static_cast<int>(rings.size()) ||
                rings[static_cast<size_t>(ring)] == bvNone)
                continue;
            const bool lowered = rings[static_cast<size_t>(ring)] == bvLowered;
            // The strict comparisons leave the top-right and bottom-left corners out of the upper
            // part. In ring 0 of a 10 x 10 band, (9,0) has fromRight 0 and so counts as lower:
            // dark when raised, light when lowered.
            const bool upper =
                (fromLeft == ring && fromBottom > ring) || (fromTop == ring && fromRight > ring);
            image.setPixelColor(x, y,
                                ToQColor(upper != lowered ? TestBtnHighlight : TestBtnShadow));
        }
    return image;
}

TColor PixelAt(const QImage& image, int x, int y)
{
    return FromQColor(image.pixelColor(x, y));
}

QRect BoundsOf(const QImage& image, TColor color)
{
    // A default QRect is null, and uniting a null rectangle with another yields the other, so the
    // origin is not drawn into the result.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) == color)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int CountOf(const QImage& image, TColor color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += PixelAt(image, x, y) == color;
    return count;
}

QRect BoundsOfAllBut(const QImage& image, TColor background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (PixelAt(image, x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

std::string Differences(const QImage& actual, const QImage& expected)
{
    // Must come first, since the loop reads expected at the coordinates of actual.
    if (actual.size() != expected.size())
        return "sizes differ";
    std::ostringstream out;
    int shown = 0, total = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const TColor a = PixelAt(actual, x, y), e = PixelAt(expected, x, y);
            if (a == e)
                continue;
            ++total;
            // Only the first eight pixels are listed, but total counts on. Identical images give
            // an empty string.
            if (shown++ < 8)
                out << x << "," << y << ": " << std::hex << a << " != " << e << std::dec << "; ";
        }
    if (total)
        out << total << " pixels differ";
    return out.str();
}

PaintCounter::PaintCounter(QWidget& widget)
{
    widget.installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event)
{
    // Returning false lets the event go on to the widget, which still paints normally.
    if (event->type() == QEvent::Paint)
        ++count;
    return false;
}

void ShowAndWait(QWidget& window)
{
    window.show();
    // On failure ASSERT_TRUE returns from this function only, so Settle is skipped and the caller
    // carries on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
}

void Settle()
{
    // A repaint is a posted update request; delivering the posted events paints at once.
    QCoreApplication::sendPostedEvents();
}
