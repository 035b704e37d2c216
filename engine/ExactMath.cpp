// The elementary functions in 113 bits, rounded once to the 80-bit format.
#include "engine/ExactMath.h"

#include <quadmath.h>

#include <cmath>

namespace {

// Widening is exact; the narrowing rounds to nearest, the one rounding of every result.
long double Round(__float128 q)
{
    return static_cast<long double>(q);
}

} // namespace

long double ExactSin(long double x)
{
    return Round(sinq(x));
}

long double ExactCos(long double x)
{
    return Round(cosq(x));
}

long double ExactTan(long double x)
{
    return Round(tanq(x));
}

long double ExactCot(long double x)
{
    // The reciprocal adds half a unit of 113 bits to tanq's error, far below the 64-bit one.
    return Round(1 / tanq(x));
}

long double ExactPow(long double base, long double exponent)
{
    return Round(powq(base, exponent));
}

long double ExactLog10(long double x)
{
    return Round(log10q(x));
}

long double ExactSqrt(long double x)
{
    return std::sqrt(x);
}
