// The command line of raviz-calc: options wherever they stand, keys that look like options.
#include "CalcArgs.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(CalcArgs, OptionsAndTokens)
{
    TCalcArgs a = ParseCalcArgs({"--trace", "2", "-", "--5", "+/-", "="});
    EXPECT_TRUE(a.Trace);
    EXPECT_FALSE(a.Help);
    EXPECT_EQ(a.Tokens, (Args{"2", "-", "--5", "+/-", "="}));
    EXPECT_TRUE(a.Error.empty());

    a = ParseCalcArgs({"1", "--help"});
    EXPECT_TRUE(a.Help);
    EXPECT_EQ(a.Tokens, Args{"1"});

    a = ParseCalcArgs({});
    EXPECT_TRUE(a.Tokens.empty());
    EXPECT_FALSE(a.Trace);
}

TEST(CalcArgs, UnknownOptionIsNamed)
{
    const TCalcArgs a = ParseCalcArgs({"2", "--units", "--Trace"});
    EXPECT_EQ(a.Error, "Unbekannte Option '--units' (Hilfe mit --help)");
}

} // namespace
