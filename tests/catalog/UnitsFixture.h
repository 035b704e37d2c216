// Helpers shared by the catalogue tests: a reporter that records, the guard for the
// process-wide decimal separator, and a one-line dump of a catalogue for table rows.
#pragma once

#include "catalog/Units.h"
#include "platform/FloatText.h"
#include "tests/support/DecimalCharGuard.h"

#include <cstdio>
#include <string>
#include <vector>

class RecordingReport final : public TUnitsReport {
public:
    void ShowBadLine(const std::string& Text) override { Texts.push_back(Text); }
    std::vector<std::string> Texts;
};

// "[A][B] 0:Meter|m|1|0 1:Kelvin|K|1|0": categories, then every unit as
// category:name|note|factor|offset, numbers in %Lg.
inline std::string Dump(const TUnits& units)
{
    std::string out;
    for (const auto& c : units.Categories())
        out += "[" + c + "]";
    for (const TUnit& u : units.UnitList()) {
        char num[64];
        std::snprintf(num, sizeof num, "%Lg|%Lg", u.Factor, u.Offset);
        out += " " + std::to_string(u.Category) + ":" + u.Name + "|" + u.Note + "|" + num;
    }
    return out;
}
