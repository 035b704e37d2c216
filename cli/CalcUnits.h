// raviz-calc's use of the unit catalogue: listing it and finding the pair to convert.
#pragma once

#include "catalog/Conversion.h"
#include "catalog/Units.h"

#include <optional>
#include <string>

// The categories in file order, each followed by its units indented: name, then the note
// in parentheses when there is one. Units above the first category belong to none and are
// left out, as the window never offers them either.
std::string ListUnits(const TUnits& units);

// Finds units named exactly From and To in one category: the first category, in file
// order, that holds both. Empty, with a German message in error, when a name is unknown or
// the two share no category.
std::optional<TConversion> FindConversion(const TUnits& units, const std::string& From,
                                          const std::string& To, std::string& error);
