// Reading a pasted text as a number.
#include "engine/PasteText.h"

#include "platform/FloatText.h"

namespace {

void ReplaceFirst(std::string& text, char from, char to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text[at] = to;
}

} // namespace

std::optional<long double> PastedNumber(std::string text)
{
    // Every step is linear, so a huge text is quickly ignored like any other non-number.
    ReplaceFirst(text, '.', DecimalChar);
    ReplaceFirst(text, ',', DecimalChar);
    long double value = 0;
    if (!TryStrToFloat(text, value))
        return std::nullopt;
    return value;
}
