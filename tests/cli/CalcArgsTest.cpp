// The command line of raviz-calc: options wherever they stand, keys that look like options.
#include "cli/CalcArgs.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// Checks how ParseCalcArgs sorts an argument list into flags, option values and the keys left in
// Tokens, which keep their order. Nothing is calculated here, and a faulty command line comes back
// as a text in Error. Arguments such as "-", "--5" and "+/-" begin like options or contain dashes
// but must arrive as keys.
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

    a = ParseCalcArgs({"-h", "--version"});
    EXPECT_TRUE(a.Help);
    EXPECT_TRUE(a.Version);
    a = ParseCalcArgs({"--", "-h"}); // after "--" a key, and an unknown one
    EXPECT_FALSE(a.Help);
    EXPECT_EQ(a.Tokens, Args{"-h"});

    a = ParseCalcArgs({});
    EXPECT_TRUE(a.Tokens.empty());
    EXPECT_FALSE(a.Trace);
}

// Only the first "--" is taken out; a second one is already a key and stays in Tokens.
TEST(CalcArgs, DoubleDashEndsTheOptions)
{
    TCalcArgs a = ParseCalcArgs({"--trace", "--", "--e", "--", "--help", "2"});
    EXPECT_TRUE(a.Trace);
    EXPECT_FALSE(a.Help);
    EXPECT_EQ(a.Tokens, (Args{"--e", "--", "--help", "2"}));
    EXPECT_TRUE(a.Error.empty());
    a = ParseCalcArgs({"--units", "--", "--list"}); // a value, not the end of the options
    EXPECT_EQ(a.UnitsFile, "--");
    EXPECT_TRUE(a.List);
}

// The first unknown option is the one named, so the later "--Trace" does not appear in the
// message.
TEST(CalcArgs, UnknownOptionIsNamed)
{
    const TCalcArgs a = ParseCalcArgs({"2", "--unit", "--Trace"});
    EXPECT_EQ(a.Error, "Unbekannte Option '--unit' (Hilfe mit --help)");
}

// --units takes the next argument and --convert the next two, whatever they look like; the keys
// around them, "1" and "2", still end up in Tokens.
TEST(CalcArgs, UnitOptionsTakeTheirValuesAsTheyStand)
{
    TCalcArgs a = ParseCalcArgs({"--units", "--x.txt", "1", "--convert", "-", "--trace", "2"});
    EXPECT_EQ(a.UnitsFile, "--x.txt");
    EXPECT_TRUE(a.Convert);
    EXPECT_EQ(a.ConvertFrom, "-");
    EXPECT_EQ(a.ConvertTo, "--trace"); // a unit name, not the option
    EXPECT_FALSE(a.Trace);
    EXPECT_EQ(a.Tokens, (Args{"1", "2"}));
    EXPECT_TRUE(a.Error.empty());

    EXPECT_TRUE(ParseCalcArgs({"--list"}).List);
    // A single unit after --convert is as much an error as none.
    EXPECT_EQ(ParseCalcArgs({"1", "--convert", "Meter"}).Error,
              "Nach --convert fehlen die beiden Einheiten (--convert VON NACH)");
    EXPECT_EQ(ParseCalcArgs({"--units"}).Error, "Nach --units fehlt der Name der Einheitendatei");
}

} // namespace
