// raviz-calc: the calculator engine on the command line, for scripts and key replays.
#include "cli/CalcArgs.h"
#include "cli/CalcRun.h"
#include "platform/CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    Utf8Console();
    try {
        const TCalcArgs args = ParseCalcArgs(Utf8Arguments(argc, argv));
        return RunCalc(args, std::cin, std::cout, std::cerr);
    } catch (...) {
        return ReportEscapedException(std::cerr);
    }
}
