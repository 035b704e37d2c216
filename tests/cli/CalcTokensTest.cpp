// Turning raviz-calc's input words into engine commands.
#include "cli/CalcTokens.h"

#include "cli/CalcArgs.h"
#include "engine/Commands.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using Cmds = std::vector<std::string>;

TEST(CalcTokens, WordsAndCharacters)
{
    // A token is first compared as a whole with the command words, ignoring case, and only
    // otherwise split into keys. So `exponent` stays a lower-case word, while the single key `e`
    // or `E` becomes `Exponent`; `w` becomes `sqrt`, and `del` becomes a backspace. Comma and
    // point are passed on as typed.
    const std::pair<const char*, Cmds> rows[] = {
        {"2+3*4=", {"2", "+", "3", "*", "4", "="}},
        {"sqrt", {"sqrt"}},
        {"SQR", {"sqr"}},
        {"Ca", {"ca"}},
        {"c", {"c"}},
        {"CE", {"ce"}},
        {"del", {"\b"}},
        {"DEL", {"\b"}},
        {"exponent", {"exponent"}},
        {"+/-", {"+/-"}},
        {"cot", {"cot"}},
        {"1,5e3", {"1", ",", "5", "Exponent", "3"}},
        {"2.5E#3", {"2", ".", "5", "Exponent", "#", "3"}},
        {"9w", {"9", "sqrt"}},
        {"(1)^W/-", {"(", "1", ")", "^", "sqrt", "/", "-"}},
        {"sqrt2", {}}, // not a word: its letters are no keys
    };
    for (const auto& [token, cmds] : rows) {
        // An empty command list marks a row whose token must be refused.
        if (cmds.empty())
            EXPECT_THROW(TokenCommands(token), EUnknownKey) << token;
        else
            EXPECT_EQ(TokenCommands(token), cmds) << token;
    }
}

TEST(CalcTokens, UnknownCharacterIsNamed)
{
    // The quote limit counts characters, not bytes. Forty digits and an `x` make 41, so the quote
    // stops after the digits and gets an ellipsis, while the message still names the `x`. The last
    // row has 41 two-byte letters and keeps 40 of them, which is 80 bytes. Control characters are
    // named by their code because they cannot be shown.
    const std::pair<const char*, const char*> rows[] = {
        {"2x3", "Unbekanntes Zeichen 'x' in '2x3'"},
        {"5%", "Unbekanntes Zeichen '%' in '5%'"},
        {"3\xC3\xA4", "Unbekanntes Zeichen '\xC3\xA4' in '3\xC3\xA4'"}, // a whole UTF-8 letter
        {"1\x07", "Unbekanntes Zeichen mit dem Code 7 in '1\x07'"},
        // Unlike the window's Enter key, a carriage return inside a word is no key.
        {"1\r", "Unbekanntes Zeichen mit dem Code 13 in '1\r'"},
        // A long token is quoted with its first 40 characters, never cut inside a letter.
        {"1234567890123456789012345678901234567890x",
         "Unbekanntes Zeichen 'x' in '1234567890123456789012345678901234567890…'"},
        {"123456789012345678901234567890123456789x", // 40 in all: quoted whole
         "Unbekanntes Zeichen 'x' in '123456789012345678901234567890123456789x'"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4",
         "Unbekanntes Zeichen '\xC3\xA4' in '"
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
         "…'"},
    };
    for (const auto& [token, message] : rows) {
        try {
            TokenCommands(token);
            // Reached only when nothing was thrown; without it an accepted token would pass
            // unnoticed.
            ADD_FAILURE() << token;
        } catch (const EUnknownKey& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

// False both for a refused token and for one that splits into several keys, such as `2+3` with its
// three commands. A listed word thus cannot pass by being spelled out letter by letter.
bool IsOneCommand(const std::string& token)
{
    try {
        return TokenCommands(token).size() == 1;
    } catch (const EUnknownKey&) {
        return false;
    }
}

// The help names exactly the words taken whole, and only keys among its characters.
TEST(CalcTokens, HelpListsWhatIsTaken)
{
    const std::string help = CalcUsage();
    // The words stand on the line above this phrase. The first search finds the line break that
    // ends that line, the second the break before it, so the list must stay on a single line of
    // the help.
    const size_t wordsEnd = help.rfind('\n', help.find("als ganzes Wort ein Befehl"));
    const size_t wordsStart = help.rfind('\n', wordsEnd - 1) + 1;
    std::istringstream listed(help.substr(wordsStart, wordsEnd - wordsStart));
    std::set<std::string> words;
    for (std::string word; listed >> word;) {
        EXPECT_TRUE(IsOneCommand(word)) << word;
        words.insert(word);
    }
    // Comparing whole sets works both ways: a command word missing from the help fails, and so
    // does a listed word that is not in CommandWords. `del` is added here by hand.
    std::set<std::string> taken = {"del"};
    for (const TCommandWord& word : CommandWords)
        taken.insert(LowerCaseCommand(word.Word));
    EXPECT_EQ(words, taken);

    // 12 is the length of the phrase searched for, blank included, and has to change with it.
    const size_t keysStart = help.find("Ziffern und ") + 12;
    std::istringstream keys(help.substr(keysStart, help.find("als Tasten") - keysStart));
    for (std::string key; keys >> key;)
        EXPECT_TRUE(IsOneCommand(key)) << key;
}

TEST(CalcTokens, SplitOnAnyWhiteSpace)
{
    // A carriage return separates tokens here, though TokenCommands refuses it inside a token.
    // Lines ending in CR LF therefore work as long as they are split first.
    EXPECT_EQ(SplitTokens("  2 +\t3\r"), (Cmds{"2", "+", "3"}));
    EXPECT_TRUE(SplitTokens(" \t ").empty());
}

// Checking sends nothing; sending gives what the tokens give, and stops where a check fails.
TEST(CalcTokens, CheckThenSendALine)
{
    Cmds sent;
    const TCommandSink record = [&](std::string_view cmd) { sent.emplace_back(cmd); };
    // One line mixes a number split into keys, an upper-case word, `del` and `+/-`, separated by
    // both blanks and tabs.
    SendInput(" 1,5e3\tSQRT del +/- ", record);
    EXPECT_EQ(sent, (Cmds{"1", ",", "5", "Exponent", "3", "sqrt", "\b", "+/-"}));

    EXPECT_NO_THROW(CheckInput("2 + 3 ="));
    EXPECT_THROW(CheckInput("2 + 3 = ?"), EUnknownKey);
    sent.clear();
    // Sending does not check ahead: 7 and 8 are already out when the `?` throws, and the 9 never
    // follows. A caller that wants all or nothing has to call CheckInput first.
    EXPECT_THROW(SendInput("7 8?9", record), EUnknownKey);
    EXPECT_EQ(sent, (Cmds{"7", "8"}));
}

} // namespace
