// The command line of raviz-calc.
#include "CalcArgs.h"

namespace {

bool IsOption(const std::string& arg)
{
    return arg.size() > 2 && arg[0] == '-' && arg[1] == '-' &&
           ((arg[2] >= 'a' && arg[2] <= 'z') || (arg[2] >= 'A' && arg[2] <= 'Z'));
}

} // namespace

TCalcArgs ParseCalcArgs(const std::vector<std::string>& args)
{
    TCalcArgs out;
    for (const std::string& arg : args) {
        if (!IsOption(arg))
            out.Tokens.push_back(arg);
        else if (arg == "--trace")
            out.Trace = true;
        else if (arg == "--help")
            out.Help = true;
        else if (out.Error.empty())
            out.Error = "Unbekannte Option '" + arg + "' (Hilfe mit --help)";
    }
    return out;
}

std::string CalcUsage()
{
    return "Aufruf: raviz-calc [--trace] [EINGABE...]\n"
           "\n"
           "Rechnet mit dem Rechenwerk von Raviz und gibt am Ende die Anzeige aus.\n"
           "Ohne EINGABE werden die Eingaben von der Standardeingabe gelesen.\n"
           "\n"
           "Eingaben:\n"
           "  Ziffern und ( ) * + - / ^ # = , .   als Tasten; # wechselt das Vorzeichen\n"
           "  e, E                                Exponenteneingabe ein/aus\n"
           "  w, W                                Quadratwurzel\n"
           "  c ca ce del exponent sqrt sqr sin cos tan cot +/-\n"
           "                                      als ganzes Wort ein Befehl\n"
           "\n"
           "Beispiele:  raviz-calc '2+3*4='    raviz-calc 16 sqrt + 1 =\n"
           "\n"
           "Optionen:\n"
           "  --trace   nach jedem Befehl: Mantisse, Tabulator, Exponent, Tabulator,\n"
           "            E (Exponenteneingabe) oder M\n"
           "  --help    diese Hilfe\n"
           "\n"
           "Rückgabewert: 0 gut, 1 Fehleranzeige oder Gleitkommafehler, 2 falsche Eingabe.\n";
}
