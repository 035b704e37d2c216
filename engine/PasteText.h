// Reading a pasted text as a number: either decimal separator is taken, but only once.
#pragma once

#include <optional>
#include <string>

// The number a pasted text holds: the first "." and then the first "," are replaced by
// DecimalChar, and what results must be a whole number text as TryStrToFloat reads it
// (blanks around it allowed, no tab or line end). So 3.14 and 3,14 give the same value and
// a text with a thousands separator, 1.234,5 or 1,234.5, gives none. Reads DecimalChar as it
// stands and leaves it so. Taken by value so that a clipboard of megabytes is not copied.
std::optional<long double> PastedNumber(std::string text);
