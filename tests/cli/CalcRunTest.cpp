// One run of raviz-calc through its library: final display, trace, faults and exit status.
#include "cli/CalcRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result RunCli(std::vector<std::string> args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCalc(ParseCalcArgs(args), in, out, err);
    return {status, out.str(), err.str()};
}

TEST(CalcRun, FinalDisplay)
{
    const std::pair<std::vector<std::string>, const char*> rows[] = {
        {{"2+3*4="}, "14\n"},
        {{"16", "sqrt", "+", "1", "="}, "5\n"},
        {{"1,5E3"}, "1,5E3\n"},
        {{"1e999"}, "1E999\n"},
        {{"1", "E", "999", "/", "10", "="}, "1E998\n"},
        {{"5e#"}, "5E-0\n"},
        {{"1/3="}, "0,333333333333333\n"},
        {{}, "0\n"},
    };
    for (const auto& [args, shown] : rows) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.out, shown) << args.size();
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST(CalcRun, ErrorDisplayFailsWithStatusOne)
{
    Result r = RunCli({"1/0="});
    EXPECT_EQ(r.out, "div. by 0 ERROR!\n");
    EXPECT_EQ(r.status, 1);
    r = RunCli({"10^1000="});
    EXPECT_EQ(r.out, "overflow ERROR!\n");
    EXPECT_EQ(r.status, 1);
    r = RunCli({"1/0=", "ca", "2"});
    EXPECT_EQ(r.out, "2\n");
    EXPECT_EQ(r.status, 0);
}

TEST(CalcRun, FaultIsReportedAndTheRunGoesOn)
{
    Result r = RunCli({"5#w", "ca", "7"});
    EXPECT_EQ(r.out, "7\n");
    EXPECT_EQ(r.err, "raviz-calc: Fehler bei Gleitkomma-Operation.\n");
    EXPECT_EQ(r.status, 1);

    r = RunCli({"--trace", "0", "cot", "1"});
    EXPECT_EQ(r.out, "0 \t0 \tM\n"
                     "! Gleitkommadivision durch Null\n"
                     "0 \t0 \tM\n"
                     "1 \t0 \tM\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
}

TEST(CalcRun, TraceShowsTheTextsAsHeld)
{
    const Result r = RunCli({"--trace"}, "5 e\n3 + del\n1/0=\n");
    EXPECT_EQ(r.out, "5 \t0 \tM\n"
                     "5 \t0 \tE\n"
                     "5 \t3 \tE\n"
                     "5 \t3 \tE\n"
                     "5 \t3 \tE\n"
                     "1 \t0 \tM\n"
                     "1 \t0 \tM\n"
                     "0 \t0 \tM\n"
                     "div. by 0 ERROR! \t(CA) \tM\n");
    EXPECT_EQ(r.status, 1);
}

TEST(CalcRun, ArgumentsWinOverStandardInput)
{
    EXPECT_EQ(RunCli({"4"}, "5\n").out, "4\n");
    EXPECT_EQ(RunCli({}, "2 +\r\n 3 =\r\n").out, "5\n");
}

TEST(CalcRun, UnknownCharacterComputesNothing)
{
    const Result r = RunCli({"--trace", "2", "x^2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "raviz-calc: Unbekanntes Zeichen 'x' in 'x^2'\n");
}

TEST(CalcRun, HelpAndBadOptions)
{
    Result r = RunCli({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Aufruf: raviz-calc [--trace]"), std::string::npos);
    r = RunCli({"--lists"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("'--lists'"), std::string::npos);
}

} // namespace
