// keypad_places OUTPUT: writes the keypad's table for the tests that drive the running program
// from outside (the X11 scripts, the AT-SPI test): one line per key in creation order, its
// name, the centre of the key within the window, its caption and its spoken name, separated
// by tabs, in UTF-8. The keypad's panel fills the window from its corner, so the key's place
// on the panel is its place in the window.
#include "app/Keypad.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: keypad_places OUTPUT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (const TKeyRow& key : Keypad()) {
        const QRect place = KeyPlace(key);
        out << key.Name << '\t' << place.x() + place.width() / 2 << '\t'
            << place.y() + place.height() / 2 << '\t'
            << QString::fromUtf16(key.Caption).toUtf8().toStdString() << '\t'
            << QString::fromUtf16(key.Spoken).toUtf8().toStdString() << '\n';
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "keypad_places: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
