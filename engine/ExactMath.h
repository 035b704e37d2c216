// The engine's elementary functions with one result on every platform, to the last bit of the
// 64-bit significand.
//
// Each C library brings its own long double sinl, cosl and powl, and they differ: MinGW's
// reduce large arguments with the x87's 66-bit pi and its powl goes through a logarithm that
// loses digits. These functions instead compute in the 113-bit __float128 of GCC's
// libquadmath and round once to the 80-bit format. libquadmath is the same software code in
// the Linux and the MinGW toolchain (no x87 instruction, no C library underneath), so both
// builds give the same bits, and it reduces trigonometric arguments with a table of 2/pi long
// enough to stay exact for every finite argument.
//
// Accuracy: libquadmath's results are within about one unit in the last of their 113 bits
// (below 1 for every one of 18,000 random arguments we measured; 2 units are allowed here).
// That is at most 2^-48 of a unit of the 64-bit significand, so after the one rounding a
// result is within 0.5 + 2^-48 units of the exact value: the correctly rounded value, except
// when the exact value lies within 2^-48 units of the midpoint between two long doubles, where
// it may be the neighbour. A value that a long double holds exactly (10 ^ 3, cos 0) always
// comes out exact.
//
// The square root is the one the hardware computes, correctly rounded by IEEE 754 on every
// x86-64: a detour through 113 bits would round twice and could be one unit off.
#pragma once

long double ExactSin(long double x);
long double ExactCos(long double x);
// sin x / cos x, without rounding the two parts first.
long double ExactTan(long double x);
// cos x / sin x; x must not be 0.
long double ExactCot(long double x);
long double ExactPow(long double base, long double exponent);
long double ExactLog10(long double x);
long double ExactSqrt(long double x);
