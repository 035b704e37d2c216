// A units file of any size for the benchmarks: categories of equal size, with factors and
// offsets in the shapes a real file has (exact decimals, long repeating decimals, exponents,
// temperatures).
#pragma once

#include <string>

inline std::string GenerateUnits(int units, int categories)
{
    static const char* const factors[] = {"1",
                                          "1000",
                                          "0.0254",
                                          "1609.344",
                                          "0.5555555555555555555556",
                                          "1.602176634e-19",
                                          "9.80665",
                                          "133.3223684210526315789"};
    std::string text = "; generated\n";
    const int perCategory = units / categories;
    for (int i = 0; i < units; ++i) {
        if (i % perCategory == 0)
            text += "[Kategorie " + std::to_string(i / perCategory) + "]\n";
        text += "Einheit " + std::to_string(i) + ",E" + std::to_string(i % 1000) + "," +
                factors[i % 8] + (i % 10 == 0 ? ",-273.15\n" : ",0\n");
    }
    return text;
}
