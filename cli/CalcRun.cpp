// One run of raviz-calc.
#include "cli/CalcRun.h"

#include "catalog/Units.h"
#include "catalog/UnitsFile.h"
#include "cli/CalcTokens.h"
#include "cli/CalcUnits.h"
#include "engine/Commands.h"
#include "platform/Errors.h"

#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>

namespace {

std::string WithoutBlank(const std::string& text)
{
    return !text.empty() && text.back() == ' ' ? text.substr(0, text.size() - 1) : text;
}

// Output that cannot be written fails the run: a script must never take a result it did not
// get for a good one.
struct TOutputLost {};

// Every line goes out at once, so a reader on a pipe sees each result as its line is done.
void WriteOut(std::ostream& out, std::string_view text)
{
    out << text;
    out.flush();
    if (!out)
        throw TOutputLost{};
}

// A read error would otherwise look like the end of the input; the stream reports it, and
// a line too long for the memory left, as an exception instead.
class TInputExceptions {
public:
    explicit TInputExceptions(std::istream& in) : In(in), Saved(in.exceptions())
    {
        In.exceptions(std::ios::badbit);
    }
    ~TInputExceptions() { In.exceptions(Saved); }
    TInputExceptions(const TInputExceptions&) = delete;
    TInputExceptions& operator=(const TInputExceptions&) = delete;

private:
    std::istream& In;
    std::ios::iostate Saved;
};

int RunChecked(const TCalcArgs& args, std::istream& in, std::ostream& out, std::ostream& err);

bool IsOperatorKey(std::string_view cmd)
{
    return cmd.size() == 1 && Precedence(cmd[0]) >= Precedence('+') &&
           Precedence(cmd[0]) <= Precedence('^');
}

} // namespace

std::string ReadableDisplay(const TVarnCalc& calc)
{
    std::string shown = WithoutBlank(calc.MantissaText());
    if (calc.State() == stError)
        return shown;
    const std::string exponent = WithoutBlank(calc.ExponentText());
    if (exponent != "0")
        shown += "E" + exponent;
    return shown;
}

std::string TraceLine(const TVarnCalc& calc)
{
    return calc.MantissaText() + '\t' + calc.ExponentText() + '\t' +
           (calc.ExponentEntry() ? 'E' : 'M');
}

int RunCalc(const TCalcArgs& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    try {
        return RunChecked(args, in, out, err);
    } catch (...) {
        return ReportEscapedException(err);
    }
}

int ReportEscapedException(std::ostream& err)
{
    try {
        throw;
    } catch (const TOutputLost&) {
        err << "raviz-calc: Fehler beim Schreiben der Ausgabe\n";
    } catch (const std::ios::failure&) {
        err << "raviz-calc: Fehler beim Lesen der Eingabe\n";
    } catch (const std::bad_alloc&) {
        err << "raviz-calc: Nicht genügend Arbeitsspeicher\n";
    } catch (const std::exception& e) {
        err << "raviz-calc: Unerwarteter Fehler: " << e.what() << "\n";
    } catch (...) {
        err << "raviz-calc: Unerwarteter Fehler\n";
    }
    return 3;
}

namespace {

int RunChecked(const TCalcArgs& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    if (!args.Error.empty()) {
        err << "raviz-calc: " << args.Error << "\n";
        return 2;
    }
    if (args.Help) {
        WriteOut(out, CalcUsage());
        return 0;
    }
    if (args.Version) {
        WriteOut(out, "raviz-calc " RAVIZ_VERSION "\n");
        return 0;
    }

    // The catalogue is read only when asked for; a bad line is reported and what came
    // before it is used, as in the window.
    std::unique_ptr<TUnits> units;
    std::optional<TConversion> conversion;
    if (args.List || args.Convert || args.UnitsFile) {
        TUnitsReportStream report(err);
        try {
            // An empty name is a file that cannot be found, never the default one.
            units = args.UnitsFile ? std::make_unique<TUnits>(*args.UnitsFile, report)
                                   : std::make_unique<TUnits>(report);
        } catch (const ERavizError& e) {
            err << "raviz-calc: " << e.what() << ": " << args.UnitsFile.value_or(DefaultUnitsPath())
                << "\n";
            return 2;
        }
        if (args.Convert) {
            std::string error;
            conversion = FindConversion(*units, args.ConvertFrom, args.ConvertTo, error);
            if (!conversion) {
                err << "raviz-calc: " << error << "\n";
                return 2;
            }
        }
        if (args.List) {
            WriteOut(out, ListUnits(*units));
            if (args.Tokens.empty() && !args.Convert)
                return 0; // a listing alone reads no keys
        }
    }

    TVarnCalc calc;
    bool faulted = false;
    auto run = [&](auto&& step) {
        try {
            step();
        } catch (const ERavizError& e) {
            faulted = true;
            if (args.Trace)
                WriteOut(out, std::string("! ") + e.what() + "\n");
            else
                err << "raviz-calc: " << e.what() << ".\n";
        }
        if (args.Trace)
            WriteOut(out, TraceLine(calc) + "\n");
    };
    const TCommandSink exec = [&](std::string_view cmd) {
        // The keys are the keypad's, where an operator replaces the one before it; typed
        // on a command line "5 * - 3" is meant otherwise, and the user is told.
        if (calc.State() == stOperator && IsOperatorKey(cmd) && cmd[0] != calc.OpStack().Peek())
            err << "raviz-calc: '" << cmd << "' ersetzt den Operator '" << calc.OpStack().Peek()
                << "' davor (negative Zahl: # oder +/-)\n";
        run([&] { calc.ExecCommand(cmd); });
    };
    // A terminal user means "2+2" to end in its result; a trace replays the keys as typed.
    auto finish = [&] {
        if (!args.Trace && calc.State() != stError && !calc.OpStack().IsEmpty())
            run([&] { calc.ExecCommand(CmdEquals); });
    };
    auto refused = [&](const EUnknownKey& e) {
        err << "raviz-calc: " << e.what() << "\n";
        return 2;
    };
    auto showDisplay = [&] {
        if (!args.Trace)
            WriteOut(out, ReadableDisplay(calc) + "\n");
    };

    if (!args.Tokens.empty()) {
        // Every argument is checked before the first command runs, so a typo computes nothing.
        try {
            for (const std::string& arg : args.Tokens)
                CheckInput(arg);
        } catch (const EUnknownKey& e) {
            return refused(e);
        }
        for (const std::string& arg : args.Tokens)
            SendInput(arg, exec);
        finish();
        if (!conversion)
            showDisplay();
    } else {
        // Line by line, each checked before it runs; the engine carries on across lines as
        // the window does. Only the line being worked on is held.
        const TInputExceptions reportReadErrors(in);
        std::string line;
        while (std::getline(in, line)) {
            try {
                CheckInput(line);
            } catch (const EUnknownKey& e) {
                return refused(e);
            }
            bool sent = false;
            SendInput(line, [&](std::string_view cmd) {
                sent = true;
                exec(cmd);
            });
            if (sent) {
                finish();
                showDisplay();
            }
        }
    }
    if (conversion) {
        run([&] {
            calc.ConvertValue(conversion->FromFactor, conversion->ToFactor, conversion->FromOffset,
                              conversion->ToOffset);
        });
        showDisplay();
    }
    return faulted || calc.State() == stError ? 1 : 0;
}

} // namespace
