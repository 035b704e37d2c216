// The pushpin glyph, drawn at 16, 32 and 64 pixels (app/pictures/pin-*.png). The larger
// drawings are the same pin with the detail their size allows, a round head and a needle as
// thin as a line; they stand in where the small one's pixels cannot simply be repeated.
#include "app/PinGlyph.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <iterator>
#include <map>
#include <utility>

namespace {

enum TPinState { psUp, psDown };

constexpr int DrawnSizes[] = {16, 32, 64};
// The scale factors desktops offer; at any other, Qt scales the closest of these pictures.
constexpr qreal Scales[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4};

// The drawing that makes the picture at side pixels: the smallest when side is a whole
// multiple of it, otherwise the smallest at least as large as side, or the largest.
int DrawingFor(int side)
{
    if (side % DrawnSizes[0] == 0)
        return DrawnSizes[0];
    for (const int size : DrawnSizes)
        if (size >= side)
            return size;
    return DrawnSizes[std::size(DrawnSizes) - 1];
}

QImage Empty(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage Drawing(TPinState state, int size)
{
    // Each drawing read once, when first asked for: a screen at scale 1 or 2 needs only the
    // smallest.
    static std::map<std::pair<TPinState, int>, QImage> drawings;
    auto drawing = drawings.find({state, size});
    if (drawing == drawings.end())
        drawing =
            drawings
                .emplace(std::pair(state, size), QImage(QStringLiteral(":/pictures/pin-%1-%2.png")
                                                            .arg(state == psDown ? u"down" : u"up")
                                                            .arg(size))
                                                     .convertToFormat(QImage::Format_ARGB32))
                .first;
    return drawing->second;
}

QImage Picture(TPinState state, int side)
{
    if (side <= 0)
        return {};
    // Made once: the button gets its icon again each time the mouse lets go of it.
    static std::map<std::pair<TPinState, int>, QImage> made;
    auto picture = made.find({state, side});
    if (picture == made.end()) {
        const QImage drawing = Drawing(state, DrawingFor(side));
        picture =
            made.emplace(std::pair(state, side),
                         drawing.width() == side ? drawing
                                                 : drawing.scaled(side, side, Qt::IgnoreAspectRatio,
                                                                  Qt::FastTransformation))
                .first;
    }
    return picture->second;
}

QIcon PinIcon(bool held)
{
    QIcon icon;
    for (const qreal scale : Scales) {
        const int side = qRound(16 * scale);
        const QPixmap down = QPixmap::fromImage(Picture(psDown, side));
        icon.addPixmap(held ? down : QPixmap::fromImage(Picture(psUp, side)), QIcon::Normal,
                       QIcon::Off);
        icon.addPixmap(down, QIcon::Normal, QIcon::On);
        // Disabled has a picture of its own at every size, so that the toolkit never greys out
        // a normal one.
        const QPixmap empty = QPixmap::fromImage(Empty(side));
        icon.addPixmap(empty, QIcon::Disabled, QIcon::Off);
        icon.addPixmap(empty, QIcon::Disabled, QIcon::On);
    }
    return icon;
}

} // namespace

// The icon that follows the button: up while unchecked, down while checked, empty while disabled.
QIcon PinGlyphIcon()
{
    return PinIcon(false);
}

// The icon that shows the pin down whether the button is checked or not, so the picture does not
// depend on a check state that has yet to change. A disabled button still gets the empty picture,
// since StateFor tests that before held.
QIcon PinPressedIcon()
{
    return PinIcon(true);
}
