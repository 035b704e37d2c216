// The calculator's command vocabulary.
#include "engine/Commands.h"

#include "platform/AsciiCase.h"

namespace {

// The characters the keyboard sends as themselves, in code order.
constexpr std::string_view TypedKeys = "#()*+,-/0123456789=^";

} // namespace

std::string LowerCaseCommand(std::string_view command)
{
    return AsciiLowerCopy(command);
}

const TCommandWord* FindCommandWord(std::string_view word)
{
    // A hit points into the constant table, so it stays valid for the whole run.
    for (const TCommandWord& entry : CommandWords)
        if (AsciiEqualNoCase(word, entry.Word))
            return &entry;
    return nullptr;
}

std::string_view CommandForChar(char32_t c)
{
    // The range is checked before the narrowing cast: U+0130 cut to one byte would be 0x30 and
    // pass as the digit "0".
    if (c < 0x80) {
        const size_t at = TypedKeys.find(static_cast<char>(c));
        // The view points into TypedKeys, which has static storage, so it outlives the call.
        if (at != std::string_view::npos)
            return TypedKeys.substr(at, 1);
    }
    switch (c) {
    case U'\r':
        return CmdEquals;
    case U'E':
    case U'e':
        return CmdExponent;
    case U'W':
    case U'w':
        return CmdSqrt;
    default:
        return {};
    }
}
