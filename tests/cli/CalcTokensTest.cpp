// Turning raviz-calc's input words into engine commands.
#include "cli/CalcTokens.h"

#include <gtest/gtest.h>

namespace {

using Cmds = std::vector<std::string>;

TEST(CalcTokens, WordsAndCharacters)
{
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
        if (cmds.empty())
            EXPECT_THROW(TokenCommands(token), EUnknownKey) << token;
        else
            EXPECT_EQ(TokenCommands(token), cmds) << token;
    }
}

TEST(CalcTokens, UnknownCharacterIsNamed)
{
    const std::pair<const char*, const char*> rows[] = {
        {"2x3", "Unbekanntes Zeichen 'x' in '2x3'"},
        {"5%", "Unbekanntes Zeichen '%' in '5%'"},
        {"3\xC3\xA4", "Unbekanntes Zeichen '\xC3\xA4' in '3\xC3\xA4'"}, // a whole UTF-8 letter
        {"1\x07", "Unbekanntes Zeichen mit dem Code 7 in '1\x07'"},
        // Unlike the window's Enter key, a carriage return inside a word is no key.
        {"1\r", "Unbekanntes Zeichen mit dem Code 13 in '1\r'"},
    };
    for (const auto& [token, message] : rows) {
        try {
            TokenCommands(token);
            ADD_FAILURE() << token;
        } catch (const EUnknownKey& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(CalcTokens, SplitOnAnyWhiteSpace)
{
    EXPECT_EQ(SplitTokens("  2 +\t3\r"), (Cmds{"2", "+", "3"}));
    EXPECT_TRUE(SplitTokens(" \t ").empty());
}

} // namespace
