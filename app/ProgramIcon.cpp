// The program icon, drawn as XPM text: each character of a row is one pixel.
#include "app/ProgramIcon.h"

#include "app/PictureIconEngine.h"
#include "app/PictureScale.h"
#include "app/XpmImage.h"

#include <map>

namespace {

// clang-format off
// A calculator showing 3,14, a ruler lying in front of it.
const char* const ProgramIconXpm[] = {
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

const QImage& ProgramIconImage()
{
    // Decoded once: the application, the main window and the info box each ask for it.
    static const QImage image = XpmImage(ProgramIconXpm);
    return image;
}

} // namespace

QPixmap ProgramIconPixmap()
{
    return QPixmap::fromImage(ProgramIconImage());
}

QImage ProgramIconPicture(int side)
{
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
        32, [](QIcon::Mode, QIcon::State, int side) { return ProgramIconPicture(side); }));
}
