#!/usr/bin/env python3
"""Cross-checks every factor and offset of the shipped Units.txt against GNU units, an
independent units database (Debian package "units"). Run by hand:

    python3 tests/catalog/check-units-db.py [path/to/Units.txt]

GNU units computes in double precision, so agreement is checked to 1e-14 relative; the
file's own digits go further. Exits 1 when a unit disagrees or has no counterpart below.
"""
import subprocess
import sys
from pathlib import Path

# Our unit name -> GNU units expression. Temperatures use GNU's conversion functions.
GNU = {
    "Längenmaße": {
        "Meter": "m", "Kilometer": "km", "Dezimeter": "dm", "Zentimeter": "cm",
        "Millimeter": "mm", "Mikrometer": "micrometer", "Nanometer": "nm",
        "Pikometer": "pm", "Ångström": "angstrom", "Zoll": "inch", "Fuß": "ft",
        "Yard": "yard", "Meile": "mile", "Seemeile": "nauticalmile", "Kabellänge": "intcable",
        "Faden": "fathom", "Chain": "chain", "Furlong": "furlong", "Rod": "rod",
        "Mil (Tausendstelzoll)": "mil", "Typografischer Punkt (DTP)": "inch/72",
        "Fuß (US-Vermessung)": "surveyfoot", "Meile (US-Vermessung)": "surveymile",
        "Astronomische Einheit": "au", "Lichtjahr": "lightyear",
        "Parsec": "(648000/pi) au",  # IAU 2015; GNU's own parsec is au/tan(arcsec)
    },
    "Flächenmaße": {
        "Quadratmeter": "m^2", "Quadratkilometer": "km^2", "Hektar": "hectare", "Ar": "are",
        "Quadratdezimeter": "dm^2", "Quadratzentimeter": "cm^2", "Quadratmillimeter": "mm^2",
        "Quadratzoll": "inch^2", "Quadratfuß": "ft^2", "Quadratyard": "yard^2",
        "Quadratmeile": "mile^2", "Acre": "intacre", "Barn": "barn",
    },
    "Raummaße": {
        "Kubikmeter": "m^3", "Kubikkilometer": "km^3", "Hektoliter": "hectoliter",
        "Liter": "liter", "Deziliter": "deciliter", "Zentiliter": "centiliter",
        "Milliliter": "milliliter", "Kubikdezimeter": "dm^3", "Kubikzentimeter": "cm^3",
        "Kubikmillimeter": "mm^3", "Kubikzoll": "inch^3", "Kubikfuß": "ft^3",
        "Kubikyard": "yard^3", "Gallone (US)": "usgallon", "Gallone (brit.)": "brgallon",
        "Quart (US)": "usquart", "Quart (brit.)": "brquart", "Pint (US)": "uspint",
        "Pint (brit.)": "brpint", "Flüssigunze (US)": "usfloz", "Flüssigunze (brit.)": "brfloz",
        "Tasse (US)": "uscup", "Esslöffel (US)": "ustablespoon", "Teelöffel (US)": "usteaspoon",
        "Barrel (Erdöl)": "petroleumbarrel", "Bushel (US)": "bushel", "Registertonne": "registerton",
    },
    "Masse": {
        "Kilogramm": "kg", "Gramm": "g", "Milligramm": "mg", "Mikrogramm": "microgram",
        "Tonne (metrisch)": "tonne", "Doppelzentner": "100 kg", "Dezitonne": "decitonne",
        "Zentner": "50 kg", "Pfund (metrisch)": "500 g", "Pfund (avoirdupois)": "lb",
        "Unze (avoirdupois)": "oz", "Feinunze (Troy)": "troyounce", "Pfund (Troy)": "troypound",
        "Grain": "grain", "Karat (metrisch)": "metriccarat", "Stone": "stone",
        "Hundredweight (US)": "shorthundredweight", "Hundredweight (brit.)": "longhundredweight",
        "Short Ton (US-Tonne)": "shortton", "Long Ton (brit. Tonne)": "longton", "Slug": "slug",
    },
    "Zeit": {
        "Sekunde": "s", "Nanosekunde": "ns", "Mikrosekunde": "microsecond",
        "Millisekunde": "ms", "Minute": "min", "Stunde": "hour", "Tag": "day", "Woche": "week",
        "Monat (Mittel gregorianisch)": "gregorianyear/12", "Jahr (365 Tage)": "365 day",
        "Jahr (gregorianisch)": "gregorianyear", "Jahr (julianisch)": "julianyear",
    },
    "Temperatur": {
        "Kelvin": "tempK", "Grad Celsius": "tempC", "Grad Fahrenheit": "tempF",
        "Grad Rankine": "tempR", "Grad Réaumur": "tempreaumur",
    },
    "Energie": {
        "Joule": "J", "Kilojoule": "kJ", "Megajoule": "MJ", "Gigajoule": "GJ",
        "Wattsekunde": "W s", "Wattstunde": "W hour", "Kilowattstunde": "kWh",
        "Megawattstunde": "MW hour", "Kalorie (IT)": "calorie_IT",
        "Kilokalorie (IT)": "kilocalorie_IT", "Kalorie (thermochemisch)": "calorie_th",
        "Kilokalorie (thermochemisch)": "kilocalorie_th", "Elektronvolt": "eV", "Erg": "erg",
        "British Thermal Unit (IT)": "btu_IT", "Therm (US)": "UStherm",
        "Fußpfund": "ft lbf", "Kilopondmeter": "kp m", "Pferdestärkenstunde": "metrichorsepower hour",
        "Steinkohleeinheit (kg SKE)": "7000 kilocalorie_IT",
        "Tonne Öläquivalent": "toe",
    },
    "Kraft": {
        "Newton": "N", "Millinewton": "mN", "Kilonewton": "kN", "Meganewton": "MN",
        "Dyn": "dyne", "Pond": "pond", "Kilopond": "kp", "Megapond": "1000 kp",
        "Pound-force": "lbf", "Ounce-force": "ounce force", "Kip": "kip", "Poundal": "poundal",
    },
    "Druck": {
        "Pascal": "Pa", "Hektopascal": "hPa", "Kilopascal": "kPa", "Megapascal": "MPa",
        "Newton pro Quadratmillimeter": "N/mm^2", "Bar": "bar", "Millibar": "mbar",
        "Physikalische Atmosphäre": "atm", "Technische Atmosphäre": "at", "Torr": "torr",
        "Millimeter Quecksilbersäule": "mmHg", "Zoll Quecksilbersäule": "inHg",
        "Millimeter Wassersäule": "mmH2O", "Meter Wassersäule": "m H2O", "Pound-force pro Quadratzoll": "psi",
        "Pound-force pro Quadratfuß": "lbf/ft^2",
    },
    "Leistung": {
        "Watt": "W", "Milliwatt": "mW", "Kilowatt": "kW", "Megawatt": "MW", "Gigawatt": "GW",
        "Pferdestärke": "metrichorsepower", "Horsepower (mechanisch)": "hp",
        "Horsepower (elektrisch)": "electrichorsepower", "Kilopondmeter pro Sekunde": "kp m/s",
        "Kilokalorie (IT) pro Stunde": "kilocalorie_IT/hour", "BTU (IT) pro Stunde": "btu_IT/hour",
        "Fußpfund pro Sekunde": "ft lbf/s", "Erg pro Sekunde": "erg/s",
        "Kältetonne": "tonref",
    },
    "Geschwindigkeit": {
        "Meter pro Sekunde": "m/s", "Kilometer pro Stunde": "km/hour",
        "Meter pro Minute": "m/min", "Zentimeter pro Sekunde": "cm/s", "Meile pro Stunde": "mph",
        "Knoten": "knot", "Fuß pro Sekunde": "ft/s", "Fuß pro Minute": "ft/min",
        "Zoll pro Sekunde": "inch/s", "Lichtgeschwindigkeit": "c",
    },
    "Beschleunigung": {
        "Meter pro Quadratsekunde": "m/s^2", "Normfallbeschleunigung": "gravity",
        "Gal": "galileo", "Fuß pro Quadratsekunde": "ft/s^2",
        "Kilometer pro Stunde und Sekunde": "km/hour/s",
    },
    "Winkel": {
        "Radiant": "radian", "Milliradiant": "milliradian", "Grad": "degree",
        "Bogenminute": "arcmin", "Bogensekunde": "arcsec", "Gon": "gon",
        "Rechter Winkel": "rightangle", "Vollwinkel": "circle", "Strich (NATO)": "milangle",
    },
    "Datenmenge": {
        "Byte": "byte", "Bit": "bit", "Kilobit": "kilobit", "Megabit": "megabit",
        "Gigabit": "gigabit", "Kilobyte": "kilobyte", "Megabyte": "megabyte",
        "Gigabyte": "gigabyte", "Terabyte": "terabyte", "Petabyte": "petabyte",
        "Kibibyte": "kibibyte", "Mebibyte": "mebibyte", "Gibibyte": "gibibyte",
        "Tebibyte": "tebibyte", "Pebibyte": "pebibyte",
    },
    "Frequenz": {
        "Hertz": "Hz", "Kilohertz": "kHz", "Megahertz": "MHz", "Gigahertz": "GHz",
        "Umdrehungen pro Sekunde": "rev/s / (2 pi radian)", "Umdrehungen pro Minute": "rpm / (2 pi radian)",
    },
    "Drehmoment": {
        "Newtonmeter": "N m", "Newtonzentimeter": "N cm", "Kilonewtonmeter": "kN m",
        "Kilopondmeter": "kp m", "Pound-force-Fuß": "lbf ft", "Pound-force-Zoll": "lbf inch",
    },
    "Dichte": {
        "Kilogramm pro Kubikmeter": "kg/m^3", "Gramm pro Liter": "g/liter",
        "Gramm pro Kubikzentimeter": "g/cm^3", "Kilogramm pro Liter": "kg/liter",
        "Pfund pro Kubikfuß": "lb/ft^3", "Pfund pro Kubikzoll": "lb/inch^3",
        "Pfund pro Gallone (US)": "lb/usgallon",
    },
    "Durchfluss": {
        "Kubikmeter pro Sekunde": "m^3/s", "Kubikmeter pro Stunde": "m^3/hour",
        "Liter pro Sekunde": "liter/s", "Liter pro Minute": "liter/min",
        "Liter pro Stunde": "liter/hour", "Gallone (US) pro Minute": "usgallon/min",
        "Kubikfuß pro Minute": "ft^3/min",
    },
}

TOLERANCE = 1e-14


def parse(path):
    """Categories and units as the program reads them (UTF-8 file, LF or CRLF)."""
    cats, cat = [], None
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            cat = (line[1:line.index("]")], [])
            cats.append(cat)
            continue
        name, note, factor, offset = [f.strip() for f in line.split(",")[:4]]
        cat[1].append((name, note, float(factor), float(offset)))
    return cats


def gnu(have, want):
    out = subprocess.run(["units", "-t", "-d", "15", "--", have, want], capture_output=True,
                         text=True)
    text = out.stdout.strip()
    try:
        return float(text)
    except ValueError:
        raise RuntimeError(f"units {have!r} {want!r}: {text or out.stderr.strip()}")


def close(a, b):
    return abs(a - b) <= TOLERANCE * max(abs(a), abs(b), 1e-300)


def main():
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parents[2] / "data/Units.txt"
    bad = checked = 0
    for cat, units in parse(path):
        table = GNU.get(cat)
        if table is None:
            print(f"[{cat}]: no GNU units table in this script")
            bad += 1
            continue
        base = table[units[0][0]]
        for name, note, factor, offset in units:
            expr = table.get(name)
            if expr is None:
                print(f"{cat} / {name}: no GNU units expression in this script")
                bad += 1
                continue
            try:
                if cat == "Temperatur":
                    # x in the unit is x * factor - offset kelvin: take x = 0 and a large x,
                    # so the difference keeps GNU's digits.
                    k0, kbig = gnu(f"{expr}(0)", base), gnu(f"{expr}(1e9)", base)
                    want_factor, want_offset = (kbig - k0) / 1e9, -k0
                else:
                    want_factor, want_offset = gnu(expr, base), 0.0
            except RuntimeError as e:
                print(f"{cat} / {name}: {e}")
                bad += 1
                continue
            checked += 1
            ok = close(factor, want_factor) and (
                abs(offset - want_offset) <= TOLERANCE * max(abs(want_offset), 1.0))
            if not ok:
                bad += 1
                print(f"{cat} / {name}: file {factor!r}, {offset!r}; "
                      f"GNU units {want_factor!r}, {want_offset!r}")
    print(f"{checked} units checked against GNU units, {bad} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
