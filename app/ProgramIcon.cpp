// The program icon, drawn as XPM text: each character of a row is one pixel. The compiler
// decodes it and averages it to the sizes between whole scale factors, which every start
// would otherwise make again, the same every time.
#include "app/ProgramIcon.h"

#include "app/PictureIconEngine.h"
#include "app/PictureScale.h"
#include "app/XpmImage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>

namespace {

// clang-format off
// A calculator showing 3,14, a ruler lying in front of it.
constexpr const char* ProgramIconXpm[] = {
    "32 32 11 1",
    ". c None",
    "# c #000000",
    "n c #000080",
    "b c #0000FF",
    "l c #00FF00",
    "r c #FF0000",
    "m c #800000",
    "w c #FFFFFF",
    "s c #C0C0C0",
    "y c #FFFF00",
    "o c #808000",
    "................................",
    "..######################........",
    "..#bbbbbbbbbbbbbbbbbbbb#........",
    "..#bnnnnnnnnnnnnnnnnnnn#........",
    "..#bn################bn#........",
    "..#bn##lll#####l##l#lbn#........",
    "..#bn####l####ll##l#lbn#........",
    "..#bn###ll#####l##lllbn#........",
    "..#bn####l##l##l####lbn#........",
    "..#bn##lll#l##lll###lbn#........",
    "..#bn################bn#........",
    "..#bnbbbbbbbbbbbbbbbbbn#........",
    "..#bnnnnnnnnnnnnnnnnnnn#........",
    "..#bnrrrnrrrnrrrnrrrnnn#........",
    "..#bnmmmnmmmnmmmnmmmnnn#........",
    "..#bnnnnnnnnnnnnnnnnnnn#........",
    "..#bnwwwnwwwnwwwnyyynnn#........",
    "..#bnsssnsssnsssnooonnn#........",
    "..#bnnnnnnnnnnnnnnnnnnn#........",
    "..#bnwwwnwwwnwwwnyyynnn#........",
    "..#bnsssnsssnsssnooonnn#........",
    "..#bnnnnnnnnnnnnnnnnnnn#........",
    "..#bnwww########################",
    "..#bnsss#y#y#y#y#y#y#y#y#y#y#yy#",
    "..#bnnnn#y#y#y#y#y#y#y#y#y#y#yy#",
    "..#bnwww#y#yyyyyyyyy#yyyyyyyyyy#",
    "..#bnsss#y#yyyyyyyyy#yyyyyyyyyy#",
    "..#bnnnn#yyyyyyyyyyyyyyyyyyyyyy#",
    "..#######yyyyyyyyyyyyyyyyyyyyyy#",
    "........#oooooooooooooooooooooo#",
    "........########################",
    "................................",
};
// clang-format on

constexpr int DrawingSide = XpmHeader(ProgramIconXpm).value().Width;
static_assert(XpmHeader(ProgramIconXpm).value().Height == DrawingSide);

// The drawing's pixels, row after row: ARGB32, premultiplied as well (XpmPixels).
constexpr auto Drawing = [] {
    std::array<QRgb, std::size_t(DrawingSide) * std::size_t(DrawingSide)> pixels{};
    if (!XpmPixels(ProgramIconXpm, {pixels.data(), DrawingSide, DrawingSide, DrawingSide}))
        throw "the icon's XPM text is not of the kind XpmPixels takes";
    return pixels;
}();

constexpr bool Averaged(qreal scale)
{
    return !RepeatsPixels(ScaledSide(DrawingSide, scale), DrawingSide);
}

// The sizes the icon reports that are not whole multiples of the drawing.
constexpr auto AveragedSides = [] {
    std::array<int, std::size_t(std::ranges::count_if(PictureScales, Averaged))> sides{};
    auto side = sides.begin();
    for (const qreal scale : PictureScales)
        if (Averaged(scale))
            *side++ = ScaledSide(DrawingSide, scale);
    return sides;
}();

// Where each of AveragedSides begins in AveragedPictures, and at the end their total.
constexpr auto AveragedStart = [] {
    std::array<std::size_t, AveragedSides.size() + 1> start{};
    for (std::size_t i = 0; i < AveragedSides.size(); ++i)
        start[i + 1] = start[i] + std::size_t(AveragedSides[i]) * std::size_t(AveragedSides[i]);
    return start;
}();

// The drawing averaged to each of AveragedSides, one picture after the other, premultiplied.
// One constant evaluation of about 10 million operations, a third of GCC's limit
// (-fconstexpr-ops-limit); more or larger sizes may need one evaluation each.
constexpr auto AveragedPictures = [] {
    std::array<QRgb, AveragedStart.back()> pixels{};
    for (std::size_t i = 0; i < AveragedSides.size(); ++i) {
        const int side = AveragedSides[i];
        AreaAverage({Drawing.data(), DrawingSide, DrawingSide, DrawingSide},
                    {pixels.data() + AveragedStart[i], side, side, side});
    }
    return pixels;
}();

const QImage& ProgramIconImage()
{
    // An image on the table itself, no copy: the application, the main window and the info
    // box each ask for it.
    static const QImage image(reinterpret_cast<const uchar*>(Drawing.data()), DrawingSide,
                              DrawingSide, QImage::Format_ARGB32);
    return image;
}

} // namespace

QPixmap ProgramIconPixmap()
{
    return QPixmap::fromImage(ProgramIconImage());
}

QImage ProgramIconPicture(int side)
{
    // Between whole scale factors, an image on the compiler's table.
    for (std::size_t i = 0; i < AveragedSides.size(); ++i)
        if (AveragedSides[i] == side)
            return QImage(
                reinterpret_cast<const uchar*>(AveragedPictures.data() + AveragedStart[i]), side,
                side, QImage::Format_ARGB32_Premultiplied);
    // Made once for every icon of ours: the application's and each window's ask for the
    // same sizes.
    static std::map<int, QImage> made;
    auto picture = made.find(side);
    if (picture == made.end())
        picture = made.emplace(side, PictureAt(ProgramIconImage(), side)).first;
    return picture->second;
}

QIcon ProgramIcon()
{
    return QIcon(new TPictureIconEngine(
        DrawingSide, [](QIcon::Mode, QIcon::State, int side) { return ProgramIconPicture(side); }));
}
