// The pushpin glyph, drawn as XPM text: each character of a row is one pixel.
#include "app/PinGlyph.h"

#include "app/XpmImage.h"

namespace {

// clang-format off
// Up: the pin lying on its side, needle to the left.
const char* const PinUpXpm[] = {
    "16 16 7 1",
    ". c #808000",
    "# c #000000",
    "r c #FF0000",
    "m c #800000",
    "w c #FFFFFF",
    "s c #C0C0C0",
    "g c #808080",
    "................",
    "....#...........",
    "...#w#..........",
    "...#r#.....####.",
    "...#r#....#wwrr#",
    "...#r######rrrm#",
    "...#r#wwwwwrrrm#",
    "ss##r#rrrrrrrrm#",
    "ggg#r#rrrrrrrmm#",
    "...#r#mmmmmrrmm#",
    "...#m######rmmm#",
    "...#m#....#mmmm#",
    "...#m#.....####.",
    "...#m#..........",
    "....#...........",
    "................",
};

// Disabled: nothing.
const char* const PinEmptyXpm[] = {
    "16 16 1 1",
    ". c #808000",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
};

// Pressed and down: the pin seen from above, pushed in up to its plate.
const char* const PinDownXpm[] = {
    "16 16 6 1",
    ". c #808000",
    "# c #000000",
    "r c #FF0000",
    "m c #800000",
    "w c #FFFFFF",
    "g c #808080",
    "................",
    ".....######.....",
    "....#rrrrrr#....",
    "...#rrrrrrrr#...",
    "..#rrr####rmm#..",
    ".#rrrwwrrr#mmm#.",
    ".#rr#wrrrrr#mm#g",
    ".#rr#rrrrrm#mm#g",
    ".#rr#rrrrmm#mm#g",
    ".#rr#rrrmmm#mm#g",
    ".#rrr#rmmm#mmm#g",
    "..#rmm####mmm#gg",
    "...#mmmmmmmm#gg.",
    "....#mmmmmm#gg..",
    ".....######gg...",
    "......gggggg....",
};
// clang-format on

const QRgb TransparentOlive = qRgb(0x80, 0x80, 0x00);

// Each picture decoded once: the button's icon alone asks for many images.
const QImage& PinImage(TPinState state)
{
    static const QImage up = XpmImage(PinUpXpm, TransparentOlive);
    static const QImage empty = XpmImage(PinEmptyXpm, TransparentOlive);
    static const QImage down = XpmImage(PinDownXpm, TransparentOlive);
    if (state == psDisabled)
        return empty;
    if (state == psPressed || state == psDown)
        return down;
    return up;
}

} // namespace

QPixmap PinGlyph(TPinState state)
{
    return QPixmap::fromImage(PinImage(state));
}

QIcon PinGlyphIcon()
{
    QIcon icon;
    for (const qreal scale : PictureScales) {
        const QPixmap up = QPixmap::fromImage(SharpScaled(PinImage(psUp), scale));
        const QPixmap down = QPixmap::fromImage(SharpScaled(PinImage(psDown), scale));
        const QPixmap empty = QPixmap::fromImage(SharpScaled(PinImage(psDisabled), scale));
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
            icon.addPixmap(up, mode, QIcon::Off);
            icon.addPixmap(down, mode, QIcon::On);
        }
        // Given at every size, so that the toolkit never greys out a larger normal picture.
        icon.addPixmap(empty, QIcon::Disabled, QIcon::Off);
        icon.addPixmap(empty, QIcon::Disabled, QIcon::On);
    }
    return icon;
}
