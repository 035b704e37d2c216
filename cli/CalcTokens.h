// How raviz-calc turns its input into engine commands: tokens between blanks, and the
// commands each token sends, handed on one at a time straight from the input's bytes.
#pragma once

#include "platform/Errors.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A character in the input that is no key; the message names it and quotes the start of
// its token.
class EUnknownKey : public ERavizError {
public:
    using ERavizError::ERavizError;
};

using TCommandSink = std::function<void(std::string_view command)>;

// Splits input on white space (blanks, tabs, line ends).
std::vector<std::string> SplitTokens(std::string_view text);

// The commands one token sends: one of the engine's command words (c, ca, ce, exponent,
// sqrt, sqr, sin, cos, tan, cot, +/-) or del, in any case, as one command, lower-cased; any
// other token character by character as the window's keyboard types it, the full stop
// included (e/E as "Exponent", w/W as "sqrt"). Throws EUnknownKey for any other character.
std::vector<std::string> TokenCommands(std::string_view token);

// Throws EUnknownKey for the first character of text, split as SplitTokens does, that
// TokenCommands would refuse. Nothing is sent, so a line can be checked before it runs.
void CheckInput(std::string_view text);

// Sends the commands of every token of text in order, as TokenCommands gives them, without
// building them first: memory stays that of the text. Throws EUnknownKey where CheckInput
// would, after sending what came before.
void SendInput(std::string_view text, const TCommandSink& Send);
