// One run of raviz-calc.
#include "cli/CalcRun.h"

#include "catalog/Units.h"
#include "catalog/UnitsFile.h"
#include "cli/CalcTokens.h"
#include "cli/CalcUnits.h"
#include "platform/Errors.h"

#include <istream>
#include <memory>
#include <optional>
#include <ostream>

namespace {

std::string WithoutBlank(const std::string& text)
{
    return !text.empty() && text.back() == ' ' ? text.substr(0, text.size() - 1) : text;
}

std::vector<std::string> ReadTokens(std::istream& in)
{
    std::vector<std::string> tokens;
    std::string line;
    while (std::getline(in, line))
        for (std::string& t : SplitTokens(line))
            tokens.push_back(std::move(t));
    return tokens;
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
    if (!args.Error.empty()) {
        err << "raviz-calc: " << args.Error << "\n";
        return 2;
    }
    if (args.Help) {
        out << CalcUsage();
        return 0;
    }

    // The catalogue is read only when asked for; a bad line is reported and what came
    // before it is used, as in the window.
    std::unique_ptr<TUnits> units;
    std::optional<TConversion> conversion;
    if (args.List || args.Convert || !args.UnitsFile.empty()) {
        TUnitsReportStream report(err);
        try {
            units = args.UnitsFile.empty() ? std::make_unique<TUnits>(report)
                                           : std::make_unique<TUnits>(args.UnitsFile, report);
        } catch (const ERavizError& e) {
            err << "raviz-calc: " << e.what() << ": "
                << (args.UnitsFile.empty() ? DefaultUnitsPath() : args.UnitsFile) << "\n";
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
            out << ListUnits(*units);
            if (args.Tokens.empty() && !args.Convert)
                return 0; // a listing alone reads no keys
        }
    }

    // Every token is mapped before the first command runs, so a typo computes nothing.
    std::vector<std::string> commands;
    try {
        for (const std::string& token : args.Tokens.empty() ? ReadTokens(in) : args.Tokens)
            for (std::string& cmd : TokenCommands(token))
                commands.push_back(std::move(cmd));
    } catch (const EUnknownKey& e) {
        err << "raviz-calc: " << e.what() << "\n";
        return 2;
    }

    TVarnCalc calc;
    bool faulted = false;
    auto run = [&](auto&& step) {
        try {
            step();
        } catch (const ERavizError& e) {
            faulted = true;
            if (args.Trace)
                out << "! " << e.what() << "\n";
            else
                err << "raviz-calc: " << e.what() << ".\n";
        }
        if (args.Trace)
            out << TraceLine(calc) << "\n";
    };
    for (const std::string& cmd : commands)
        run([&] { calc.ExecCommand(cmd); });
    if (conversion)
        run([&] {
            calc.ConvertValue(conversion->FromFactor, conversion->ToFactor, conversion->FromOffset,
                              conversion->ToOffset);
        });
    if (!args.Trace)
        out << ReadableDisplay(calc) << "\n";
    return faulted || calc.State() == stError ? 1 : 0;
}
