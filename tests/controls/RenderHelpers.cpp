// Rendering and pixel helpers of the controls' tests.
#include "tests/controls/RenderHelpers.h"

#include <sstream>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QTest>

#include "platform/qt/Canvas.h"

TFont CrispFont(TColor color, int height, TFontStyles style, const char* name)
{
    TFont font(QString::fromLatin1(name), height, style, color);
    // Without antialiasing each glyph pixel has exactly the font's colour, which the pixel
    // comparisons and counts depend on.
    font.Quality = TFontQuality::fqNonAntialiased;
    return font;
}

QImage Render(QWidget& widget, TColor fill)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    // Wherever the widget paints nothing this colour remains, so gaps in its painting can be seen.
    // The widget need not be shown for this.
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

TColor PixelAt(const QImage& image, int x, int y)
{
    return FromQColor(image.pixelColor(x, y));
}

QRect BoundsOf(const QImage& image, TColor color)
{
    // Starts as a null rectangle. Uniting it with the first match gives that pixel's own
    // rectangle, and with no match it is returned null.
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
    // Checked first, because the loops read both images at the coordinates of the actual one.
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
            // Only the first eight differences are spelled out, while the total counts them all.
            // One red pixel at 3,4 where black was expected reads "3,4: ff != 0; 1 pixels differ".
            // Equal images give an empty string, which is what callers compare with.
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
    if (event->type() == QEvent::Paint)
        ++count;
    // Passing the event on lets the widget paint as usual; counting must not change what is
    // tested.
    return false;
}

void ShowAndWait(QWidget& window)
{
    window.show();
    // A failure here returns from this helper only, and the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Delivers paints still pending from the showing, so that a counter attached afterwards starts
    // clean.
    Settle();
}

void Settle()
{
    // A repaint is a posted update request; delivering the posted events paints at once.
    QCoreApplication::sendPostedEvents();
}
