// The calculator's command vocabulary.
#include "engine/Commands.h"

namespace {

char LowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameCommand(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerCase(a[i]) != LowerCase(b[i]))
            return false;
    return true;
}

// The characters the keyboard sends as themselves, in code order.
constexpr std::string_view TypedKeys = "#()*+,-/0123456789=^";

} // namespace

std::string LowerCaseCommand(std::string_view command)
{
    std::string out(command);
    for (char& c : out)
        c = LowerCase(c);
    return out;
}

const TCommandWord* FindCommandWord(std::string_view word)
{
    for (const TCommandWord& entry : CommandWords)
        if (SameCommand(word, entry.Word))
            return &entry;
    return nullptr;
}

std::string_view CommandForChar(char32_t c)
{
    if (c < 0x80) {
        const size_t at = TypedKeys.find(static_cast<char>(c));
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
