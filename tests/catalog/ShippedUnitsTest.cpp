// The shipped Units.txt, loaded from beside the test program as the window loads it:
// its shape, and conversions against values known from the units' definitions.
#include "catalog/Units.h"
#include "catalog/UnitsFile.h"
#include "catalog/UnitsReader.h"
#include "engine/VarnCalc.h"
#include "tests/catalog/UnitsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

// Loads the shipped catalogue afresh for each test and checks it at three levels: the raw bytes,
// the structure of categories and units, and the numbers that come out of the calculator. Place
// turns a category and unit name into list positions. Unit follows these to the stored factor and
// offset, while Convert feeds the pair's factors and offsets to a new TVarnCalc. The report is
// declared before the catalogue because members are built in declaration order and loading may
// already write a message to it.
class ShippedUnits : public testing::Test {
protected:
    RecordingReport report;
    const TUnits units{report};

    // Names are resolved inside one category, because FindUnit searches the whole catalogue and
    // may return the same name from several. An unknown name throws, so a misspelt table row ends
    // the test with the name in the message instead of reading a wrong unit.
    TUnitPlace Place(const std::string& category, const std::string& name) const
    {
        const auto c = units.CategoryIndex(category);
        // This asks whether the optional holds a value, so index 0, the first category, passes.
        if (!c)
            throw std::runtime_error("no category " + category);
        for (const TUnitPlace& p : units.FindUnit(name))
            if (p.Category == *c)
                return p;
        throw std::runtime_error("no unit " + name + " in " + category);
    }

    // The reference points into the fixture's catalogue and is valid as long as the fixture is.
    // UnitAt gives a null pointer for a missing position, but Place has thrown by then for any
    // name it cannot find.
    const TUnit& Unit(const std::string& category, const std::string& name) const
    {
        const TUnitPlace p = Place(category, name);
        return *units.UnitAt(p.Category, p.Index);
    }

    // What "umrechnen" does: the conversion of the two list positions, fed to the engine.
    long double Convert(long double v, const std::string& category, const std::string& from,
                        const std::string& to) const
    {
        const DecimalCharGuard guard;
        const TUnitPlace f = Place(category, from);
        // Both positions come from the same category, so only the index of the target unit is
        // needed. Neither lookup can fail quietly, which is why the optional is dereferenced
        // without a test.
        const TConversion c = *units.Conversion(f.Category, f.Index, Place(category, to).Index);
        TVarnCalc calc;
        calc.SetValue(v);
        // Both factors go first, then both offsets. The base value is v * factor - offset, and the
        // result is (base + target offset) / target factor: 100 °C gives 100 + 273.15 = 373.15 K,
        // and (373.15 - 255.3722...) * 9 / 5 = 212 °F.
        calc.ConvertValue(c.FromFactor, c.ToFactor, c.FromOffset, c.ToOffset);
        return calc.Value();
    }
};

TEST_F(ShippedUnits, LoadsWithoutMessageInUtf8)
{
    EXPECT_TRUE(report.Texts.empty());
    // The bytes are read a second time because the encoding and the byte order mark are judged
    // here on the raw text.
    const TUnitsFileBytes file = ReadUnitsFile(DefaultUnitsPath());
    EXPECT_EQ(TUnitsLineReader(file.Bytes).Encoding(), TTextEncoding::teUtf8);
    // A mark at the start would also be reported as UTF-8, since the line reader skips it, so its
    // absence needs a check of its own.
    EXPECT_FALSE(file.Bytes.starts_with("\xEF\xBB\xBF"));
}

// Checks rules the loader does not enforce: it accepts repeated category names, empty categories
// and units above the first heading.
TEST_F(ShippedUnits, CategoriesAndTheirBases)
{
    const std::vector<std::string> first = {"Längenmaße", "Flächenmaße", "Raummaße", "Masse",
                                            "Zeit",       "Temperatur",  "Energie",  "Kraft"};
    const auto& cats = units.Categories();
    // Stops the test here if there are fewer than eight categories, since the next line would
    // otherwise step past the end of the list.
    ASSERT_GE(cats.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(cats.begin(), cats.begin() + 8), first);
    for (const char* more : {"Druck", "Leistung", "Geschwindigkeit", "Winkel", "Datenmenge"})
        EXPECT_TRUE(units.CategoryIndex(more)) << more;
    // A set drops duplicates, so equal sizes mean that no name recurs. CategoryIndex returns the
    // first match only and would hide a second category of the same name.
    EXPECT_EQ(std::set<std::string>(cats.begin(), cats.end()).size(), cats.size());
    EXPECT_GE(units.UnitList().size(), 150u);
    // Index -1 stands for units listed above the first category heading; the shipped file must
    // have none.
    EXPECT_TRUE(units.UnitNames(-1).empty());

    for (size_t c = 0; c < cats.size(); ++c) {
        const auto list = units.UnitsOf(static_cast<int>(c));
        // An empty category must end the test, because front() on an empty list is undefined.
        ASSERT_FALSE(list.empty()) << cats[c];
        // The first unit of each category is its base: factor 1 and offset 0, compared exactly, so
        // that the other factors in the category refer to it.
        EXPECT_EQ(list.front()->Factor, 1.0L) << cats[c];
        EXPECT_EQ(list.front()->Offset, 0.0L) << cats[c];
        std::set<std::string> names;
        for (const TUnit* u : list) {
            // insert reports false in second when the name is already there. Names may recur in
            // different categories, so the set starts empty for each one.
            EXPECT_TRUE(names.insert(u->Name).second) << cats[c] << ": " << u->Name << " twice";
            EXPECT_FALSE(u->Note.empty()) << u->Name;
            // A conversion divides by the target's factor, so zero is ruled out; isfinite also
            // excludes infinity and NaN.
            EXPECT_TRUE(std::isfinite(u->Factor) && u->Factor > 0) << u->Name;
        }
    }
}

TEST_F(ShippedUnits, ConversionsAgainstDefinitions)
{
    const long double pi = 3.141592653589793238462643383279502884L;
    const struct {
        const char* category;
        long double value;
        const char* from;
        const char* to;
        // The difference is divided by this value below, so a row must not expect 0. That is why 0
        // appears only as an input, as in 0 K to -459.67 °F.
        long double expected;
    } rows[] = {
        {"Temperatur", 100, "Grad Celsius", "Grad Fahrenheit", 212},
        {"Temperatur", -40, "Grad Celsius", "Grad Fahrenheit", -40},
        {"Temperatur", 0, "Kelvin", "Grad Fahrenheit", -459.67L},
        {"Temperatur", 32, "Grad Fahrenheit", "Kelvin", 273.15L},
        {"Temperatur", 100, "Grad Celsius", "Grad Réaumur", 80},
        {"Temperatur", 0, "Grad Fahrenheit", "Grad Rankine", 459.67L},
        {"Längenmaße", 1, "Meile", "Meter", 1609.344L},
        {"Längenmaße", 1, "Meile", "Fuß", 5280},
        {"Längenmaße", 1, "Zoll", "Zentimeter", 2.54L},
        {"Längenmaße", 3, "Fuß", "Yard", 1},
        {"Längenmaße", 1, "Seemeile", "Kilometer", 1.852L},
        {"Längenmaße", 72, "Typografischer Punkt (DTP)", "Zoll", 1},
        {"Längenmaße", 3937, "Fuß (US-Vermessung)", "Meter", 1200},
        {"Längenmaße", 1, "Lichtjahr", "Kilometer", 9460730472580.8L},
        {"Längenmaße", 1, "Parsec", "Astronomische Einheit", 648000 / pi},
        {"Flächenmaße", 1, "Acre", "Quadratfuß", 43560},
        {"Flächenmaße", 1, "Hektar", "Ar", 100},
        {"Raummaße", 1, "Gallone (US)", "Kubikzoll", 231},
        {"Raummaße", 1, "Gallone (brit.)", "Liter", 4.54609L},
        {"Raummaße", 1, "Barrel (Erdöl)", "Gallone (US)", 42},
        {"Raummaße", 16, "Flüssigunze (US)", "Pint (US)", 1},
        {"Raummaße", 20, "Flüssigunze (brit.)", "Pint (brit.)", 1},
        {"Masse", 1, "Pfund (avoirdupois)", "Gramm", 453.59237L},
        {"Masse", 16, "Unze (avoirdupois)", "Pfund (avoirdupois)", 1},
        {"Masse", 1, "Stone", "Pfund (avoirdupois)", 14},
        {"Masse", 2, "Zentner", "Doppelzentner", 1},
        {"Masse", 1, "Feinunze (Troy)", "Grain", 480},
        {"Zeit", 1, "Jahr (gregorianisch)", "Tag", 365.2425L},
        {"Zeit", 1, "Woche", "Minute", 10080},
        {"Energie", 1, "Kilowattstunde", "Megajoule", 3.6L},
        {"Energie", 1, "Kilokalorie (IT)", "Kilojoule", 4.1868L},
        {"Energie", 1, "Kalorie (thermochemisch)", "Joule", 4.184L},
        {"Energie", 1, "Elektronvolt", "Joule", 1.602176634e-19L},
        {"Kraft", 1, "Kilopond", "Newton", 9.80665L},
        {"Kraft", 1, "Pound-force", "Newton", 0.45359237L * 9.80665L},
        {"Druck", 1, "Physikalische Atmosphäre", "Torr", 760},
        {"Druck", 1, "Bar", "Hektopascal", 1000},
        {"Druck", 1, "Pound-force pro Quadratzoll", "Pascal",
         0.45359237L * 9.80665L / (0.0254L * 0.0254L)},
        {"Leistung", 1, "Pferdestärke", "Watt", 735.49875L},
        {"Leistung", 1, "Horsepower (mechanisch)", "Fußpfund pro Sekunde", 550},
        {"Geschwindigkeit", 1, "Knoten", "Kilometer pro Stunde", 1.852L},
        {"Geschwindigkeit", 1, "Meile pro Stunde", "Kilometer pro Stunde", 1.609344L},
        {"Geschwindigkeit", 100, "Kilometer pro Stunde", "Meter pro Sekunde", 250 / 9.0L},
        {"Winkel", 180, "Grad", "Radiant", pi},
        {"Winkel", 1, "Vollwinkel", "Grad", 360},
        {"Winkel", 400, "Gon", "Grad", 360},
        {"Winkel", 1, "Grad", "Bogensekunde", 3600},
        {"Datenmenge", 1, "Kibibyte", "Byte", 1024},
        {"Datenmenge", 8, "Bit", "Byte", 1},
        {"Datenmenge", 1, "Gibibyte", "Megabyte", 1073.741824L},
    };
    for (const auto& row : rows) {
        // The relative error is computed in long double and narrowed only afterwards. Narrowing
        // the two values first would round away the very digits this test is about.
        const long double got = Convert(row.value, row.category, row.from, row.to);
        // Some units of rounding in extended precision; factors good to double precision
        // only (16 digits) would miss this by far.
        EXPECT_NEAR(static_cast<double>((got - row.expected) / row.expected), 0.0, 2e-18)
            << row.value << " " << row.from << " -> " << row.to << ": got "
            << testing::PrintToString(got);
    }
}

// Compares stored numbers bit for bit, without going through the calculator, so that a missing
// digit in the file shows up at the unit that has it.
TEST_F(ShippedUnits, RepeatingFactorsAreTheNearestExtendedValue)
{
    // Each definition as one division of exact integers: the correctly rounded value.
    const struct {
        const char* category;
        const char* unit;
        // Numerator and denominator are scaled to integers that long double holds exactly, so the
        // division rounds once. For the DTP point, 0.0254 / 72 becomes 254 / 720000.
        long double factor;
        // For Fahrenheit this is 459.67 * 5 / 9, written as 229835 / 900 = 255.3722... and
        // negated, because offsets are subtracted on the way to the base unit.
        long double offset;
    } rows[] = {
        {"Temperatur", "Grad Fahrenheit", 5.0L / 9, -229835.0L / 900},
        {"Temperatur", "Grad Rankine", 5.0L / 9, 0},
        {"Geschwindigkeit", "Kilometer pro Stunde", 1000.0L / 3600, 0},
        {"Geschwindigkeit", "Knoten", 1852.0L / 3600, 0},
        {"Druck", "Torr", 101325.0L / 760, 0},
        {"Druck", "Pound-force pro Quadratzoll", 44482216152605.0L / 6451600000, 0},
        {"Längenmaße", "Fuß (US-Vermessung)", 1200.0L / 3937, 0},
        {"Längenmaße", "Typografischer Punkt (DTP)", 254.0L / 720000, 0},
        {"Masse", "Slug", 44482216152605.0L / 3048000000000, 0},
        {"Leistung", "BTU (IT) pro Stunde", 105505585262.0L / 360000000000, 0},
        {"Frequenz", "Umdrehungen pro Minute", 1.0L / 60, 0},
    };
    for (const auto& row : rows) {
        const TUnit& u = Unit(row.category, row.unit);
        // Exact equality is intended: a factor written as 0.5555555555555556 would differ from 5/9
        // in extended precision and fail here.
        EXPECT_EQ(u.Factor, row.factor) << row.unit;
        EXPECT_EQ(u.Offset, row.offset) << row.unit;
    }
}

} // namespace
