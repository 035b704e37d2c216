// One run of raviz-calc: tokens in, the engine's display (or a trace of it) out.
#pragma once

#include "cli/CalcArgs.h"
#include "engine/VarnCalc.h"

#include <iosfwd>
#include <string>

// The display as a person reads it: the mantissa without its blank, then "E" and the
// exponent unless that is "0"; while an error is shown, the error text without its blank.
std::string ReadableDisplay(const TVarnCalc& calc);

// The texts exactly as the engine holds them: mantissa, tab, exponent, tab, E or M.
std::string TraceLine(const TVarnCalc& calc);

// Runs the command line. Keys in the arguments show the display once at the end; without
// them, in is read line by line and every line that holds keys shows its display. A
// calculation left open there is finished with "=" first, except in a trace; an operator
// that replaces another is named on err. Returns
// the exit status: 0, 1 when the display ends in an error or a floating-point fault
// occurred, 2 for a bad command line or an unknown character (its line and what follows are
// not computed), 3 when out cannot be written, in cannot be read or memory runs out.
int RunCalc(const TCalcArgs& args, std::istream& in, std::ostream& out, std::ostream& err);

// Inside a catch block: reports the exception being handled in German on err and returns
// exit status 3. RunCalc reports its own; this is for what happens around it.
int ReportEscapedException(std::ostream& err);
