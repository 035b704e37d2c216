// raviz-calc with a catalogue: the listing, finding a conversion by names, and whole runs.
#include "cli/CalcUnits.h"
#include "cli/CalcRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

// Checks the unit catalogue at three levels: its listing, the lookup of two units, and complete
// calculator runs inside the test process. The first two parse a constant text straight into a
// TUnits, with a report that keeps the text it is told to show. The runs read a temporary file
// named by --units, and string streams take the place of standard input, output and error.
class TSilentReport final : public TUnitsReport {
public:
    void ShowBadLine(const std::string& Text) override { Shown = Text; }
    std::string Shown;
};

// Units above the first category, a name in two categories, an empty category.
constexpr const char* Fixture = "Ohne,o,1,0\n"
                                "[Längenmaße]\n"
                                "Meter,m,1,0\n"
                                "Zoll,in,0.0254,0\n"
                                "Millimeter,mm,0.001,0\n"
                                "Megameter,Mm,1e6,0\n"
                                "Kilopondmeter,kpm,9.80665,0\n"
                                "[Leer]\n"
                                "[Energie]\n"
                                "Joule,J,1,0\n"
                                "Kilopondmeter,kpm,9.80665,0\n"
                                "Grad,x,1,-5\n";

// Ohne, above the first heading, is left out, while Leer keeps its heading with no unit below it.
// Kilopondmeter appears under both of its categories, in file order.
TEST(CalcUnits, ListShowsCategoriesWithTheirUnits)
{
    TSilentReport report;
    const TUnits units(TUnitsBytes{Fixture}, report);
    EXPECT_EQ(ListUnits(units), "Längenmaße\n  Meter (m)\n  Zoll (in)\n  Millimeter (mm)\n"
                                "  Megameter (Mm)\n  Kilopondmeter (kpm)\n"
                                "Leer\n"
                                "Energie\n  Joule (J)\n  Kilopondmeter (kpm)\n  Grad (x)\n");
}

TEST(CalcUnits, FindConversionUsesTheCommonCategory)
{
    TSilentReport report;
    const TUnits units(TUnitsBytes{Fixture}, report);
    std::string error;
    auto c = FindConversion(units, "Zoll", "Meter", error);
    ASSERT_TRUE(c);
    // Compared exactly: where long double is wider than double, a factor parsed as double would
    // differ from 0.0254L.
    EXPECT_EQ(c->FromFactor, 0.0254L);
    EXPECT_EQ(c->ToFactor, 1.0L);

    c = FindConversion(units, "Kilopondmeter", "Grad", error); // only Energie holds both
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ToOffset, -5.0L);

    // By name or symbol, the file's spelling first and then in any case of A to Z.
    const struct {
        const char *from, *to;
        long double fromFactor, toFactor;
    } found[] = {
        {"in", "m", 0.0254L, 1},
        {"zoll", "METER", 0.0254L, 1},
        {"mm", "Mm", 0.001L, 1e6L},
        {"Mm", "mm", 1e6L, 0.001L},
        {"kpm", "J", 9.80665L, 1},
        {"KPM", "m", 9.80665L, 1}, // the common category
        {"x", "Kilopondmeter", 1, 9.80665L},
    };
    // An exact spelling wins over a match in another case, so mm and Mm each name one unit. KPM
    // fits a unit in both categories, and m, found only among the lengths, decides between them.
    for (const auto& f : found) {
        c = FindConversion(units, f.from, f.to, error);
        ASSERT_TRUE(c) << f.from << " " << f.to << ": " << error;
        EXPECT_EQ(c->FromFactor, f.fromFactor) << f.from;
        EXPECT_EQ(c->ToFactor, f.toFactor) << f.to;
    }

    struct Row {
        const char *from, *to, *message;
    };
    // mM fits two symbols, neither of them exactly, and as both are lengths the target m can't
    // decide, so the message lists the candidates in file order. 'IN ' fails because its trailing
    // blank counts.
    const Row rows[] = {
        {"Fuß", "Meter", "Unbekannte Einheit 'Fuß' (Liste mit --list)"},
        {"Meter", "Metre", "Unbekannte Einheit 'Metre' (Liste mit --list)"},
        {"o", "Meter", "Unbekannte Einheit 'o' (Liste mit --list)"},
        {"mM", "m", "Die Einheit 'mM' ist mehrdeutig: Millimeter (mm), Megameter (Mm)"},
        {"m", "IN ", "Unbekannte Einheit 'IN ' (Liste mit --list)"},
        {"Ohne", "Meter", "Unbekannte Einheit 'Ohne' (Liste mit --list)"}, // no category
        {"Meter", "Joule",
         "Die Einheiten 'Meter' und 'Joule' gehören zu keiner gemeinsamen Kategorie"},
    };
    for (const Row& r : rows) {
        // Cleared so that the text compared below comes from this call, not from the row before.
        error.clear();
        EXPECT_FALSE(FindConversion(units, r.from, r.to, error)) << r.from;
        EXPECT_EQ(error, r.message);
    }
}

struct RunResult {
    int status;
    std::string out, err;
};

RunResult RunWith(std::vector<std::string> args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunCalc(ParseCalcArgs(args), in, out, err);
    return {status, out.str(), err.str()};
}

class CalcUnitsRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ctest runs the tests of this fixture at the same time: one file each.
        Path = ::testing::TempDir() + "raviz-cli-units-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(::getpid()) + ".txt";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the test body opens it.
        std::ofstream(Path, std::ios::binary) << "[Temperatur]\n"
                                                 "Kelvin,K,1,0\n"
                                                 "Grad Celsius,°C,1,-273.15\n"
                                                 "Grad Fahrenheit,°F,0.5555555555555555555556,"
                                                 "-255.3722222222222222222\n"
                                                 "Null,0,0,0\n"
                                                 "Kaputt,k,1\n"
                                                 "Danach,d,1,0\n";
    }
    void TearDown() override { std::remove(Path.c_str()); }
    std::string Path;
};

TEST_F(CalcUnitsRun, ConvertsTheFinalValueLikeTheWindow)
{
    RunResult r = RunWith({"--units", Path, "--convert", "Grad Celsius", "Grad Fahrenheit", "100"});
    // By the catalogue, 100 + 273.15 is 373.15 Kelvin; less 255.3722 that is 117.7778, and divided
    // by 0.5555556 it is 212.
    EXPECT_EQ(r.out, "212\n");
    EXPECT_EQ(r.status, 0);
    // The bad line is reported and the units above it stay usable.
    EXPECT_EQ(r.err, "Fehler in \"units.txt\", Zeile 6.\nKann Datei nicht vollständig laden!\n");

    // On standard input each line shows its display, the converted value follows at the end.
    r = RunWith({"--units", Path, "--convert", "Grad Fahrenheit", "Grad Celsius"}, "2 1 2");
    EXPECT_EQ(r.out, "212\n100\n");

    r = RunWith({"--units", Path, "--trace", "--convert", "Kelvin", "Grad Celsius", "0"});
    EXPECT_EQ(r.out, "0 \t0 \tM\n-273,15 \t0 \tM\n");
}

TEST_F(CalcUnitsRun, FailuresAreGermanAndComputeNothing)
{
    RunResult r = RunWith({"--units", Path, "--convert", "Danach", "Kelvin", "1"});
    EXPECT_EQ(r.status, 2); // dropped with the rest of the file after the bad line
    EXPECT_NE(r.err.find("Unbekannte Einheit 'Danach'"), std::string::npos);
    EXPECT_EQ(r.out, "");

    // An empty name is a missing file too, never the catalogue beside the program.
    for (const std::string& missing : {Path + ".fehlt", std::string()}) {
        // A listing and a calculation fail alike: without its catalogue the run ends before 1+1=
        // gives output.
        for (const char* rest : {"--list", "1+1="}) {
            r = RunWith({"--units", missing, rest});
            EXPECT_EQ(r.status, 2) << missing;
            EXPECT_EQ(r.err, "raviz-calc: Datei nicht gefunden: " + missing + "\n") << missing;
            EXPECT_EQ(r.out, "") << missing;
        }
    }

    r = RunWith({"--units", Path, "--convert", "Kelvin", "Null", "5"}); // a factor of 0
    EXPECT_EQ(r.status, 1);
    // The plain result is already out when the conversion divides by 0, so 5 stays beside the
    // error.
    EXPECT_EQ(r.out, "5\n");
    EXPECT_NE(r.err.find("raviz-calc: Gleitkommadivision durch Null."), std::string::npos);
}

TEST_F(CalcUnitsRun, ListAloneReadsNoKeys)
{
    // The letters in this input are no keys and would fail the run if they were read.
    const RunResult r = RunWith({"--units", Path, "--list"}, "this is not read");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Temperatur\n  Kelvin (K)\n  Grad Celsius (°C)\n  Grad Fahrenheit (°F)\n"
                     "  Null (0)\n");
}

} // namespace
