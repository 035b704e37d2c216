// The calculator's command vocabulary: the command strings the keys send, the words
// ExecCommand takes as a whole, and the command a character typed in the window sends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Commands that are sent literally. Case does not matter to the engine; these are the
// spellings the keypad sends.
inline constexpr std::string_view CmdDelete = "\b";
inline constexpr std::string_view CmdChangeSign = "+/-";
inline constexpr std::string_view CmdExponent = "Exponent";
inline constexpr std::string_view CmdEquals = "=";
inline constexpr std::string_view CmdSubtract = "-";
inline constexpr std::string_view CmdPower = "^";
inline constexpr std::string_view CmdClearEntry = "C";
inline constexpr std::string_view CmdClearAll = "CA";
inline constexpr std::string_view CmdClearAllAlias = "CE";
inline constexpr std::string_view CmdSqrt = "sqrt";
inline constexpr std::string_view CmdSqr = "sqr";
inline constexpr std::string_view CmdSin = "sin";
inline constexpr std::string_view CmdCos = "cos";
inline constexpr std::string_view CmdTan = "tan";
inline constexpr std::string_view CmdCot = "cot";

// What a command word does; every one-character command other than "c" is a key of its own.
enum TWordAction : uint8_t { waClearEntry, waClearAll, waChangeSign, waExponent, waFunction };

struct TCommandWord {
    std::string_view Word;
    TWordAction Action;
};

// Every command ExecCommand takes as a word, compared without regard to ASCII case.
inline constexpr TCommandWord CommandWords[] = {
    {CmdClearEntry, waClearEntry}, {CmdClearAll, waClearAll}, {CmdClearAllAlias, waClearAll},
    {CmdChangeSign, waChangeSign}, {CmdExponent, waExponent}, {CmdSqrt, waFunction},
    {CmdSqr, waFunction},          {CmdSin, waFunction},      {CmdCos, waFunction},
    {CmdTan, waFunction},          {CmdCot, waFunction},
};

// The command as ExecCommand understands it: ASCII letters lower-cased, nothing else touched.
std::string LowerCaseCommand(std::string_view command);

// The entry of CommandWords that word spells in any ASCII case; nullptr for any other text.
const TCommandWord* FindCommandWord(std::string_view word);

// The command a character typed in the window sends: the digits, "#", "(", ")", "*", "+",
// ",", "-", "/", "=" and "^" themselves, carriage return (the Enter key) "=", "e" and "E"
// the exponent key, "w" and "W" the square root. Empty for every other character, the full
// stop, backspace and "c" included: those the keyboard leaves to the focused control.
std::string_view CommandForChar(char32_t c);
