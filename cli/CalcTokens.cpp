// How raviz-calc turns its input into engine commands.
#include "cli/CalcTokens.h"

#include "engine/Commands.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The length of the UTF-8 sequence that starts at i, or 0 for a byte that starts none.
size_t SequenceLength(std::string_view text, size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80)
        return 1;
    size_t len = byte >= 0xF8 ? 0 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    for (size_t k = 1; k < len; ++k)
        if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            len = 0;
    return len;
}

// The character at i as the user typed it: a whole UTF-8 sequence, or a code for bytes
// that would not print.
std::string CharacterAt(std::string_view token, size_t i)
{
    const auto byte = static_cast<unsigned char>(token[i]);
    const size_t len = SequenceLength(token, i);
    if ((byte >= 0x20 && byte < 0x7F) || len > 1)
        return "'" + std::string(token.substr(i, len)) + "'";
    char code[24];
    std::snprintf(code, sizeof code, "mit dem Code %u", byte);
    return code;
}

// A message quotes no more of a token than a person reads at a glance: a token may be a
// whole file's worth of digits.
constexpr size_t QuotedCharacters = 40;

std::string TokenExcerpt(std::string_view token)
{
    size_t end = 0;
    for (size_t n = 0; n < QuotedCharacters && end < token.size(); ++n)
        end += std::max<size_t>(SequenceLength(token, end), 1);
    return end < token.size() ? std::string(token.substr(0, end)) + "…" : std::string(token);
}

// The Del key's caption stands for the backspace character, which no one types in a word.
constexpr std::string_view DeleteWord = "del";

constexpr size_t LongestWord = [] {
    size_t longest = DeleteWord.size();
    for (const TCommandWord& word : CommandWords)
        longest = std::max(longest, word.Word.size());
    return longest;
}();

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

template <typename TTokenSink> void ForEachToken(std::string_view text, TTokenSink&& sink)
{
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !IsSpace(text[i]))
            ++i;
        if (i > start)
            sink(text.substr(start, i - start));
    }
}

// The one rule behind TokenCommands, CheckInput and SendInput. A command word is short, so
// only a token of its length is lower-cased to compare it.
template <typename TSink> void ForEachTokenCommand(std::string_view token, TSink&& send)
{
    if (token.size() <= LongestWord) {
        const std::string word = LowerCaseCommand(token); // the engine's own case rule
        if (word == DeleteWord) {
            send(CmdDelete);
            return;
        }
        if (FindCommandWord(word)) {
            send(std::string_view(word));
            return;
        }
    }
    for (size_t i = 0; i < token.size(); ++i) {
        const std::string_view command = CharCommand(token[i]);
        if (command.empty())
            throw EUnknownKey("Unbekanntes Zeichen " + CharacterAt(token, i) + " in '" +
                              TokenExcerpt(token) + "'");
        send(command);
    }
}

} // namespace

std::vector<std::string> SplitTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    ForEachToken(text, [&](std::string_view token) { tokens.emplace_back(token); });
    return tokens;
}

std::vector<std::string> TokenCommands(std::string_view token)
{
    std::vector<std::string> commands;
    ForEachTokenCommand(token, [&](std::string_view command) { commands.emplace_back(command); });
    return commands;
}

void CheckInput(std::string_view text)
{
    ForEachToken(
        text, [](std::string_view token) { ForEachTokenCommand(token, [](std::string_view) {}); });
}

void SendInput(std::string_view text, const TCommandSink& Send)
{
    ForEachToken(text, [&](std::string_view token) { ForEachTokenCommand(token, Send); });
}
