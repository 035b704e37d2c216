// raviz-calc: the calculator engine on the command line, for scripts and key replays.
#include "cli/CalcArgs.h"
#include "cli/CalcRun.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    try {
        const TCalcArgs args = ParseCalcArgs(std::vector<std::string>(argv + 1, argv + argc));
        return RunCalc(args, std::cin, std::cout, std::cerr);
    } catch (...) {
        return ReportEscapedException(std::cerr);
    }
}
