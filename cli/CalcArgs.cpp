// The command line of raviz-calc.
#include "cli/CalcArgs.h"

namespace {

// True only for two dashes followed by an ASCII letter of either case. ParseCalcArgs takes
// whatever fails this test as keys, apart from "-h" and the first "--", so "-5" reaches the engine
// while a mistyped "--lsit" is reported as an unknown option.
bool IsOption(const std::string& arg)
{
    // The length test must come first because it guards arg[2]. It also turns away the bare "--",
    // which has only two characters.
    return arg.size() > 2 && arg[0] == '-' && arg[1] == '-' &&
           ((arg[2] >= 'a' && arg[2] <= 'z') || (arg[2] >= 'A' && arg[2] <= 'Z'));
}

} // namespace

// Works in one pass from left to right and reports a bad command line through Error, not by an
// exception. The other fields may then be partly filled, so a caller has to look at Error first,
// as RunChecked does: "--help --foo" ends in the error, not in the help.
TCalcArgs ParseCalcArgs(const std::vector<std::string>& args)
{
    TCalcArgs out;
    // Keeps the first message only and does not end the loop by itself: for "--foo --bar" the user
    // reads about "--foo".
    auto fail = [&out](std::string message) {
        if (out.Error.empty())
            out.Error = std::move(message);
    };
    // Never goes back to false, so after the first "--" even "-h", "--trace" and a second "--"
    // become tokens.
    bool optionsEnded = false;
    // The options that take values advance i in the body as well, which keeps their values from
    // being read again as options or keys.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Values of options are taken as they stand, so a unit may be named "-" or "--x".
        const size_t left = args.size() - i - 1;
        // Has to be tested before IsOption, which is false for a single dash and would let "-h"
        // through as keys.
        if (!optionsEnded && arg == "-h") // the short form every terminal user tries
            out.Help = true;
        else if (optionsEnded || !IsOption(arg)) {
            if (!optionsEnded && arg == "--")
                optionsEnded = true;
            else
                out.Tokens.push_back(arg);
        } else if (arg == "--trace")
            out.Trace = true;
        else if (arg == "--help")
            out.Help = true;
        else if (arg == "--version")
            out.Version = true;
        else if (arg == "--list")
            out.List = true;
        else if (arg == "--units") {
            // The count is taken before i moves, so args[++i] below stays inside the vector.
            if (left < 1) {
                fail("Nach --units fehlt der Name der Einheitendatei");
                break;
            }
            // An empty argument still sets the optional, which keeps it distinct from no --units
            // at all. When the option is repeated, the last name wins.
            out.UnitsFile = args[++i];
        } else if (arg == "--convert") {
            // With "--convert mm" at the end, left is 1: the loop stops and "mm" does not become a
            // token.
            if (left < 2) {
                fail("Nach --convert fehlen die beiden Einheiten (--convert VON NACH)");
                break;
            }
            out.Convert = true;
            // The two increments stand in separate statements, which fixes their order. For
            // "--convert mm in 5", i goes from 0 to 2, and the loop goes on with "5" as a token.
            out.ConvertFrom = args[++i];
            out.ConvertTo = args[++i];
        } else
            fail("Unbekannte Option '" + arg + "' (Hilfe mit --help)");
    }
    // Tokens may be empty without an error; RunChecked then reads standard input, unless help,
    // version or a listing alone was asked for.
    return out;
}

// The options, key words and exit statuses are written out by hand here, so a change to
// ParseCalcArgs, the command words or RunCalc needs the same change in this text.
std::string CalcUsage()
{
    // The compiler joins these literals into one string, so each line needs its own \n. In the
    // printf example the backslash is doubled so that the user sees \n as typed.
    return "Aufruf: raviz-calc [--trace] [--units DATEI] [--convert VON NACH] [--] [EINGABE...]\n"
           "       raviz-calc [--units DATEI] --list\n"
           "       raviz-calc -h | --help | --version\n"
           "\n"
           "Rechnet mit dem Rechenwerk von Raviz. Mit EINGABE wird am Ende die Anzeige\n"
           "ausgegeben; Leerzeichen und Tabulatoren trennen die Eingaben auch innerhalb eines\n"
           "Arguments. Ohne EINGABE wird die Standardeingabe Zeile für Zeile gelesen: nach\n"
           "jeder Zeile steht ihre Anzeige in einer Zeile der Ausgabe (leere Zeilen geben\n"
           "nichts aus), und die nächste Zeile rechnet mit dem Stand weiter.\n"
           "Bleibt am Ende der Argumente oder einer Zeile eine Rechnung offen (ein Operator\n"
           "oder eine offene Klammer nach dem letzten =), wird sie mit = abgeschlossen:\n"
           "raviz-calc 2+2 gibt 4. Mit --trace wird nichts ergänzt.\n"
           "\n"
           "Eingaben:\n"
           "  Ziffern und ( ) * + - / ^ # = , .   als Tasten; # wechselt das Vorzeichen\n"
           "  e, E                                Exponenteneingabe ein/aus\n"
           "  w, W                                Quadratwurzel\n"
           "  c ca ce del exponent sqrt sqr sin cos tan cot +/-\n"
           "                                      als ganzes Wort ein Befehl\n"
           "Die Eingaben sind Tasten wie im Fenster: ein Operator direkt nach einem anderen\n"
           "ersetzt ihn (5 * - 3 = rechnet 5 - 3, mit einem Hinweis auf der Fehlerausgabe).\n"
           "Eine negative Zahl entsteht mit # oder +/- nach der Zahl: 5 * 3 # = gibt -15.\n"
           "\n"
           "Beispiele:  raviz-calc '2 + 3 * 4 ='    raviz-calc 16 sqrt + 1 =\n"
           "            printf '1+1=\\n2*3=\\n' | raviz-calc\n"
           "            raviz-calc --convert 'Grad Celsius' 'Grad Fahrenheit' 100\n"
           "            raviz-calc --convert °C °F 100    raviz-calc --convert zoll mm 1\n"
           "\n"
           "Optionen:\n"
           "  --trace             nach jedem Befehl: Mantisse, Tabulator, Exponent, Tabulator,\n"
           "                      E (Exponenteneingabe) oder M\n"
           "  --units DATEI       Einheiten aus DATEI statt aus Units.txt neben dem Programm\n"
           "  --list              Kategorien und Einheiten auflisten, jede Einheit mit ihrem\n"
           "                      Zeichen in Klammern: Zoll (in)\n"
           "  --convert VON NACH  den angezeigten Wert am Ende von Einheit VON in Einheit\n"
           "                      NACH umrechnen (wie \"umrechnen\" im Fenster). VON und NACH\n"
           "                      sind Namen oder Zeichen, wie --list sie zeigt; Groß- und\n"
           "                      Kleinschreibung (A-Z) zählt nur, wenn eine Einheit genau so\n"
           "                      geschrieben ist. Gehört ein Zeichen in der gemeinsamen\n"
           "                      Kategorie zu mehreren Einheiten, nennt die Meldung sie.\n"
           "  -h, --help          diese Hilfe\n"
           "  --version           Name und Version des Programms\n"
           "  --                  Ende der Optionen: alle folgenden Argumente sind Eingaben\n"
           "\n"
           "Rückgabewert: 0 gut, 1 Fehleranzeige oder Gleitkommafehler, 2 falsche Eingabe\n"
           "(eine Zeile mit einem unbekannten Zeichen wird nicht mehr gerechnet; unbekannte,\n"
           "mehrdeutige oder nicht zusammenpassende Einheiten), 3 Ausgabe nicht schreibbar\n"
           "(z. B. Datenträger voll), Eingabe nicht lesbar oder zu wenig Arbeitsspeicher.\n";
}
