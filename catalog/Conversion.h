// One conversion between two units of a category, as the conversion panel and raviz-calc
// hand it to the calculator.
#pragma once

// Both units' factors and offsets, in the order TVarnCalc::ConvertValue takes them; the
// calculator does the arithmetic.
struct TConversion {
    long double FromFactor = 1;
    long double ToFactor = 1;
    long double FromOffset = 0;
    long double ToOffset = 0;

    // The same two units the other way round ("zurück").
    TConversion Reversed() const { return {ToFactor, FromFactor, ToOffset, FromOffset}; }
    bool operator==(const TConversion&) const = default;
};
