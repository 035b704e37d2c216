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

// Finds the two units, each by its name or its symbol (spelled as in the file where one is,
// otherwise in any case of A to Z), in one category: the first category, in file order,
// that holds both. Empty, with a German message in error, when a unit is unknown, the two
// share no category, or one of them stands for several units there (the message names them).
std::optional<TConversion> FindConversion(const TUnits& units, const std::string& From,
                                          const std::string& To, std::string& error);
