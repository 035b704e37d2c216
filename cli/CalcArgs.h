// The command line of raviz-calc: its options and the tokens to send to the engine.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TCalcArgs {
    bool Trace = false;
    bool Help = false;    // --help or -h
    bool Version = false; // --version
    bool List = false;    // --list: print the catalogue's categories and units
    bool Convert = false; // --convert FROM TO after the tokens
    std::string ConvertFrom, ConvertTo;
    std::optional<std::string> UnitsFile; // --units FILE; none: "Units.txt" beside the program
    std::vector<std::string> Tokens;      // arguments holding keys; empty: standard input
    std::string Error;                    // German message of a bad command line, else empty
};

// Reads the arguments after the program name. An argument that starts with "--" and a
// letter is an option wherever it stands (--units takes the next argument, --convert the
// next two) up to a "--", after which every argument is keys; everything else is keys too,
// so "-", "--5" and "+/-" stay keys.
TCalcArgs ParseCalcArgs(const std::vector<std::string>& args);

// The German usage text printed for --help.
std::string CalcUsage();
