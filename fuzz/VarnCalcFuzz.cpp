// Fuzz target: the calculator engine fed arbitrary streams of commands, pasted values and
// conversions. After every call the state the window shows must be sound: both texts end
// with exactly one blank, no "inf" or "nan" ever shows, the error state shows its texts,
// the value is finite, and the stacks stay inside their slots (the sanitizers watch those).
//
// Input, byte by byte (printable keys stand for themselves, so seeds read like key strokes):
//   0-9 , . # + - * / ^ ( ) = CR BS   that key
//   c A x p q Q s o t k               "C", "CA", "Exponent", "+/-", "sqrt", "sqr", "sin",
//                                     "cos", "tan", "cot"
//   "text"                            text as one command, as it stands
//   V text ;                          SetValue of the number text (point as separator)
//   v text ;                          the text pasted as the window pastes it
//   U a ; b ; c ; d ;                 ConvertValue with four number texts
//   R + 10 bytes                      SetValue of a value built from raw bits
//   P                                 DecimalChar := '.', as the units loader leaves it
//   anything else                     that byte as a one-character command
#include "engine/Commands.h"
#include "engine/PasteText.h"
#include "engine/VarnCalc.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "platform/Errors.h"
#include "platform/FloatText.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The command words by the byte that stands for each.
std::string_view WordFor(char c)
{
    switch (c) {
    case 'c':
        return CmdClearEntry;
    case 'A':
        return CmdClearAll;
    case 'x':
        return CmdExponent;
    case 'p':
        return CmdChangeSign;
    case 'q':
        return CmdSqrt;
    case 'Q':
        return CmdSqr;
    case 's':
        return CmdSin;
    case 'o':
        return CmdCos;
    case 't':
        return CmdTan;
    case 'k':
        return CmdCot;
    default:
        return {};
    }
}

// A number text as a file or the clipboard could hold it; nothing when it is not one.
bool NumberFrom(std::string_view text, long double& value)
{
    const char saved = DecimalChar;
    DecimalChar = '.';
    const bool ok = TryStrToFloat(text, value);
    DecimalChar = saved;
    return ok;
}

// Any finite extended value: a 64-bit significand scaled by a power of two.
long double RawValue(TFuzzInput& in)
{
    uint64_t significand = 0;
    for (int i = 0; i < 8; ++i)
        significand = significand << 8 | in.Byte();
    const int exponent = static_cast<int>(in.Byte() << 8 | in.Byte());
    const long double x =
        std::ldexp(static_cast<long double>(significand >> 1), exponent % 33000 - 16500);
    return (significand & 1) ? -x : x;
}

bool ContainsNoCase(const std::string& text, std::string_view word)
{
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower.find(word) != std::string::npos;
}

void CheckText(const std::string& text)
{
    FUZZ_CHECK(text.size() >= 2);
    FUZZ_CHECK(text.back() == ' ');
    FUZZ_CHECK(text[text.size() - 2] != ' ');
    FUZZ_CHECK(!ContainsNoCase(text, "inf"));
    FUZZ_CHECK(!ContainsNoCase(text, "nan"));
}

void CheckState(const TVarnCalc& calc)
{
    CheckText(calc.MantissaText());
    CheckText(calc.ExponentText());
    FUZZ_CHECK(calc.State() <= stError);
    FUZZ_CHECK(std::isfinite(calc.Value()));
    FUZZ_CHECK(calc.ParenCount() >= 0);
    FUZZ_CHECK(calc.ErrorKind() <= ekDivByZero);
    FUZZ_CHECK(calc.ValStack().Top() >= -1);
    FUZZ_CHECK(calc.OpStack().Top() >= -1);
    if (calc.State() == stError) {
        FUZZ_CHECK(calc.MantissaText() == ErrorTexts[calc.ErrorKind()]);
        FUZZ_CHECK(calc.ExponentText() == ErrorExponentText);
    } else {
        FUZZ_CHECK(calc.MantissaText().find("ERROR") == std::string::npos);
    }
}

void Step(TVarnCalc& calc, TFuzzInput& in)
{
    const char c = static_cast<char>(in.Byte());
    if (const std::string_view word = WordFor(c); !word.empty()) {
        calc.ExecCommand(word);
    } else if (c == '"') {
        calc.ExecCommand(in.Until('"'));
    } else if (c == 'V') {
        long double x = 0;
        if (NumberFrom(in.Until(';'), x))
            calc.SetValue(x);
    } else if (c == 'v') {
        if (const std::optional<long double> x = PastedNumber(std::string(in.Until(';'))))
            calc.SetValue(*x);
    } else if (c == 'U') {
        long double f[4] = {1, 1, 0, 0};
        bool ok = true;
        for (long double& v : f)
            ok = NumberFrom(in.Until(';'), v) && ok;
        if (ok)
            calc.ConvertValue(f[0], f[1], f[2], f[3]);
    } else if (c == 'R') {
        calc.SetValue(RawValue(in));
    } else if (c == 'P') {
        DecimalChar = '.';
    } else {
        calc.ExecCommand(std::string_view(&c, 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TFuzzInput in(Data, Size);
    TVarnCalc calc;
    CheckState(calc);
    while (!in.AtEnd()) {
        try {
            Step(calc, in);
        } catch (const EMathError&) {
            // a floating-point fault the window shows in its error box; the engine goes on
        }
        CheckState(calc);
    }
    return 0;
}
