// The pushpin glyph, drawn as XPM text at 16, 32 and 64 pixels: each character of a row is
// one pixel. The larger drawings are the same pin with the detail their size allows: a round
// head, a needle as thin as a line.
#include "app/PinGlyph.h"

#include "app/PictureIconEngine.h"
#include "app/PictureScale.h"
#include "app/XpmImage.h"

#include <map>
#include <utility>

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
// Up at 32 pixels.
const char* const PinUp32Xpm[] = {
    "32 32 7 1",
    ". c #808000",
    "# c #000000",
    "r c #FF0000",
    "m c #800000",
    "w c #FFFFFF",
    "s c #C0C0C0",
    "g c #808080",
    "................................",
    "................................",
    ".......####.....................",
    "......######....................",
    "......##ww##....................",
    "......##ww##....................",
    "......##rr##..........########..",
    "......##rr##.........##########.",
    "......##rr##........###wwwrrr###",
    "......##rr##........##wwwwrrrm##",
    "......##rr############rrrrrrmm##",
    "......##rr############rrrrrrmm##",
    "......##rr##wwwwwwww##rrrrrrmm##",
    "......##rr##wwwwwwww##rrrrrmmm##",
    "......##rr##rrrrrrrr##rrrrrmmm##",
    ".sssss##rr##rrrrrrrr##rrrrmmmm##",
    ".ggggg##rr##rrrrrrrr##rrrrmmmm##",
    "......##rr##rrrrrrrr##rrrrmmmm##",
    "......##rr##mmmmmmmm##rrrmmmmm##",
    "......##rr##mmmmmmmm##rrrmmmmm##",
    "......##mm############rrrmmmmm##",
    "......##mm############rrmmmmmm##",
    "......##mm##........##rrmmmmmm##",
    "......##mm##........###mmmmmm###",
    "......##mm##.........##########.",
    "......##mm##..........########..",
    "......##mm##....................",
    "......##mm##....................",
    "......######....................",
    ".......####.....................",
    "................................",
    "................................",
};

// Pressed and down at 32 pixels.
const char* const PinDown32Xpm[] = {
    "32 32 6 1",
    ". c #808000",
    "# c #000000",
    "r c #FF0000",
    "m c #800000",
    "w c #FFFFFF",
    "g c #808080",
    "................................",
    "................................",
    "............########............",
    "..........############..........",
    "........#####rrrrrr#####........",
    ".......###rrrrrrrrrrrr###.......",
    "......###rrrrrrrrrrrrrr###......",
    ".....###rrrrrrrrrrrrrrrr###.....",
    "....###rrrrrr######rrrrrm###....",
    "....##rrrrr##########rrmmm##g...",
    "...##rrrrr####wrrr####mmmmm##g..",
    "...##rrrr###wwwrrrrr###mmmm##g..",
    "..###rrrr##wwwrrrrrrr##mmmm###g.",
    "..##rrrr###wwrrrrrrrr###mmmm##g.",
    "..##rrrr##wwrrrrrrrrrm##mmmm##gg",
    "..##rrrr##rrrrrrrrrrmm##mmmm##gg",
    "..##rrrr##rrrrrrrrrmmm##mmmm##gg",
    "..##rrrr##rrrrrrrrmmmm##mmmm##gg",
    "..##rrrr###rrrrrrmmmm###mmmm##gg",
    "..###rrrr##rrrrrmmmmm##mmmm###gg",
    "...##rrrr###rrrmmmmm###mmmm##ggg",
    "...##rrrrr####mmmm####mmmmm##ggg",
    "....##rrrrm##########mmmmm##ggg.",
    "....###rrmmmm######mmmmmm###ggg.",
    ".....###mmmmmmmmmmmmmmmm###ggg..",
    "......###mmmmmmmmmmmmmm###gggg..",
    ".......###mmmmmmmmmmmm###gggg...",
    "........#####mmmmmm#####gggg....",
    ".........g############ggggg.....",
    "..........gg########gggggg......",
    "............gggggggggggg........",
    "..............gggggggg..........",
};

// Up at 64 pixels.
const char* const PinUp64Xpm[] = {
    "64 64 7 1",
    ". c #808000",
    "# c #000000",
    "r c #FF0000",
    "m c #800000",
    "w c #FFFFFF",
    "s c #C0C0C0",
    "g c #808080",
    "................................................................",
    "................................................................",
    "................................................................",
    "................................................................",
    "................####............................................",
    "..............########..........................................",
    ".............##########.........................................",
    ".............###wwww###.........................................",
    "............###wwwwww###........................................",
    "............###wwwwww###........................................",
    "............###wwwwww###........................................",
    "............###wwwwww###........................................",
    "............###rrrrrr###......................############......",
    "............###rrrrrr###....................################....",
    "............###rrrrrr###...................##################...",
    "............###rrrrrr###..................####wwwwwwrrrrrr####..",
    "............###rrrrrr###.................####wwwwwwwrrrrrrm####.",
    "............###rrrrrr###.................###wwwwwwwwrrrrrrmm###.",
    "............###rrrrrr###................###wwwwwwwwwrrrrrmmmm###",
    "............###rrrrrr###................###rrrrrrrrrrrrrrmmmm###",
    "............###rrrrrr######################rrrrrrrrrrrrrrmmmm###",
    "............###rrrrrr######################rrrrrrrrrrrrrmmmmm###",
    "............###rrrrrr######################rrrrrrrrrrrrrmmmmm###",
    "............###rrrrrr###wwwwwwwwwwwwwwww###rrrrrrrrrrrrrmmmmm###",
    "............###rrrrrr###wwwwwwwwwwwwwwww###rrrrrrrrrrrrmmmmmm###",
    "............###rrrrrr###wwwwwwwwwwwwwwww###rrrrrrrrrrrrmmmmmm###",
    "............###rrrrrr###wwwwwwwwwwwwwwww###rrrrrrrrrrrrmmmmmm###",
    "............###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrrrrmmmmmmm###",
    "............###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrrrrmmmmmmm###",
    "............###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrrrmmmmmmmm###",
    "....wwwwwwww###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrrrmmmmmmmm###",
    ".sssssssssss###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrrrmmmmmmmm###",
    ".ggggggggggg###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrrmmmmmmmmm###",
    "....gggggggg###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrrmmmmmmmmm###",
    "............###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrrmmmmmmmmm###",
    "............###rrrrrr###rrrrrrrrrrrrrrrr###rrrrrrrrmmmmmmmmmm###",
    "............###rrrrrr###mmmmmmmmmmmmmmmm###rrrrrrrrmmmmmmmmmm###",
    "............###rrrrrr###mmmmmmmmmmmmmmmm###rrrrrrrrmmmmmmmmmm###",
    "............###rrrrrr###mmmmmmmmmmmmmmmm###rrrrrrrmmmmmmmmmmm###",
    "............###rrrrrr###mmmmmmmmmmmmmmmm###rrrrrrrmmmmmmmmmmm###",
    "............###mmmmmm###mmmmmmmmmmmmmmmm###rrrrrrrmmmmmmmmmmm###",
    "............###mmmmmm######################rrrrrrmmmmmmmmmmmm###",
    "............###mmmmmm######################rrrrrrmmmmmmmmmmmm###",
    "............###mmmmmm######################rrrrrrmmmmmmmmmmmm###",
    "............###mmmmmm###................###rrrrrmmmmmmmmmmmmm###",
    "............###mmmmmm###................###mmmmmmmmmmmmmmmmmm###",
    "............###mmmmmm###.................###mmmmmmmmmmmmmmmm###.",
    "............###mmmmmm###.................####mmmmmmmmmmmmmm####.",
    "............###mmmmmm###..................####mmmmmmmmmmmm####..",
    "............###mmmmmm###...................##################...",
    "............###mmmmmm###....................################....",
    "............###mmmmmm###......................############......",
    "............###mmmmmm###........................................",
    "............###mmmmmm###........................................",
    "............###mmmmmm###........................................",
    "............###mmmmmm###........................................",
    ".............###mmmm###.........................................",
    ".............##########.........................................",
    "..............########..........................................",
    "................####............................................",
    "................................................................",
    "................................................................",
    "................................................................",
    "................................................................",
};

// Pressed and down at 64 pixels.
const char* const PinDown64Xpm[] = {
    "64 64 6 1",
    ". c #808000",
    "# c #000000",
    "r c #FF0000",
    "m c #800000",
    "w c #FFFFFF",
    "g c #808080",
    "................................................................",
    "................................................................",
    "................................................................",
    "................................................................",
    "...........................##########...........................",
    ".......................##################.......................",
    "....................########################....................",
    "..................#########rrrrrrrrrr#########..................",
    ".................######rrrrrrrrrrrrrrrrrr######.................",
    "...............######rrrrrrrrrrrrrrrrrrrrrr######...............",
    "..............#####rrrrrrrrrrrrrrrrrrrrrrrrrr#####..............",
    ".............#####rrrrrrrrrrrrrrrrrrrrrrrrrrrr#####.............",
    "............####rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr####............",
    "...........####rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr####...........",
    "..........####rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr####..........",
    ".........####rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrmm####.........",
    ".........###rrrrrrrrrrrrrrrr########rrrrrrrrrrrrmmmm###g........",
    "........####rrrrrrrrrrrrr##############rrrrrrrrmmmmm####g.......",
    ".......####rrrrrrrrrrrr##################rrrrrmmmmmmm####g......",
    ".......###rrrrrrrrrrrr######wrrrrrrr######rrrmmmmmmmmm###gg.....",
    "......####rrrrrrrrrrr#####wwwrrrrrrrrr#####rmmmmmmmmmm####g.....",
    "......###rrrrrrrrrrr####wwwwwrrrrrrrrrrr####mmmmmmmmmmm###gg....",
    "......###rrrrrrrrrr####wwwwwwrrrrrrrrrrrr####mmmmmmmmmm###ggg...",
    ".....###rrrrrrrrrr####wwwwwwwrrrrrrrrrrrrr####mmmmmmmmmm###gg...",
    ".....###rrrrrrrrrr###wwwwwwrrrrrrrrrrrrrrrr###mmmmmmmmmm###ggg..",
    ".....###rrrrrrrrr####wwwwwrrrrrrrrrrrrrrrrr####mmmmmmmmm###ggg..",
    ".....###rrrrrrrrr###wwwwwrrrrrrrrrrrrrrrrrrr###mmmmmmmmm###ggg..",
    "....###rrrrrrrrrr###wwwwrrrrrrrrrrrrrrrrrrrm###mmmmmmmmmm###ggg.",
    "....###rrrrrrrrr###wwwwwrrrrrrrrrrrrrrrrrrmmm###mmmmmmmmm###ggg.",
    "....###rrrrrrrrr###rrrrrrrrrrrrrrrrrrrrrrmmmm###mmmmmmmmm###ggg.",
    "....###rrrrrrrrr###rrrrrrrrrrrrrrrrrrrrrmmmmm###mmmmmmmmm###ggg.",
    "....###rrrrrrrrr###rrrrrrrrrrrrrrrrrrrrmmmmmm###mmmmmmmmm###gggg",
    "....###rrrrrrrrr###rrrrrrrrrrrrrrrrrrrmmmmmmm###mmmmmmmmm###gggg",
    "....###rrrrrrrrr###rrrrrrrrrrrrrrrrrrmmmmmmmm###mmmmmmmmm###gggg",
    "....###rrrrrrrrr###rrrrrrrrrrrrrrrrrmmmmmmmmm###mmmmmmmmm###gggg",
    "....###rrrrrrrrr###rrrrrrrrrrrrrrrrmmmmmmmmmm###mmmmmmmmm###gggg",
    "....###rrrrrrrrrr###rrrrrrrrrrrrrrmmmmmmmmmm###mmmmmmmmmm###gggg",
    ".....###rrrrrrrrr###rrrrrrrrrrrrrmmmmmmmmmmm###mmmmmmmmm###ggggg",
    ".....###rrrrrrrrr####rrrrrrrrrrrmmmmmmmmmmm####mmmmmmmmm###ggggg",
    ".....###rrrrrrrrrr###rrrrrrrrrrmmmmmmmmmmmm###mmmmmmmmmm###ggggg",
    ".....###rrrrrrrrrr####rrrrrrrrmmmmmmmmmmmm####mmmmmmmmmm###ggggg",
    "......###rrrrrrrrrr####rrrrrrmmmmmmmmmmmm####mmmmmmmmmm###ggggg.",
    "......###rrrrrrrrrrr####rrrrmmmmmmmmmmmm####mmmmmmmmmmm###ggggg.",
    "......####rrrrrrrrrrr#####rmmmmmmmmmmm#####mmmmmmmmmmm####ggggg.",
    ".......###rrrrrrrrrrmm######mmmmmmmm######mmmmmmmmmmmm###gggggg.",
    ".......####rrrrrrrrmmmm##################mmmmmmmmmmmm####ggggg..",
    "........####rrrrrrmmmmmmm##############mmmmmmmmmmmmm####gggggg..",
    ".........###rrrrrmmmmmmmmmmm########mmmmmmmmmmmmmmmm###ggggggg..",
    ".........####rrrmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm####gggggg...",
    "..........####rmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm####ggggggg...",
    "...........####mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm####ggggggg....",
    "............####mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm####ggggggg.....",
    ".............#####mmmmmmmmmmmmmmmmmmmmmmmmmmmm#####gggggggg.....",
    "..............#####mmmmmmmmmmmmmmmmmmmmmmmmmm#####gggggggg......",
    "...............######mmmmmmmmmmmmmmmmmmmmmm######gggggggg.......",
    "................g######mmmmmmmmmmmmmmmmmm######ggggggggg........",
    ".................g#########mmmmmmmmmm#########ggggggggg.........",
    "..................gg########################gggggggggg..........",
    "...................gggg##################gggggggggggg...........",
    ".....................gggggg##########gggggggggggggg.............",
    "......................gggggggggggggggggggggggggggg..............",
    "........................gggggggggggggggggggggggg................",
    "...........................gggggggggggggggggg...................",
    "...............................gggggggggg.......................",
};

// clang-format on

const QRgb TransparentOlive = qRgb(0x80, 0x80, 0x00);

// The drawings by picture (up, empty, down) and size (16, 32, 64); the empty picture is
// drawn at 16 only.
const char* const* const PinXpms[3][3] = {{PinUpXpm, PinUp32Xpm, PinUp64Xpm},
                                          {PinEmptyXpm, nullptr, nullptr},
                                          {PinDownXpm, PinDown32Xpm, PinDown64Xpm}};

// The row of PinXpms that draws the state. The same number picks the row of decoded images in
// PinGlyphDrawing and is the first half of PinPicture's key, so states that share a row also share
// every image made from it. The numbers follow the order of the rows in PinXpms: moving a row
// there means changing them here.
int PictureOf(TPinState state)
{
    // Only this state leads to the row whose 32 and 64 entries are null, so it alone reaches the
    // enlarging branch of PinGlyphDrawing.
    if (state == psDisabled)
        return 1;
    // A button held under the mouse and one that stays down look the same, so an image made for
    // one of these states is found again when the other is asked for.
    if (state == psPressed || state == psDown)
        return 2;
    // Besides psUp, a value not named above ends here too. The result therefore stays within 0 to
    // 2, and the callers index their three rows with it unchecked.
    return 0;
}

// The image that fits the button's state: the disabled one empty at every size, so that the
// toolkit never greys out a normal picture, and a checked one pushed in.
TPinState StateFor(QIcon::Mode mode, QIcon::State state, bool held)
{
    // Tested before anything else, so a disabled button shows the empty picture even when it is
    // checked or the icon was made with held set. The other modes (normal, active, selected) are
    // not told apart and go on to the next test.
    if (mode == QIcon::Disabled)
        return psDisabled;
    // This reads as (held || state is On) ? psDown : psUp. With held false, Off gives the up
    // picture and On the down one; with held true both give the down one. psPressed is never
    // returned, which loses nothing because PictureOf gives it the same picture as psDown.
    return held || state == QIcon::On ? psDown : psUp;
}

// The icon behind both public icon functions. Nothing is drawn here: the engine calls the lambda
// when a size is first asked for. Each call makes a new engine with an empty store of pixmaps,
// while the scaled images in PinPicture outlive the icons and serve the next one.
QIcon PinIcon(bool held)
{
    // The QIcon takes ownership of the engine, so nothing here deletes it. 16 is the side at scale
    // 1, from which the engine reports 16, 20, 24, 28, 32, 40, 48 and 64. held is captured by
    // value because the lambda runs long after this function has returned; a reference would
    // dangle by then.
    return QIcon(new TPictureIconEngine(16, [held](QIcon::Mode mode, QIcon::State state, int side) {
        // The side arrives in device pixels, already multiplied by the screen's scale, and must be
        // passed on as it is. The engine calls this once for each side, mode and state, so normal
        // and active ask separately, but both end at the same entry in PinPicture.
        return PinPicture(StateFor(mode, state, held), side);
    }));
}

} // namespace

// The drawing of the state's picture at one of the three drawn sizes, unscaled except for the
// empty picture, which is enlarged from its 16 pixel drawing. PinPicture scales the result to the
// side a screen needs. The table is filled without a lock, so calls must not overlap on several
// threads.
QImage PinGlyphDrawing(TPinState state, int size)
{
    // The column in PinXpms: 16 is 0, 32 is 1 and 64 is 2. A size that is none of these gets the
    // 16 pixel drawing rather than an error, so a caller must not take the result to be size
    // pixels wide without having passed a drawn size. A fourth size needs a column in both tables,
    // a case here and an entry in PinPicture's list.
    const int index = size == 64 ? 2 : size == 32 ? 1 : 0;
    // Each drawing decoded once, when first asked for: a screen at scale 1 or 2 never needs
    // the larger ones.
    static QImage decoded[3][3];
    // A reference, so that the assignment below fills the table itself. It stays valid through the
    // recursive call, because the table is a fixed array and that call writes to another column.
    QImage& image = decoded[PictureOf(state)][index];
    // A null image marks an entry not made yet. If making it gives a null image, the entry still
    // counts as not made and the next call tries again.
    if (image.isNull()) {
        // Null for the empty picture at 32 and 64 only. The first column has a drawing in every
        // row, and the recursion below relies on that to end after one step.
        const char* const* xpm = PinXpms[PictureOf(state)][index];
        // The colour passed along is the one each drawing gives to its '.' character, so the two
        // have to be changed together. Without a drawing, the 16 pixel one is enlarged by 1 <<
        // index: psDisabled at 64 has index 2, so the factor is 4 and 16 becomes 64. The inner
        // call also leaves the 16 pixel image in its own entry.
        image = xpm ? XpmImage(xpm, TransparentOlive)
                    : SharpScaled(PinGlyphDrawing(state, 16), 1 << index);
    }
    // Returned by value, but the copy shares its pixels with the table until one of them is
    // written to. A caller that paints on its copy leaves the stored drawing as it was.
    return image;
}

// The state's picture at exactly side x side device pixels. DrawingFor chooses the drawing,
// PinGlyphDrawing decodes it and PictureAt scales it. Entries are never removed, so the map grows
// with the number of different sides asked for, and like the table of drawings it has no lock. A
// side of 0 or less gives a null image.
QImage PinPicture(TPinState state, int side)
{
    // Made once: the button gets a new icon each time the mouse lets go of it.
    static std::map<std::pair<int, int>, QImage> made;
    // The picture's number and not the state goes into the key, so psPressed and psDown at one
    // side make a single entry.
    const std::pair key(PictureOf(state), side);
    auto picture = made.find(key);
    // Scaling happens on a miss only. Side 20 is no multiple of 16, so the 32 pixel drawing is
    // averaged down to 20; side 40 comes from the 64 pixel one. Side 32 is twice 16, so it repeats
    // the pixels of the 16 pixel drawing and does not use the one drawn at 32. Side 100 is larger
    // than every drawing and is made from the 64 pixel one by area averages.
    if (picture == made.end())
        picture =
            made.emplace(key,
                         PictureAt(PinGlyphDrawing(state, DrawingFor(side, {16, 32, 64})), side))
                .first;
    // The iterator is valid on both paths: from find on a hit, from emplace on a miss. The image
    // returned shares its pixels with the stored one until either is changed.
    return picture->second;
}

// The glyph as a plain pixmap, for use without an icon. It is 16 pixels wide whatever the screen's
// scale factor; a picture that follows the scale has to come from PinGlyphIcon or PinPressedIcon.
QPixmap PinGlyph(TPinState state)
{
    // At 16 every picture has its own drawing, so nothing is scaled here. The decoded image is
    // kept, but the pixmap is converted anew on each call.
    return QPixmap::fromImage(PinGlyphDrawing(state, 16));
}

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
