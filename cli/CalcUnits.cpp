// raviz-calc's listing of the catalogue and its lookup of a conversion by unit names.
#include "cli/CalcUnits.h"

// Formats the catalogue as text and looks up conversions by unit name, reading TUnits without
// changing it. FindConversion first refuses a name that has no place inside a category, then
// returns the conversion for the first pair of places that share one.
std::string ListUnits(const TUnits& units)
{
    std::string out;
    const auto& categories = units.Categories();
    for (size_t c = 0; c < categories.size(); ++c) {
        out += categories[c] + "\n";
        for (const TUnit* unit : units.UnitsOf(static_cast<int>(c))) {
            out += "  " + unit->Name;
            if (!unit->Note.empty())
                out += " (" + unit->Note + ")";
            out += "\n";
        }
    }
    return out;
}

std::optional<TConversion> FindConversion(const TUnits& units, const std::string& From,
                                          const std::string& To, std::string& error)
{
    const std::vector<TUnitPlace> from = units.FindUnit(From);
    const std::vector<TUnitPlace> to = units.FindUnit(To);
    // From is checked before To, so when both are unknown the message names From.
    for (const auto& [name, places] : {std::pair{&From, &from}, std::pair{&To, &to}}) {
        bool offered = false; // units above the first category cannot be converted
        for (const TUnitPlace& p : *places)
            offered = offered || p.Category >= 0;
        if (!offered) {
            error = "Unbekannte Einheit '" + *name + "' (Liste mit --list)";
            return std::nullopt;
        }
    }
    for (const TUnitPlace& f : from) {
        // Without this test, two places above the first category could match each other by their
        // equal negative category.
        if (f.Category < 0)
            continue;
        // If From is in categories 0 and 2 and To only in 2, the first pass finds nothing and the
        // second returns the pair from 2.
        for (const TUnitPlace& t : to)
            if (t.Category == f.Category)
                return units.Conversion(f.Category, f.Index, t.Index);
    }
    error = "Die Einheiten '" + From + "' und '" + To + "' gehören zu keiner gemeinsamen Kategorie";
    return std::nullopt;
}
