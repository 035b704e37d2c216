// The keypad's one table and the grid its places come from.
#include "app/Keypad.h"

#include "app/Main.h"
#include "engine/Commands.h"

namespace {

// The grid: the keys are 40 x 28 pixels, edge to edge, below the display.
constexpr QPoint GridOrigin(4, 32);
constexpr QSize KeySize(40, 28);
// How far a key that reaches under the one below goes.
constexpr int ReachUnder = 5;

constexpr TColor DigitColor = 0x00D2AEAF;
constexpr TColor OperatorColor = 0x00AEAAD7;
constexpr TColor FunctionColor = 0x00AED2AE;
constexpr TColor DeleteColor = 0x008080FF;

const TFont Large(QStringLiteral("Arial"), -19, fsBold, clBlack);
const TFont Small(QStringLiteral("Arial"), -16, fsBold, clBlack);
const TFont ClearLarge(QStringLiteral("Arial"), -19, fsBold, clWhite);

using F = TFormMain;

// Most keys send their caption; "±", "–", "E", "Del", "V¯" and "x^y" send the engine's word
// or sign for what they do (the en dash key the hyphen-minus).
const TKeyRow Keys[] = {
    {&F::VarnButton1, "VarnButton1", u"1", u"eins", "1", 0, 3, DigitColor, Large},
    {&F::VarnButton2, "VarnButton2", u"2", u"zwei", "2", 1, 3, DigitColor, Large},
    {&F::VarnButton3, "VarnButton3", u"3", u"drei", "3", 2, 3, DigitColor, Large},
    {&F::VarnButton4, "VarnButton4", u"4", u"vier", "4", 0, 2, DigitColor, Large},
    {&F::VarnButton5, "VarnButton5", u"5", u"fünf", "5", 1, 2, DigitColor, Large},
    {&F::VarnButton6, "VarnButton6", u"6", u"sechs", "6", 2, 2, DigitColor, Large},
    {&F::VarnButton7, "VarnButton7", u"7", u"sieben", "7", 0, 1, DigitColor, Large},
    {&F::VarnButton8, "VarnButton8", u"8", u"acht", "8", 1, 1, DigitColor, Large},
    {&F::VarnButton9, "VarnButton9", u"9", u"neun", "9", 2, 1, DigitColor, Large},
    {&F::VarnButton0, "VarnButton0", u"0", u"null", "0", 0, 4, DigitColor, Large},
    // A pixel higher than centred: the comma sits low in its line.
    {&F::VarnButtonKomma, "VarnButtonKomma", u",", u"Komma", ",", 1, 4, DigitColor, Large, vaTop,
     0},
    {&F::VarnButtonPM, "VarnButtonPM", u"\u00B1", u"Vorzeichen wechseln", CmdChangeSign, 2, 4,
     DigitColor, Large},
    {&F::VarnButtonParOpen, "VarnButtonParOpen", u"(", u"Klammer auf", "(", 3, 1, OperatorColor,
     Large},
    {&F::VarnButtonParClose, "VarnButtonParClose", u")", u"Klammer zu", ")", 4, 1, OperatorColor,
     Large, vaCenter, 1, true},
    // Three pixels lower than centred: the asterisk sits high in its line.
    {&F::VarnButtonMul, "VarnButtonMul", u"*", u"mal", "*", 3, 2, OperatorColor, Large, vaTop, 4},
    {&F::VarnButtonDiv, "VarnButtonDiv", u"/", u"geteilt durch", "/", 4, 2, OperatorColor, Large},
    {&F::VarnButtonAdd, "VarnButtonAdd", u"+", u"plus", "+", 3, 3, OperatorColor, Large},
    {&F::VarnButtonSub, "VarnButtonSub", u"\u2013", u"minus", CmdSubtract, 4, 3, OperatorColor,
     Large},
    {&F::VarnButtonExponent, "VarnButtonExponent", u"E", u"Exponent", CmdExponent, 3, 4, DigitColor,
     Large},
    {&F::VarnButtonEqal, "VarnButtonEqal", u"=", u"gleich", CmdEquals, 4, 4, OperatorColor, Large},
    {&F::VarnButtonDel, "VarnButtonDel", u"Del", u"Zeichen löschen", CmdDelete, 2, 0, DeleteColor,
     Small},
    {&F::VarnButtonClear, "VarnButtonClear", u"C", u"Eingabe löschen", CmdClearEntry, 3, 0,
     clMaroon, ClearLarge},
    {&F::VarnButtonClearAll, "VarnButtonClearAll", u"CA", u"alles löschen", CmdClearAll, 4, 0,
     clMaroon, ClearLarge},
    {&F::VarnButtonRoot, "VarnButtonRoot", u"V\u00AF", u"Quadratwurzel", CmdSqrt, 1, 0,
     FunctionColor, Small},
    {&F::VarnButtonPot, "VarnButtonPot", u"x^y", u"hoch", CmdPower, 0, 0, FunctionColor, Small},
};

} // namespace

std::span<const TKeyRow> Keypad()
{
    return Keys;
}

const TKeyRow* FindKeyRow(QStringView name)
{
    for (const TKeyRow& key : Keys)
        if (name == QLatin1StringView(key.Name))
            return &key;
    return nullptr;
}

QRect KeyPlace(const TKeyRow& key)
{
    const QPoint at = GridOrigin + QPoint(key.Column * KeySize.width(), key.Row * KeySize.height());
    return {at, KeySize + QSize(0, key.ReachesUnder ? ReachUnder : 0)};
}

QRect KeypadBounds()
{
    QRect bounds;
    for (const TKeyRow& key : Keys)
        bounds |= KeyPlace(key);
    return bounds;
}
