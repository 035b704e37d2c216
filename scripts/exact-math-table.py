#!/usr/bin/env python3
"""The table of hard cases in tests/engine/ExactMathTest.cpp, computed anew with mpmath.

Every argument is a long double (the nearest one to the number written, or an exact
fraction); the expected result is the exact value rounded to nearest-even to the 64-bit
significand. Prints the table's rows; needs python3-mpmath. Run by hand:
    scripts/exact-math-table.py > /tmp/rows && diff <(sed -n '/BEGIN ROWS/,/END ROWS/p' \
        tests/engine/ExactMathTest.cpp | sed '1d;$d') /tmp/rows
"""
from fractions import Fraction

import mpmath as mp

mp.mp.prec = 2000  # far beyond what the largest argument's reduction needs

MIN_EXP = -16382  # the smallest normal binary exponent of the 80-bit format


def to_ld(value):
    """The long double nearest to value (a Fraction), as (significand, exponent): m * 2^e."""
    if value == 0:
        return 0, 0
    sign = -1 if value < 0 else 1
    a = abs(value)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    while Fraction(2) ** (e + 1) <= a:
        e += 1
    e = max(e, MIN_EXP)  # the denormals share the smallest exponent
    scaled = a / Fraction(2) ** (e - 63)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m == 1 << 64:
        m >>= 1
        e += 1
    return sign * m, e - 63


def ld_fraction(ld):
    m, e = ld
    return Fraction(m) * Fraction(2) ** e


def ld_text(ld):
    m, e = ld
    if m == 0:
        return "0.0L"
    sign = "-" if m < 0 else ""
    return f"{sign}0x{abs(m):X}p{e}L"


def mpf(fraction):
    return mp.mpf(fraction.numerator) / fraction.denominator


def exact_fraction(x):
    """An mpf to a Fraction, exactly."""
    m, e = mp.frexp(x)
    m = mp.ldexp(m, mp.mp.prec)
    return Fraction(int(m)) * Fraction(2) ** (int(e) - mp.mp.prec)


def dec(text):
    return to_ld(Fraction(text))


PI = exact_fraction(mp.pi)

# (what, function, x, y): x and y as long doubles.
CASES = [
    ("4762 sin", "Sin", dec("4762"), None),
    ("1E18+0,5 sin", "Sin", dec("1000000000000000000.5"), None),
    ("9,2E18 sin", "Sin", dec("9.2E18"), None),
    ("9,2E18 cos", "Cos", dec("9.2E18"), None),
    ("2^63-1 sin", "Sin", dec(str(2**63 - 1)), None),
    ("2^63-1 cos", "Cos", dec(str(2**63 - 1)), None),
    ("1E-4000 sin", "Sin", dec("1E-4000"), None),
    ("nearest to pi sin", "Sin", to_ld(PI), None),
    ("nearest to pi/2 cos", "Cos", to_ld(PI / 2), None),
    ("nearest to pi/2 tan", "Tan", to_ld(PI / 2), None),
    ("nearest to pi/2 cot", "Cot", to_ld(PI / 2), None),
    ("nearest to 3pi/2 cos", "Cos", to_ld(3 * PI / 2), None),
    ("nearest to -pi/4 tan", "Tan", to_ld(-PI / 4), None),
    # Numerators of continued-fraction convergents: within 1E-18 of a multiple of pi or of
    # an odd multiple of pi/2, where a reduction needs 120 bits of pi beyond the integer part.
    ("2646693125139304345 sin", "Sin", dec("2646693125139304345"), None),
    ("2646693125139304345 cot", "Cot", dec("2646693125139304345"), None),
    ("1108341089274117551 cos", "Cos", dec("1108341089274117551"), None),
    ("1108341089274117551 tan", "Tan", dec("1108341089274117551"), None),
    ("430010946591069243 sin", "Sin", dec("430010946591069243"), None),
    ("1E-30 cot", "Cot", dec("1E-30"), None),
    ("1,000001 ^ 10000000", "Pow", dec("1.000001"), dec("10000000")),
    ("(1-2^-64) ^ 2^64", "Pow", dec(str(Fraction(2**64 - 1, 2**64))), dec(str(2**64))),
    ("(1+2^-63) ^ -2^62", "Pow", to_ld(1 + Fraction(1, 2**63)), to_ld(Fraction(-(2**62)))),
    ("1,0000000001 ^ 2,3E12", "Pow", dec("1.0000000001"), dec("2.3E12")),
    ("9,99 ^ 1000", "Pow", dec("9.99"), dec("1000")),
    ("2 ^ 3321,9", "Pow", dec("2"), dec("3321.9")),
    ("0,3 ^ -1912,5", "Pow", dec("0.3"), dec("-1912.5")),
    ("2 ^ 0,5", "Pow", dec("2"), dec("0.5")),
    ("-1,5 ^ -1001", "Pow", dec("-1.5"), dec("-1001")),
    ("-3 ^ 41", "Pow", dec("-3"), dec("41")),
    ("10 ^ 27", "Pow", dec("10"), dec("27")),
    ("10 ^ -3", "Pow", dec("10"), dec("-3")),
    ("2 ^ -16440", "Pow", dec("2"), dec("-16440")),
    ("7 ^ -5678,9", "Pow", dec("7"), dec("-5678.9")),
    ("log10 1000", "Log10", dec("1000"), None),
    ("log10 2", "Log10", dec("2"), None),
    ("log10 0,001", "Log10", dec("0.001"), None),
    ("log10 1,0000000001", "Log10", dec("1.0000000001"), None),
    ("log10 1E-4000", "Log10", dec("1E-4000"), None),
    ("sqrt 2", "Sqrt", dec("2"), None),
    ("sqrt 1E-4001", "Sqrt", dec("1E-4001"), None),
    ("sqrt 9,2E18", "Sqrt", dec("9.2E18"), None),
]


def exact(function, x, y):
    a = mpf(ld_fraction(x))
    if function == "Sin":
        return mp.sin(a)
    if function == "Cos":
        return mp.cos(a)
    if function == "Tan":
        return mp.tan(a)
    if function == "Cot":
        return mp.cot(a)
    if function == "Log10":
        return mp.log10(a)
    if function == "Sqrt":
        return mp.sqrt(a)
    b = mpf(ld_fraction(y))
    if a < 0:
        return (-1) ** int(b) * mp.power(-a, b)
    return mp.power(a, b)


for what, function, x, y in CASES:
    result = to_ld(exact_fraction(exact(function, x, y)))
    second = ld_text(y) if y is not None else "0"
    print(f'    {{"{what}", {function}, {ld_text(x)}, {second}, {ld_text(result)}}},')
