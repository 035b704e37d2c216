// The keypad as one table: every key's component name, caption, spoken name, engine command,
// cell in the keypad's grid, colour, caption font and caption placement, in the order the
// keys are made. The window's layout, its one key handler, the keys' names, the tests and the
// benchmarks all read it, so that a key is added with one row.
#pragma once

#include "controls/VarnButton.h"

#include <QRect>
#include <QStringView>

#include <span>
#include <string_view>

class TFormMain;

struct TKeyRow {
    // The window's member that holds the key; none for a key that no code names by itself.
    TVarnButton* TFormMain::*Field;
    // The component name (objectName), unique on the window.
    const char* Name;
    const char16_t* Caption;
    // What a screen reader says for the key.
    const char16_t* Spoken;
    // Sent to the engine when the left button goes down on the key.
    std::string_view Command;
    // The cell in the keypad's grid: column 0 at the left, row 0 at the top.
    int Column;
    int Row;
    TColor Color;
    const TFont& Font;
    TVAlignment VAlignment = vaCenter;
    int TextDist = 1;
    // The key's lowest rows reach into the cell below, under the key there, which is made
    // later and so lies on top.
    bool ReachesUnder = false;
};

// Every key, in creation order (which is also the stacking order).
std::span<const TKeyRow> Keypad();

// The row of the key with that component name; nullptr for any other name.
const TKeyRow* FindKeyRow(QStringView name);

// Where the key lies within the panel that holds the keypad.
QRect KeyPlace(const TKeyRow& key);

// What all the keys cover together, within the same panel.
QRect KeypadBounds();
