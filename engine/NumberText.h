// The number texts of the calculator: the editing steps of the two display texts, reading
// them back as one number, and the general number format used by the display and the copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Which of the two display texts a digit goes to; they differ in how many digits they keep.
enum TEntryPart : uint8_t { epMantissa, epExponent };

// Removes every blank.
std::string StripSpaces(std::string_view text);

// Removes zeros in front of the first significant digit (after an optional "-"), but never
// the last character nor a zero that stands before the comma: 007 -> 7, 00,5 -> 0,5.
std::string StripLeadingZeros(std::string_view text);

// The number of characters "0" to "9".
int CountDigits(std::string_view text);

// The editing steps. Each takes a display text (number text and one blank) and returns the
// new display text.

// Mantissa: refused at 16 digits. Exponent: keeps the last three digits typed.
std::string AppendDigit(std::string_view text, char digit, TEntryPart part);
// Mantissa only; a second comma is refused.
std::string AppendComma(std::string_view text);
std::string ToggleSign(std::string_view text);
// Removes the last digit or comma; a text left empty, or holding only its minus sign,
// reads "0".
std::string DeleteLast(std::string_view text);

// Reads the mantissa and exponent display texts as one number. Sets DecimalChar to ','
// first; fails with EConvertError naming the joined text.
long double ParseEntry(std::string_view mantissa, std::string_view exponent);

// x rounded to P significant digits (P clamped to 2..18), a half away from zero, trailing
// zeros dropped; fixed notation from 0,0001 up to P integer digits, otherwise d,dddE<exp>.
// The separator is DecimalChar. Rounds from the correctly rounded 18-digit decimal of x, so a
// typed decimal half rounds as written. Not-finite values give "INF", "-INF" or "NAN".
std::string GeneralFormat(long double x, int P);

// The display's number text: GeneralFormat with 15 digits, reduced for magnitudes between
// 0.00001 and 0.1 so that the leading zeros count against the panel's width.
std::string FormatNumber(long double x);
