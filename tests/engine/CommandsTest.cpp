// The command vocabulary: which typed characters the window routes and to what, and how
// command words are recognised.
#include "engine/Commands.h"
#include "engine/VarnCalc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(Commands, KeyboardRoutesExactlyTheCalculatorsCharacters)
{
    const std::map<char32_t, std::string_view> expected = {
        {U'#', "#"},  {U'(', "("},        {U')', ")"},        {U'*', "*"},    {U'+', "+"},
        {U',', ","},  {U'-', "-"},        {U'/', "/"},        {U'0', "0"},    {U'1', "1"},
        {U'2', "2"},  {U'3', "3"},        {U'4', "4"},        {U'5', "5"},    {U'6', "6"},
        {U'7', "7"},  {U'8', "8"},        {U'9', "9"},        {U'=', "="},    {U'^', "^"},
        {U'\r', "="}, {U'E', "Exponent"}, {U'e', "Exponent"}, {U'W', "sqrt"}, {U'w', "sqrt"},
    };
    std::map<char32_t, std::string_view> routed;
    // Beyond the 16-bit range too: a character that only its low bits made "#" is no key.
    for (char32_t c = 0; c < 0x30000; ++c)
        if (const std::string_view command = CommandForChar(c); !command.empty())
            routed[c] = command;
    EXPECT_EQ(routed, expected);
    for (const char32_t c :
         {U'.', U'\b', U'c', U'C', U'\x1b', U' ', U'\0', U'\u2212', U'\U00010023'})
        EXPECT_TRUE(CommandForChar(c).empty()) << static_cast<uint32_t>(c);
}

TEST(Commands, WordsAreWholeAndTakenInAnyCase)
{
    const std::pair<const char*, int> rows[] = {
        {"c", waClearEntry},
        {"C", waClearEntry},
        {"ca", waClearAll},
        {"Ce", waClearAll},
        {"+/-", waChangeSign},
        {"EXPONENT", waExponent},
        {"Exponent", waExponent},
        {"SqRt", waFunction},
        {"sqr", waFunction},
        {"COT", waFunction},
        // Look-alikes: prefixes, blanks, the raviz-calc-only "del", a lone "e".
        {"sqrtx", -1},
        {"exponen", -1},
        {"sqrt ", -1},
        {" ca", -1},
        {"del", -1},
        {"e", -1},
        {"", -1},
        {"+/", -1},
    };
    for (const auto& [word, action] : rows) {
        const TCommandWord* found = FindCommandWord(word);
        if (action < 0) {
            EXPECT_EQ(found, nullptr) << word;
        } else {
            ASSERT_NE(found, nullptr) << word;
            EXPECT_EQ(found->Action, action) << word;
        }
    }
}

// Every function word changes the value shown: none of them is a dead entry of the table.
TEST(Commands, EveryFunctionWordActs)
{
    for (const TCommandWord& word : CommandWords) {
        if (word.Action != waFunction)
            continue;
        TVarnCalc calc;
        calc.ExecCommand("2");
        calc.ExecCommand(word.Word);
        EXPECT_EQ(calc.State(), stFunction) << word.Word;
        EXPECT_NE(calc.Value(), 2.0L) << word.Word;
    }
}

} // namespace
