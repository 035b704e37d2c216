// The units file's byte level: line ends, Ctrl-Z, encoding choice, read errors, fields.
#include "catalog/UnitsReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::vector<std::string> Lines(TUnitsLineReader& reader)
{
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.NextLine(line))
        lines.emplace_back(line);
    return lines;
}

std::vector<std::string> Lines(const std::string& bytes, bool readFailed = false)
{
    TUnitsLineReader reader(bytes, readFailed);
    return Lines(reader);
}

using L = std::vector<std::string>;

TEST(UnitsLineReader, LineEnds)
{
    const struct {
        std::string bytes;
        L lines;
    } rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},     // the last line end opens no further line
        {"a\rb\rc", {"a", "b", "c"}},   // carriage returns alone
        {"a\nb\nc\n", {"a", "b", "c"}}, // line feeds alone, as Linux editors write
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two line ends
        {"\r\n\r\n", {"", ""}},
        {"a\x1A\r\nb", {"a"}}, // Ctrl-Z ends the text
        {"\x1A"
         "a",
         {}},
        {"a\r\nb\x1A", {"a", "b"}},
        {"a\0b\r\n\0"s, {"a\0b"s, "\0"s}}, // NUL is an ordinary byte
    };
    for (const auto& row : rows)
        EXPECT_EQ(Lines(row.bytes), row.lines) << testing::PrintToString(row.bytes);
}

TEST(UnitsLineReader, EncodingIsChosenForTheWholeText)
{
    const struct {
        std::string bytes;
        TTextEncoding encoding;
        L lines;
    } rows[] = {
        {"[L\xC3\xA4ngenma\xC3\x9F"
         "e]\n\xC2\xB0"
         "C",
         TTextEncoding::teUtf8,
         {"[Längenmaße]", "°C"}},
        {"\xEF\xBB\xBF[Zeit]\r\n", TTextEncoding::teUtf8, {"[Zeit]"}}, // the mark is skipped
        {"[L\xE4ngenma\xDF"
         "e]\r\n\xB0"
         "C",
         TTextEncoding::teCp1252,
         {"[Längenmaße]", "°C"}},
        {"\x80\x8A\x9F\x81\x9D", TTextEncoding::teCp1252, {"€ŠŸ\u0081\u009D"}},
        // One byte that is not UTF-8 makes the whole file 1252, also the lines before it.
        {"\xC2\xB0"
         "C\r\n\xFC",
         TTextEncoding::teCp1252,
         {"Â°C", "ü"}},
        {"\xEF\xBB\xBF[\xE4]", TTextEncoding::teCp1252, {"ï»¿[ä]"}},
        // What follows a Ctrl-Z is not text and does not count.
        {"\xC2\xB0\x1A\xFF\xFE", TTextEncoding::teUtf8, {"°"}},
        {"", TTextEncoding::teUtf8, {}},
    };
    for (const auto& row : rows) {
        TUnitsLineReader reader(row.bytes);
        EXPECT_EQ(reader.Encoding(), row.encoding) << testing::PrintToString(row.bytes);
        EXPECT_EQ(Lines(reader), row.lines) << testing::PrintToString(row.bytes);
    }
}

TEST(UnitsLineReader, ReadErrorWithholdsTheUnfinishedLine)
{
    {
        TUnitsLineReader reader("a\r\nb\nunfinish", true);
        EXPECT_EQ(Lines(reader), (L{"a", "b"}));
        EXPECT_TRUE(reader.ReadFailed());
    }
    {
        TUnitsLineReader reader("unfinished", true);
        EXPECT_EQ(Lines(reader), L{});
        EXPECT_TRUE(reader.ReadFailed());
    }
    {
        // A Ctrl-Z before the failure: the file had ended, the failure does not matter.
        TUnitsLineReader reader("a\x1A"
                                "b",
                                true);
        EXPECT_EQ(Lines(reader), L{"a"});
        EXPECT_FALSE(reader.ReadFailed());
    }
    {
        // The cut-off tail must not decide the encoding either.
        TUnitsLineReader reader("\xC2\xB0\n\xC2", true);
        EXPECT_EQ(reader.Encoding(), TTextEncoding::teUtf8);
        EXPECT_EQ(Lines(reader), L{"°"});
    }
}

TEST(UnitsFields, NextFieldCutsAndTrims)
{
    const struct {
        std::string line;
        std::string field;
        std::string rest;
    } rows[] = {
        {"Meter,m,1,0", "Meter", "m,1,0"},
        {"  Grad Celsius \t, °C", "Grad Celsius", " °C"}, // inner blank stays
        {"only", "only", ""},
        {",x", "", "x"},
        {",", "", ""},
        {"", "", ""},
        {" \t \x1F ", "", ""},
        {"\0m\0,n"s, "m", "n"},                         // control characters at the ends go too
        {"a\0b,"s, "a\0b"s, ""},                        // inside a field they stay
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", ""}, // no-break space is not a control
    };
    for (const auto& row : rows) {
        std::string_view line = row.line;
        EXPECT_EQ(NextField(line), row.field) << testing::PrintToString(row.line);
        EXPECT_EQ(line, row.rest) << testing::PrintToString(row.line);
    }
}

} // namespace
