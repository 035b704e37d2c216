// Loading and querying the unit catalogue.
#include "catalog/Units.h"

#include "catalog/UnitsFile.h"
#include "catalog/UnitsReader.h"
#include "platform/AsciiCase.h"
#include "platform/FloatText.h"

#include <algorithm>
#include <new>

TUnits::TUnits(TUnitsReport& Report)
{
    LoadUnitsFile(DefaultUnitsPath(), Report);
}

TUnits::TUnits(const std::string& Path, TUnitsReport& Report)
{
    LoadUnitsFile(Path, Report);
}

TUnits::TUnits(TUnitsBytes Source, TUnitsReport& Report)
{
    LoadUnits(Source, Report);
}

void TUnits::LoadUnitsFile(const std::string& Path, TUnitsReport& Report)
{
    const TUnitsFileBytes file = ReadUnitsFile(Path); // throws before DecimalChar is touched
    LoadUnits({file.Bytes, file.ReadFailed}, Report);
}

void TUnits::LoadUnits(TUnitsBytes Source, TUnitsReport& Report)
{
    std::int32_t category = -1;
    DecimalChar = '.';
    long long lineNo = 0;
    TUnitsLineReader reader(Source.Bytes, Source.ReadFailed);
    ReserveUnits(reader);
    std::string_view line;
    while (reader.NextLine(line)) {
        ++lineNo;
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']', 1);
            const std::string_view name =
                close == std::string_view::npos ? std::string_view{} : line.substr(1, close - 1);
            if (NameFits(name)) {
                FCategories.emplace_back(name);
                ++category;
                continue;
            }
        }
        if (line.front() == '[' || !ReadUnitLine(line, category)) {
            ReleaseSpareUnits();
            Report.ShowBadLine(BadLineMessage(lineNo));
            return;
        }
    }
    ReleaseSpareUnits();
    if (reader.ReadFailed())
        Report.ShowBadLine(BadLineMessage(lineNo));
}

void TUnits::ReserveUnits(const TUnitsLineReader& Reader)
{
    // Growing the list step by step costs a large file a sixth of its loading time. A unit
    // line takes at least six bytes (",,0,0" and its line end), which bounds the guess by
    // what the file can hold however its lines look.
    const size_t bound = std::min(Reader.LineCountBound(), Reader.TextSize() / 6 + 1);
    try {
        FUnitList.reserve(bound);
    } catch (const std::bad_alloc&) {
        // only a hint: the list grows as it goes
    }
}

void TUnits::ReleaseSpareUnits()
{
    // A file of many short lines, or one that broke off early, may have promised far more
    // units than it held; the catalogue lives as long as the program.
    if (FUnitList.capacity() > FUnitList.size() + FUnitList.size() / 4 + 64)
        FUnitList.shrink_to_fit();
}

bool TUnits::ReadUnitLine(std::string_view Line, std::int32_t Category)
{
    // Built in place: a million-line file would otherwise move every record once more.
    TUnit& unit = FUnitList.emplace_back();
    unit.Category = Category;
    const std::string_view name = NextField(Line);
    const std::string_view note = NextField(Line);
    if (NameFits(name) && NameFits(note) && TryStrToFloat(NextField(Line), unit.Factor) &&
        TryStrToFloat(NextField(Line), unit.Offset)) {
        unit.Name = name;
        unit.Note = note;
        return true;
    }
    FUnitList.pop_back();
    return false;
}

std::vector<std::string> TUnits::UnitNames(int Category) const
{
    std::vector<std::string> names;
    for (const TUnit& unit : FUnitList)
        if (unit.Category == Category)
            names.push_back(unit.Name);
    return names;
}

const TUnit* TUnits::UnitAt(int Category, int Index) const
{
    if (Index < 0)
        return nullptr;
    int seen = 0;
    for (const TUnit& unit : FUnitList)
        if (unit.Category == Category && seen++ == Index)
            return &unit;
    return nullptr;
}

std::optional<long double> TUnits::Factor(int Category, int Index) const
{
    const TUnit* unit = UnitAt(Category, Index);
    return unit ? std::optional(unit->Factor) : std::nullopt;
}

std::optional<long double> TUnits::Offset(int Category, int Index) const
{
    const TUnit* unit = UnitAt(Category, Index);
    return unit ? std::optional(unit->Offset) : std::nullopt;
}

std::optional<TConversion> TUnits::Conversion(int Category, int From, int To) const
{
    const TUnit* from = UnitAt(Category, From);
    const TUnit* to = UnitAt(Category, To);
    if (!from || !to)
        return std::nullopt;
    return TConversion{from->Factor, to->Factor, from->Offset, to->Offset};
}

std::vector<const TUnit*> TUnits::UnitsOf(int Category) const
{
    std::vector<const TUnit*> units;
    for (const TUnit& unit : FUnitList)
        if (unit.Category == Category)
            units.push_back(&unit);
    return units;
}

std::optional<int> TUnits::CategoryIndex(std::string_view Name) const
{
    for (size_t i = 0; i < FCategories.size(); ++i)
        if (FCategories[i] == Name)
            return static_cast<int>(i);
    return std::nullopt;
}

std::vector<TUnitPlace> TUnits::FindUnit(std::string_view Name) const
{
    return PlacesOf([Name](const TUnit& unit) { return unit.Name == Name; });
}

std::vector<TUnitPlace> TUnits::FindUnitOrSymbol(std::string_view Text) const
{
    // A symbol may differ from another by case alone (mW and MW), so the file's own
    // spelling wins over a case-blind match.
    std::vector<TUnitPlace> places =
        PlacesOf([Text](const TUnit& unit) { return unit.Name == Text || unit.Note == Text; });
    if (places.empty())
        places = PlacesOf([Text](const TUnit& unit) {
            return AsciiEqualNoCase(unit.Name, Text) || AsciiEqualNoCase(unit.Note, Text);
        });
    return places;
}

std::vector<TUnitPlace> TUnits::PlacesOf(const std::function<bool(const TUnit&)>& Matches) const
{
    std::vector<TUnitPlace> places;
    std::vector<int> seen(FCategories.size() + 1, 0); // slot 0 counts category -1
    for (const TUnit& unit : FUnitList) {
        const int index = seen[static_cast<size_t>(unit.Category + 1)]++;
        if (Matches(unit))
            places.push_back({unit.Category, index});
    }
    return places;
}
