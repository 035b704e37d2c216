// The unit catalogue: the categories and units read from the units file, and the queries
// the conversion panel and raviz-calc make of them.
#pragma once

#include "catalog/Conversion.h"
#include "catalog/UnitsReport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TUnitsLineReader;

// One unit of measure. A value x in this unit is x * Factor - Offset in its category's base.
struct TUnit {
    std::int32_t Category = -1; // index into Categories; -1 above the first category line
    std::string Name;
    std::string Note; // the unit's symbol, as the file gives it
    long double Factor = 1;
    long double Offset = 0;
};

// The bytes of a units file held in memory, loaded as if read from disk.
struct TUnitsBytes {
    std::string_view Bytes;
    bool ReadFailed = false; // reading stopped at an error after Bytes
};

// Where a unit stands: its category and its position among that category's units.
struct TUnitPlace {
    int Category;
    int Index;
    bool operator==(const TUnitPlace&) const = default;
};

class TUnits {
public:
    // Loads "Units.txt" beside the executable (any case of the name).
    explicit TUnits(TUnitsReport& Report);
    // Loads the file at Path (UTF-8).
    TUnits(const std::string& Path, TUnitsReport& Report);
    // Loads bytes already in memory.
    TUnits(TUnitsBytes Source, TUnitsReport& Report);
    // The file variants throw EInOutError when the file cannot be opened, and then leave
    // DecimalChar as it was. Loading sets DecimalChar to '.' for good. A bad line goes to
    // Report and ends loading; everything above it stays.

    // Category names in file order; a name's position is its category index.
    const std::vector<std::string>& Categories() const { return FCategories; }
    // Every unit in file order.
    const std::vector<TUnit>& UnitList() const { return FUnitList; }

    // Names of the units of Category in file order; -1 gives those above the first category.
    std::vector<std::string> UnitNames(int Category) const;
    // Factor and offset of the unit at Index among the units of Category; empty when there
    // is no such unit (Index -1 from a list without selection, an empty category, ...).
    std::optional<long double> Factor(int Category, int Index) const;
    std::optional<long double> Offset(int Category, int Index) const;
    // From the unit at From to the unit at To among the units of Category, as the panel's
    // lists give the positions; empty when either is no such unit.
    std::optional<TConversion> Conversion(int Category, int From, int To) const;

    // The unit at Index among the units of Category, or null.
    const TUnit* UnitAt(int Category, int Index) const;
    // The units of Category in file order.
    std::vector<const TUnit*> UnitsOf(int Category) const;
    // The first category of that name (exact match), if any.
    std::optional<int> CategoryIndex(std::string_view Name) const;
    // Every place where a unit of that name (exact match) stands, in file order.
    std::vector<TUnitPlace> FindUnit(std::string_view Name) const;
    // Every place where a unit named Text or with the symbol Text stands, in file order:
    // spelled as in the file where any unit is, otherwise in any case of the letters A to Z.
    std::vector<TUnitPlace> FindUnitOrSymbol(std::string_view Text) const;

private:
    void LoadUnitsFile(const std::string& Path, TUnitsReport& Report);
    void LoadUnits(TUnitsBytes Source, TUnitsReport& Report);
    bool ReadUnitLine(std::string_view Line, std::int32_t Category);
    void ReserveUnits(const TUnitsLineReader& Reader);
    void ReleaseSpareUnits();
    std::vector<TUnitPlace> PlacesOf(const std::function<bool(const TUnit&)>& Matches) const;

    std::vector<std::string> FCategories;
    std::vector<TUnit> FUnitList;
};
