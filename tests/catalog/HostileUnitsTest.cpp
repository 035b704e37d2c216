// Files no one should write, which must still neither crash nor hang the loader: huge
// lines, binary garbage, NUL bytes, huge numbers, a million categories.
#include "catalog/Units.h"
#include "tests/catalog/UnitsFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

namespace {

// Holds for every loaded catalogue, whatever the file looked like.
void ExpectConsistent(const TUnits& units, const RecordingReport& report)
{
    EXPECT_LE(report.Texts.size(), 1u);
    size_t listed = 0;
    for (int c = -1; c < static_cast<int>(units.Categories().size()); ++c)
        listed += units.UnitNames(c).size();
    EXPECT_EQ(listed, units.UnitList().size()); // every unit belongs to -1 or a real category
}

TEST(HostileUnits, HundredMegabyteLine)
{
    const size_t size = 100u << 20;
    {
        std::string bytes(size, 'x'); // a unit line without a single comma
        RecordingReport report;
        const TUnits units(TUnitsBytes{bytes}, report);
        EXPECT_EQ(report.Texts, std::vector<std::string>{BadLineMessage(1)});
        EXPECT_TRUE(units.UnitList().empty());
    }
    {
        std::string bytes(size, 'y');
        bytes.front() = '[';
        bytes[size - 3] = ']';
        bytes[size - 2] = '\n';
        bytes.back() = '[';
        // A category name of a hundred megabytes: a bad line, as no list could show it.
        RecordingReport report;
        const TUnits units(TUnitsBytes{bytes}, report);
        EXPECT_TRUE(units.Categories().empty());
        EXPECT_EQ(report.Texts, std::vector<std::string>{BadLineMessage(1)});
    }
}

// Names of categories and units and the units' symbols have at most 200 characters, counted
// as characters, not bytes; a longer one is a bad line, and what came before it loads.
TEST(HostileUnits, NamesPastTwoHundredCharactersAreBadLines)
{
    auto repeat = [](std::string_view piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const std::string fits = repeat("x", 200), over = repeat("x", 201);
    const std::string umlauts = repeat("\xC3\xA4", 200), euros = repeat("\xE2\x82\xAC", 201);
    const struct {
        std::string Line;
        bool Loads;
    } rows[] = {
        {"[" + fits + "]", true},
        {"[" + over + "]", false},
        {"[" + umlauts + "]", true}, // 400 bytes, 200 characters
        {"[" + euros + "]", false},
        {fits + ",s,1,0", true},
        {over + ",s,1,0", false},
        {umlauts + ",s,1,0", true},
        {"u," + fits + ",1,0", true},
        {"u," + over + ",1,0", false},
        {"u," + euros + ",1,0", false},
        {"u,s,1,0," + over, true}, // fields after the four are no names
    };
    for (const auto& row : rows) {
        const std::string bytes = "[K]\nvorher,v,1,0\n" + row.Line + "\n";
        RecordingReport report;
        const TUnits units(TUnitsBytes{bytes}, report);
        const std::string shown =
            row.Line.substr(0, 12) + "... (" + std::to_string(row.Line.size()) + " bytes)";
        EXPECT_EQ(report.Texts, row.Loads ? std::vector<std::string>{}
                                          : std::vector<std::string>{BadLineMessage(3)})
            << shown;
        EXPECT_EQ(units.Factor(0, 0), 1.0L) << shown; // the line before is kept
        const size_t loaded = units.Categories().size() + units.UnitList().size();
        EXPECT_EQ(loaded, row.Loads ? 3u : 2u) << shown;
    }
}

TEST(HostileUnits, TwentyMillionEmptyLines)
{
    // As many lines as bytes: what the loader sizes from the line count must stay bounded.
    std::string bytes(20'000'000, '\n');
    for (const bool badLineAtEnd : {false, true}) {
        if (badLineAtEnd)
            bytes += "kaputt";
        RecordingReport report;
        const TUnits units(TUnitsBytes{bytes}, report);
        EXPECT_EQ(report.Texts.size(), badLineAtEnd ? 1u : 0u);
        EXPECT_TRUE(units.UnitList().empty());
        EXPECT_LT(units.UnitList().capacity(), 1000u); // the list keeps no room it was given
    }
}

TEST(HostileUnits, BinaryGarbage)
{
    // Uniform bytes, and bytes drawn mostly from the characters the format reacts to.
    const std::string special =
        std::string("[];,\r\n\x1A \t.eE+-0123456789\xB0\xC3\xA4", 25) + std::string(1, '\0');
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        std::string bytes(64 * 1024, '\0');
        for (char& c : bytes) {
            const auto r = static_cast<unsigned>(rng());
            c = seed % 2 ? static_cast<char>(r & 0xFF) : special[r % special.size()];
        }
        RecordingReport report;
        const TUnits units(TUnitsBytes{bytes, seed % 4 == 0}, report);
        ExpectConsistent(units, report);
    }
}

TEST(HostileUnits, NulBytes)
{
    RecordingReport report;
    const TUnits units(TUnitsBytes{std::string(1 << 20, '\0')}, report);
    EXPECT_EQ(report.Texts, std::vector<std::string>{BadLineMessage(1)});
    EXPECT_TRUE(units.UnitList().empty());
}

TEST(HostileUnits, HugeFields)
{
    const std::string zeros(1'000'000, '0');
    const std::string nines(1'000'000, '9');
    const struct {
        std::string line;
        bool loads;
        long double factor;
    } rows[] = {
        {"u,n,1" + zeros + ",0", false, 0},     // far beyond the extended range
        {"u,n,0." + zeros + "1,0", true, 0.0L}, // far below it: reads 0
        {"u,n,1." + zeros + "1,0", true, 1.0L}, // a million digits that round to 1
        {"u,n," + zeros + "2.5,0", true, 2.5L}, // a million leading zeros
        {"u,n,1e" + nines + ",0", false, 0},    // an exponent of a million digits
        {"u,n,1e-" + nines + ",0", true, 0.0L},  {"u,n,1e" + zeros + "5,0", true, 1e5L},
        {std::string(1'000'000, ','), false, 0}, // a million empty fields
    };
    for (const auto& row : rows) {
        RecordingReport report;
        const TUnits units(TUnitsBytes{row.line}, report);
        EXPECT_EQ(report.Texts.empty(), row.loads) << row.line.substr(0, 12);
        if (row.loads) {
            EXPECT_EQ(units.Factor(-1, 0), row.factor) << row.line.substr(0, 12);
        }
    }
}

TEST(HostileUnits, MillionCategories)
{
    std::string bytes;
    const int count = 1'000'000;
    for (int i = 0; i < count; ++i)
        bytes += "[K" + std::to_string(i) + "]\n";
    bytes += "letzte,l,2,0\n";
    RecordingReport report;
    const TUnits units(TUnitsBytes{bytes}, report);
    EXPECT_TRUE(report.Texts.empty());
    ASSERT_EQ(units.Categories().size(), static_cast<size_t>(count));
    EXPECT_EQ(units.Categories()[765432], "K765432");
    EXPECT_EQ(units.Factor(count - 1, 0), 2.0L);
    EXPECT_EQ(units.Factor(500'000, 0), std::nullopt);
    EXPECT_EQ(units.FindUnit("letzte"), (std::vector<TUnitPlace>{{count - 1, 0}}));
}

TEST(HostileUnits, NumbersBeyondTheExtendedRange)
{
    // The largest extended value is 1.18973149535723176502e4932; a number that rounds beyond
    // it is a bad line, and one too small for the range reads 0.
    const struct {
        const char* line;
        bool loads;
        long double factor, offset;
    } rows[] = {
        {"u,n,1e5000,0", false, 0, 0},
        {"u,n,-1e5000,0", false, 0, 0},
        {"u,n,1,1e5000", false, 0, 0},
        {"u,n,1.18973149535723176506e4932,0", false, 0, 0}, // rounds up beyond the largest
        {"u,n,1.18973149535723176505e4932,-1.18973149535723176502e4932", true,
         std::numeric_limits<long double>::max(), -std::numeric_limits<long double>::max()},
        {"u,n,1e-5000,-1e-5000", true, 0, 0},
    };
    for (const auto& row : rows) {
        RecordingReport report;
        const TUnits units(TUnitsBytes{"[A]\r\nvorher,v,2,0\r\n" + std::string(row.line)}, report);
        SCOPED_TRACE(row.line);
        EXPECT_EQ(units.Factor(0, 0), 2.0L); // what stands above a bad line stays loaded
        if (row.loads) {
            EXPECT_TRUE(report.Texts.empty());
            EXPECT_EQ(units.Factor(0, 1), row.factor);
            EXPECT_EQ(units.Offset(0, 1), row.offset);
        } else {
            EXPECT_EQ(report.Texts, std::vector<std::string>{BadLineMessage(3)});
            EXPECT_EQ(units.UnitList().size(), 1u);
        }
    }
}

} // namespace
