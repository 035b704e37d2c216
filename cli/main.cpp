// raviz-calc: the calculator engine on the command line, for scripts and key replays.
#include "cli/CalcArgs.h"
#include "cli/CalcRun.h"
#include "platform/CommandLine.h"
#include "platform/StandardDescriptors.h"

#include <iostream>

int main(int argc, char** argv)
{
    const TClosedDescriptors closed = FillClosedStandardDescriptors();
    std::ios::sync_with_stdio(false); // gives the streams new buffers, which clears their state
    Utf8Console();
    // A closed standard input or output still fails the run as it did, now without a later
    // file taking the descriptor.
    if (closed.Input)
        std::cin.setstate(std::ios::badbit);
    if (closed.Output)
        std::cout.setstate(std::ios::badbit);
    try {
        const TCalcArgs args = ParseCalcArgs(Utf8Arguments(argc, argv));
        return RunCalc(args, std::cin, std::cout, std::cerr);
    } catch (...) {
        return ReportEscapedException(std::cerr);
    }
}
