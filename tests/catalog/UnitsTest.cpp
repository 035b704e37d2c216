// Loading the catalogue from fixture texts, and its queries.
#include "catalog/Units.h"
#include "engine/VarnCalc.h"
#include "tests/catalog/UnitsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Feeds catalogue texts held in memory to TUnits and checks what it keeps, what it reports and how
// it answers queries. The loading tables go through Load, which flattens a catalogue into one dump
// string beside the recorded messages, while the query tests share one small catalogue with
// recurring names. The last conversion test carries the factors and offsets on into TVarnCalc.
// Loading sets the process-wide DecimalChar, so tests that care about it hold a guard. Literals
// are split after a hex escape when the next letter is itself a hex digit, as in \xDF before "e]",
// or the escape would swallow it.
const std::string Example = "; Beispiel\r\n"
                            "[L\xE4ngenma\xDF"
                            "e]\r\n"
                            "Meter,m,1,0\r\n"
                            "Kilometer,km,1000,0\r\n"
                            "Zoll,in,0.0254,0\r\n"
                            "[Temperatur]\r\n"
                            "Kelvin,K,1,0\r\n"
                            "Grad Celsius,\xB0"
                            "C,1,-273.15\r\n"
                            "Grad Fahrenheit,\xB0"
                            "F,0.5555555555555556,-255.3722222222222\r\n";

// Both members are copies, so they outlive the catalogue and the reporter, which are local to
// Load.
struct Loaded {
    std::string dump;
    std::vector<std::string> messages;
};

Loaded Load(const std::string& bytes, bool readFailed = false)
{
    RecordingReport report;
    const TUnits units(TUnitsBytes{bytes, readFailed}, report);
    return {Dump(units), report.Texts};
}

using M = std::vector<std::string>;

TEST(UnitsLoad, FixtureTable)
{
    const struct {
        const char* what;
        std::string bytes;
        // The dump prints six significant digits, so 0.5555555555555556 appears as 0.555556. It
        // cannot show a loss of precision; NumberFields compares the values exactly.
        std::string dump;
        M messages;
        bool readFailed = false;
    } rows[] = {
        {"empty file", "", "", {}},
        {"comments only", "; eins\r\n;zwei\r\n;", "", {}},
        {"example, 1252, CRLF",
         Example,
         "[Längenmaße][Temperatur] 0:Meter|m|1|0 0:Kilometer|km|1000|0 0:Zoll|in|0.0254|0 "
         "1:Kelvin|K|1|0 1:Grad Celsius|°C|1|-273.15 1:Grad Fahrenheit|°F|0.555556|-255.372",
         {}},
        {"category names", "[]\r\n[ohne Klammer\r\n[ A ]rest]\r\n[", "[][][ A ][]", {}},
        {"same name twice, empty category", "[A]\r[A]\rm,m,1,0", "[A][A] 1:m|m|1|0", {}},
        {"units above the first category", "m,m,1,0\r\n[A]", "[A] -1:m|m|1|0", {}},
        {"three fields",
         "[A]\r\nm,m,1,0\r\nx,y,1\r\nz,z,1,0",
         "[A] 0:m|m|1|0",
         {BadLineMessage(3)}},
        {"five or more fields", "m,m,1,0,mehr,noch mehr", " -1:m|m|1|0", {}},
        {"decimal comma splits the factor", "Zoll,in,2,54,0", " -1:Zoll|in|2|54", {}},
        {"trimming", "  Meter \t, m ,\t1 , 0 \t", " -1:Meter|m|1|0", {}},
        {"blank line is a bad unit line", "[A]\r\n \t\r\nm,m,1,0", "[A]", {BadLineMessage(2)}},
        {"comment with a blank before it", "[A]\r\n ;x", "[A]", {BadLineMessage(2)}},
        {"category with a blank before it", "[A]\r\n [B]", "[A]", {BadLineMessage(2)}},
        {"line numbers count every line",
         "; c\r\n\r\n[A]\r\n\r\nkaputt",
         "[A]",
         {BadLineMessage(5)}},
        {"bad line ends loading",
         "a,a,1,0\r\nb,b,x,0\r\n[B]\r\nc,c,1,0",
         " -1:a|a|1|0",
         {BadLineMessage(2)}},
        {"Ctrl-Z", "[A]\r\nm,m,1,0\x1A\r\nkaputt", "[A] 0:m|m|1|0", {}},
        {"line feeds only", "; c\n[A]\nm,m,1,0\n[B]\nk,K,1,0\n", "[A][B] 0:m|m|1|0 1:k|K|1|0", {}},
        {"line feeds only, bad line", "[A]\n\nm,m\n", "[A]", {BadLineMessage(3)}},
        {"carriage returns only", "[A]\rm,m,1,0\r[B]\rk,K,1,0", "[A][B] 0:m|m|1|0 1:k|K|1|0", {}},
        {"UTF-8 with mark",
         "\xEF\xBB\xBF[L\xC3\xA4nge]\nGrad,\xC2\xB0,1,0",
         "[Länge] 0:Grad|°|1|0",
         {}},
        {"UTF-8 without mark",
         "[Temperatur]\nGrad Celsius,\xC2\xB0"
         "C,1,-273.15",
         "[Temperatur] 0:Grad Celsius|°C|1|-273.15",
         {}},
        {"NUL bytes", "[A\0B]\r\n\0m\0,x,1,0\0"s, "[A\0B] 0:m|x|1|0"s, {}},
        {"read error after two lines",
         "[A]\r\nm,m,1,0\r\nk,k,1",
         "[A] 0:m|m|1|0",
         {BadLineMessage(2)},
         true},
        {"bad line before a read error", "x\r\nm,m,1,0\r\n", "", {BadLineMessage(1)}, true},
    };
    for (const auto& row : rows) {
        const Loaded got = Load(row.bytes, row.readFailed);
        EXPECT_EQ(got.dump, row.dump) << row.what;
        EXPECT_EQ(got.messages, row.messages) << row.what;
    }
}

TEST(UnitsLoad, NumberFields)
{
    const struct {
        const char* field;
        // Empty means that the field must be refused.
        std::optional<long double> value;
    } rows[] = {
        {"1e3", 1000.0L},
        {"+2.5", 2.5L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"-273.15", -273.15L},
        {"1E-3", 0.001L},
        {"0.55555555555555555556", 5.0L / 9.0L},
        {"1 000", {}},
        {"", {}},
        {"abc", {}},
        {"1.5x", {}},
        {"1e99999", {}},
        {"0x10", {}},
    };
    for (const auto& row : rows) {
        for (const bool asOffset : {false, true}) {
            // "1e3" gives "u,n,1e3,0" and then "u,n,1,1e3". The empty field gives "u,n,,0" and
            // "u,n,1,", so a missing number is refused in the middle and at the end of a line.
            const std::string line = asOffset ? "u,n,1,"s + row.field : "u,n,"s + row.field + ",0";
            RecordingReport report;
            const TUnits units(TUnitsBytes{line}, report);
            // No category line precedes the unit, so it is position 0 of category -1. If the line
            // was refused, that position is vacant and the query returns nullopt, which matches
            // the empty expected value.
            const auto got = asOffset ? units.Offset(-1, 0) : units.Factor(-1, 0);
            // Compared without tolerance: the twenty digits of 0.55555555555555555556 must give
            // the same long double as 5.0L / 9.0L.
            EXPECT_EQ(got, row.value) << line;
            EXPECT_EQ(report.Texts, row.value ? M{} : M{BadLineMessage(1)}) << line;
        }
    }
}

TEST(UnitsLoad, DecimalCharIsPointAfterLoading)
{
    // Stands before the assignment so that it sees the separator as it was before this test.
    const DecimalCharGuard guard;
    DecimalChar = ',';
    RecordingReport report;
    const TUnits units(TUnitsBytes{"u,n,1.5,0"}, report); // the user's ',' must not leak in
    EXPECT_EQ(units.Factor(-1, 0), 1.5L);
    // A successful load leaves the point in place instead of bringing the comma back.
    EXPECT_EQ(DecimalChar, '.');
    EXPECT_TRUE(report.Texts.empty());
}

// The message separates its two sentences with a carriage return. The stream reporter must turn
// that into a line feed and end the text with another, or a terminal would overwrite the first
// sentence.
TEST(UnitsLoad, MessageText)
{
    EXPECT_EQ(BadLineMessage(17),
              "Fehler in \"units.txt\", Zeile 17.\rKann Datei nicht vollständig laden!");
    std::ostringstream out;
    TUnitsReportStream stream(out);
    stream.ShowBadLine(BadLineMessage(3));
    EXPECT_EQ(out.str(),
              "Fehler in \"units.txt\", Zeile 3.\nKann Datei nicht vollständig laden!\n");
}

// Categories are numbered by their lines: A is 0, leer is 1, and the two B lines give 2 and 3,
// because a repeated name opens a new category. Changing the text shifts the positions that the
// tests below spell out.
class UnitsQueries : public testing::Test {
protected:
    // Must stay above units: members are initialised in the order of declaration, and the
    // initialiser of units uses the reporter.
    RecordingReport report;
    // Units above the first category, a category without units, names that recur.
    const TUnits units{TUnitsBytes{"lose,l,7,0\r\n"
                                   "[A]\r\n"
                                   "a0,x,1,0\r\n"
                                   "[leer]\r\n"
                                   "[B]\r\n"
                                   "b0,x,10,1\r\n"
                                   "b1,x,20,2\r\n"
                                   "a0,x,30,3\r\n"
                                   "[B]\r\n"
                                   "b1,x,40,4\r\n"},
                       report};
};

// Names come in file order, and -1 selects the units above the first category. Numbers outside -1
// to 3 give an empty list, just like a category without units.
TEST_F(UnitsQueries, UnitNames)
{
    EXPECT_EQ(units.UnitNames(-1), (std::vector<std::string>{"lose"}));
    EXPECT_EQ(units.UnitNames(0), (std::vector<std::string>{"a0"}));
    EXPECT_EQ(units.UnitNames(1), (std::vector<std::string>{}));
    EXPECT_EQ(units.UnitNames(2), (std::vector<std::string>{"b0", "b1", "a0"}));
    EXPECT_EQ(units.UnitNames(3), (std::vector<std::string>{"b1"}));
    EXPECT_EQ(units.UnitNames(4), (std::vector<std::string>{}));
    EXPECT_EQ(units.UnitNames(-2), (std::vector<std::string>{}));
}

TEST_F(UnitsQueries, FactorAndOffsetByPositionInCategory)
{
    EXPECT_EQ(units.Factor(2, 2), 30.0L); // the third unit of B, not the third of the file
    EXPECT_EQ(units.Offset(2, 2), 3.0L);
    EXPECT_EQ(units.Factor(2, 0), 10.0L);
    EXPECT_EQ(units.Factor(3, 0), 40.0L);
    EXPECT_EQ(units.Factor(-1, 0), 7.0L);
    // Several rows would hit a neighbour if the index ran past its category: {2, 3} would reach b1
    // of the second B, {1, 0} would reach b0, and {-1, 1} would reach a0 of A.
    const struct {
        int category, index;
    } missing[] = {{2, -1}, {2, 3},   {1, 0},  {1, -1},       {4, 0},
                   {-1, 1}, {-1, -1}, {-5, 0}, {0, 1'000'000}};
    for (const auto& m : missing) {
        EXPECT_EQ(units.Factor(m.category, m.index), std::nullopt) << m.category << "," << m.index;
        EXPECT_EQ(units.Offset(m.category, m.index), std::nullopt) << m.category << "," << m.index;
        EXPECT_EQ(units.UnitAt(m.category, m.index), nullptr);
    }
}

// A TConversion lists both factors first and then both offsets, source before target: b0 (10, 1)
// to a0 (30, 3) is {10, 30, 1, 3}. Reversing swaps within each pair.
TEST_F(UnitsQueries, ConversionFromListPositions)
{
    // Category, from and to as the panel's three lists give them.
    EXPECT_EQ(units.Conversion(2, 0, 2), (TConversion{10, 30, 1, 3}));
    EXPECT_EQ(units.Conversion(2, 0, 2)->Reversed(), (TConversion{30, 10, 3, 1}));
    EXPECT_EQ(units.Conversion(2, 1, 1), (TConversion{20, 20, 2, 2}));
    EXPECT_EQ(units.Conversion(-1, 0, 0), (TConversion{7, 7, 0, 0}));
    // No category, no unit picked, a position beyond the list: on either side.
    const struct {
        int category, index;
    } missing[] = {{2, -1}, {2, 3}, {1, 0}, {1, -1}, {4, 0}, {-1, 1}, {-5, 0}, {0, 1'000'000}};
    for (const auto& m : missing) {
        // For category 2 the other side is b0, so nullopt can come only from the missing position.
        // In the other rows -1 leaves both sides without a unit.
        const int valid = m.category == 2 ? 0 : -1;
        EXPECT_EQ(units.Conversion(m.category, m.index, valid), std::nullopt)
            << m.category << "," << m.index;
        EXPECT_EQ(units.Conversion(m.category, valid, m.index), std::nullopt)
            << m.category << "," << m.index;
    }
    EXPECT_EQ(units.Conversion(0, -1, -1), std::nullopt);
}

TEST_F(UnitsQueries, ConversionOfANameInSeveralCategoriesTakesThatCategorysUnit)
{
    // raviz-calc looks "a0" up by name: it stands in A and in B with other factors.
    const std::vector<TUnitPlace> a0 = units.FindUnit("a0");
    const std::vector<TUnitPlace> b0 = units.FindUnit("b0");
    // The sizes are asserted because the lines below index into both vectors.
    ASSERT_EQ(a0.size(), 2u);
    ASSERT_EQ(b0.size(), 1u);
    // b0 stands at {2, 0} and the second a0 at {2, 2}. Taking the index of the first a0, which is
    // 0, would convert b0 to itself.
    EXPECT_EQ(units.Conversion(b0[0].Category, b0[0].Index, a0[1].Index),
              (TConversion{10, 30, 1, 3}));
    EXPECT_EQ(units.Conversion(a0[0].Category, a0[0].Index, a0[0].Index),
              (TConversion{1, 1, 0, 0}));
}

// The expected values follow (value * FromFactor - FromOffset + ToOffset) / ToFactor. For 100 °C
// to °F that is (100 + 273.15 - 255.3722...) / 0.5555... = 212.
TEST(UnitsConversion, FedToTheCalculatorInBothDirections)
{
    const DecimalCharGuard guard;
    RecordingReport report;
    // Factors and offsets written from the definitions: 1 in = 0.0254 m, 0 °C = 273.15 K,
    // 1 °F = 5/9 K.
    const TUnits units(TUnitsBytes{"[Längenmaße]\n"
                                   "Meter,m,1,0\n"
                                   "Zoll,in,0.0254,0\n"
                                   "[Temperatur]\n"
                                   "Kelvin,K,1,0\n"
                                   "Grad Celsius,°C,1,-273.15\n"
                                   "Grad Fahrenheit,°F,0.55555555555555555556,"
                                   "-255.37222222222222222\n"},
                       report);
    const struct {
        int category, from, to;
        // When set, the conversion is reversed first, so value is in the unit of "to" and expected
        // in the unit of "from".
        bool back;
        long double value, expected;
    } rows[] = {
        {0, 1, 0, false, 1, 0.0254L},
        {0, 1, 0, true, 0.0254L, 1},
        {0, 0, 1, false, 1, 1 / 0.0254L},
        {1, 1, 2, false, 100, 100 * 9 / 5.0L + 32},
        {1, 1, 2, false, -40, -40},
        {1, 1, 2, true, 212, 100},
        {1, 2, 0, false, 32, 273.15L},
        {1, 0, 2, true, 32, 273.15L}, // back from K to °F is °F to K
    };
    for (const auto& row : rows) {
        const std::optional<TConversion> conversion =
            units.Conversion(row.category, row.from, row.to);
        // Asserted, since the next line dereferences the optional.
        ASSERT_TRUE(conversion);
        const TConversion c = row.back ? conversion->Reversed() : *conversion;
        TVarnCalc calc;
        calc.SetValue(row.value);
        calc.ConvertValue(c.FromFactor, c.ToFactor, c.FromOffset, c.ToOffset);
        // The error is relative, so no row may expect 0. It is computed in long double and
        // narrowed only afterwards; rounding both values to double first would hide differences
        // near 1e-18.
        EXPECT_NEAR(static_cast<double>((calc.Value() - row.expected) / row.expected), 0.0, 1e-18)
            << row.value << " " << row.from << (row.back ? " <- " : " -> ") << row.to;
    }
}

// FindUnit compares names exactly and returns each place as category and position, in file order.
// FindUnitOrSymbol also accepts the symbol, so "x" finds the five units that carry it.
TEST_F(UnitsQueries, LookupsByName)
{
    EXPECT_EQ(units.CategoryIndex("B"), 2); // the first of two
    EXPECT_EQ(units.CategoryIndex("leer"), 1);
    EXPECT_EQ(units.CategoryIndex("b"), std::nullopt);
    EXPECT_EQ(units.FindUnit("a0"), (std::vector<TUnitPlace>{{0, 0}, {2, 2}}));
    EXPECT_EQ(units.FindUnit("b1"), (std::vector<TUnitPlace>{{2, 1}, {3, 0}}));
    EXPECT_EQ(units.FindUnit("lose"), (std::vector<TUnitPlace>{{-1, 0}}));
    EXPECT_EQ(units.FindUnit("A0"), std::vector<TUnitPlace>{});
    // By name or symbol; in any case of A to Z only when no unit has the spelling itself.
    EXPECT_EQ(units.FindUnitOrSymbol("x"),
              (std::vector<TUnitPlace>{{0, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 0}}));
    EXPECT_EQ(units.FindUnitOrSymbol("B1"), (std::vector<TUnitPlace>{{2, 1}, {3, 0}}));
    EXPECT_EQ(units.FindUnitOrSymbol("L"), (std::vector<TUnitPlace>{{-1, 0}}));
    EXPECT_EQ(units.FindUnitOrSymbol("l"), (std::vector<TUnitPlace>{{-1, 0}}));
    EXPECT_EQ(units.FindUnitOrSymbol("x0"), std::vector<TUnitPlace>{});
    const auto ofB = units.UnitsOf(2);
    ASSERT_EQ(ofB.size(), 3u);
    EXPECT_EQ(ofB[1]->Name, "b1");
    EXPECT_EQ(ofB[1]->Factor, 20.0L);
    // Compares addresses: both queries must lead to the same unit object, not to equal copies.
    EXPECT_EQ(ofB[1], units.UnitAt(2, 1));
}

// An empty text is a valid catalogue, and queries on it must answer with empty results for any
// position the panel passes.
TEST(UnitsQueriesEmpty, NoCategoriesNoUnits)
{
    RecordingReport report;
    const TUnits units(TUnitsBytes{""}, report);
    EXPECT_TRUE(units.Categories().empty());
    EXPECT_TRUE(units.UnitNames(0).empty());
    // What the conversion panel asks with empty lists.
    EXPECT_EQ(units.Factor(-1, -1), std::nullopt);
    EXPECT_EQ(units.Factor(0, -1), std::nullopt);
    EXPECT_EQ(units.Offset(0, 0), std::nullopt);
}

} // namespace
