// The process-wide decimal separator and the text-to-number conversion that uses it.
#pragma once

#include <string>
#include <string_view>

// The one decimal separator of the whole process. Starts as the separator of the
// user's regional settings; the units loader sets it to '.', the engine to ','.
// Nothing restores an earlier value: whoever converts last decides.
extern char DecimalChar;

// The separator of the user's regional settings, as the process found it at start.
char SystemDecimalChar();

// Reads text as a number with DecimalChar as the decimal point:
//   [spaces] [+|-] digits [DecimalChar digits] [(E|e) [+|-] digits] [spaces]
// with at least one digit or the separator in the mantissa; an exponent without digits
// counts as 0. Only blanks count as spaces. Correctly rounded to nearest, independent of
// the C locale. A result beyond the extended range fails; one too small for it reads 0.
bool TryStrToFloat(std::string_view text, long double& value);

// As TryStrToFloat, but fails with EConvertError "'<text>' ist kein gültiger Gleitkommawert".
long double StrToFloat(std::string_view text);

// The message of a failed conversion of text.
std::string ConvertErrorMessage(std::string_view text);
