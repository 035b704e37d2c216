// How raviz-calc turns its input words into engine commands.
#include "cli/CalcTokens.h"

#include "engine/Commands.h"

#include <cstdio>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The character at i as the user typed it: a whole UTF-8 sequence, or a code for bytes
// that would not print.
std::string CharacterAt(std::string_view token, size_t i)
{
    const auto byte = static_cast<unsigned char>(token[i]);
    if (byte >= 0x20 && byte < 0x7F)
        return "'" + std::string(1, token[i]) + "'";
    size_t len = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    for (size_t k = 1; k < len; ++k)
        if (i + k >= token.size() || (static_cast<unsigned char>(token[i + k]) & 0xC0) != 0x80)
            len = 0;
    if (len > 0)
        return "'" + std::string(token.substr(i, len)) + "'";
    char code[24];
    std::snprintf(code, sizeof code, "mit dem Code %u", byte);
    return code;
}

// The Del key's caption stands for the backspace character, which no one types in a word.
constexpr std::string_view DeleteWord = "del";

// A word is typed as the window's keyboard types it, with two differences. The full stop is
// a decimal separator too, as the engine reads it, so numbers may be written either way. A
// carriage return inside a word is a stray byte (a line end from another system), not the
// Enter key, and is reported like any other unknown character.
std::string_view CharCommand(char c)
{
    if (c == '.')
        return ".";
    if (c == '\r')
        return {};
    return CommandForChar(static_cast<unsigned char>(c));
}

} // namespace

std::vector<std::string> SplitTokens(std::string_view line)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start)
            tokens.emplace_back(line.substr(start, i - start));
    }
    return tokens;
}

std::vector<std::string> TokenCommands(std::string_view token)
{
    const std::string word = LowerCaseCommand(token); // the engine's own case rule
    if (word == DeleteWord)
        return {std::string(CmdDelete)};
    if (FindCommandWord(word))
        return {word};

    std::vector<std::string> commands;
    commands.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        const std::string_view command = CharCommand(token[i]);
        if (command.empty())
            throw EUnknownKey("Unbekanntes Zeichen " + CharacterAt(token, i) + " in '" +
                              std::string(token) + "'");
        commands.emplace_back(command);
    }
    return commands;
}
