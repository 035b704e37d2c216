// How raviz-calc turns its input words into engine commands.
#pragma once

#include "platform/Errors.h"

#include <string>
#include <string_view>
#include <vector>

// A character in the input that is no key; the message names it.
class EUnknownKey : public ERavizError {
public:
    using ERavizError::ERavizError;
};

// Splits a line of input on white space (blanks, tabs, line ends).
std::vector<std::string> SplitTokens(std::string_view line);

// The commands one token sends: one of the engine's command words (c, ca, ce, exponent,
// sqrt, sqr, sin, cos, tan, cot, +/-) or del, in any case, as one command, lower-cased; any
// other token character by character as the window's keyboard types it, the full stop
// included (e/E as "Exponent", w/W as "sqrt"). Throws EUnknownKey for any other character.
std::vector<std::string> TokenCommands(std::string_view token);
