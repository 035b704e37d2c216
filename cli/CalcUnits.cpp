// raviz-calc's listing of the catalogue and its lookup of a conversion by unit names or symbols.
#include "cli/CalcUnits.h"

namespace {

// A unit as the listing shows it, and as a message names it.
std::string UnitLabel(const TUnit& unit)
{
    return unit.Note.empty() ? unit.Name : unit.Name + " (" + unit.Note + ")";
}

} // namespace

std::string ListUnits(const TUnits& units)
{
    std::string out;
    const auto& categories = units.Categories();
    for (size_t c = 0; c < categories.size(); ++c) {
        out += categories[c] + "\n";
        for (const TUnit* unit : units.UnitsOf(static_cast<int>(c)))
            out += "  " + UnitLabel(*unit) + "\n";
    }
    return out;
}

std::optional<TConversion> FindConversion(const TUnits& units, const std::string& From,
                                          const std::string& To, std::string& error)
{
    // Units above the first category cannot be converted: the window never offers them.
    auto offered = [&units](const std::string& text) {
        std::vector<TUnitPlace> places = units.FindUnitOrSymbol(text);
        std::erase_if(places, [](const TUnitPlace& p) { return p.Category < 0; });
        return places;
    };
    const std::vector<TUnitPlace> from = offered(From);
    const std::vector<TUnitPlace> to = offered(To);
    const std::pair<const std::string*, const std::vector<TUnitPlace>*> sides[] = {{&From, &from},
                                                                                   {&To, &to}};
    for (const auto& [text, places] : sides) {
        if (places->empty()) {
            error = "Unbekannte Einheit '" + *text + "' (Liste mit --list)";
            return std::nullopt;
        }
    }
    // The first category, in file order, that holds both.
    int category = -1;
    for (const TUnitPlace& f : from)
        for (const TUnitPlace& t : to)
            if (category < 0 && t.Category == f.Category)
                category = f.Category;
    if (category < 0) {
        error =
            "Die Einheiten '" + From + "' und '" + To + "' gehören zu keiner gemeinsamen Kategorie";
        return std::nullopt;
    }
    // There, each side must be one unit; a shared symbol never picks one of them silently.
    int index[2] = {-1, -1};
    for (size_t side = 0; side < 2; ++side) {
        std::string candidates;
        int count = 0;
        for (const TUnitPlace& p : *sides[side].second) {
            if (p.Category != category)
                continue;
            index[side] = p.Index;
            candidates += (count++ ? ", " : "") + UnitLabel(*units.UnitAt(p.Category, p.Index));
        }
        if (count > 1) {
            error = "Die Einheit '" + *sides[side].first + "' ist mehrdeutig: " + candidates;
            return std::nullopt;
        }
    }
    return units.Conversion(category, index[0], index[1]);
}
