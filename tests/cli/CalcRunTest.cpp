// One run of raviz-calc through its library: final display, trace, faults and exit status.
#include "cli/CalcRun.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Takes raw arguments through ParseCalcArgs and RunCalc with string streams in place of the
// console, so a test can compare output, messages and status separately.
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
    // The less obvious rows: `5e#` flips the sign of an exponent still at zero, and the display
    // keeps that sign as `E-0`. `2 # ^ 3` negates the 2 first, so the result is (-2)^3 = -8. In
    // the last row the first `--` ends the options and `--5` is the keys minus, minus, 5; the
    // result -5 shows that the repeated minus counts once, as 0 - 5.
    const std::pair<std::vector<std::string>, const char*> rows[] = {
        {{"2+3*4="}, "14\n"},
        {{"16", "sqrt", "+", "1", "="}, "5\n"},
        {{"1,5E3"}, "1,5E3\n"},
        {{"1e999"}, "1E999\n"},
        {{"1", "E", "999", "/", "10", "="}, "1E998\n"},
        {{"5e#"}, "5E-0\n"},
        {{"1/3="}, "0,333333333333333\n"},
        // Blanks and tabs inside an argument separate keys as on standard input.
        {{"2 + 3 * 4 ="}, "14\n"},
        {{"16 sqrt", "+\t1 ="}, "5\n"},
        {{"( 1 + 2 ) * 3 ="}, "9\n"},
        {{"2 + 3 = * ( 1 + 2 ) ="}, "15\n"},
        {{"2 # ^ 3 ="}, "-8\n"},
        {{"0 ^ 2 ="}, "0\n"},
        {{"--", "--5", "="}, "-5\n"},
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
    // An error display is a state of the engine, and the status follows the state at the end of
    // the run. `ca` clears it, so the third run ends with 0 although it divided by zero.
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
    // The root of -5 is a fault, not an error display. It is reported once, and unlike the error
    // display it is remembered: `ca` and a good final value do not bring the status back to 0.
    Result r = RunCli({"5#w", "ca", "7"});
    EXPECT_EQ(r.out, "7\n");
    EXPECT_EQ(r.err, "raviz-calc: Fehler bei Gleitkomma-Operation.\n");
    EXPECT_EQ(r.status, 1);

    // With the trace on, the fault goes into the output as a line starting with `!`, between the
    // rows, and the error stream stays empty. The display row for `cot` still follows it.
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
    // The input holds nine commands and gives nine rows, one per command and not one per line. The
    // `e` ends the first line and the 3 on the second still goes into the exponent, so a line
    // break does not end an entry.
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

// An operator that replaces a different one is named on standard error, each time and in
// trace runs too; the run carries on with the keypad's meaning.
TEST(CalcRun, ReplacedOperatorIsNamed)
{
    const std::pair<std::vector<std::string>, const char*> rows[] = {
        {{"5 * - 3 ="},
         "raviz-calc: '-' ersetzt den Operator '*' davor (negative Zahl: # oder +/-)\n"},
        {{"--trace", "2 + ( * 3"}, ""}, // ignored after "(": nothing is replaced
        {{"2 + + 3 ="}, ""},
        {{"2 ^ / * 3 ="},
         "raviz-calc: '/' ersetzt den Operator '^' davor (negative Zahl: # oder +/-)\n"
         "raviz-calc: '*' ersetzt den Operator '/' davor (negative Zahl: # oder +/-)\n"},
    };
    for (const auto& [args, named] : rows) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.err, named) << args.back();
        EXPECT_EQ(r.status, 0) << args.back();
    }
    EXPECT_EQ(RunCli({"2 ^ / * 3 ="}).out, "6\n");
}

TEST(CalcRun, ArgumentsWinOverStandardInput)
{
    EXPECT_EQ(RunCli({"4"}, "5\n").out, "4\n");
}

// One display per line that holds keys; the engine carries on from line to line.
TEST(CalcRun, StandardInputLineByLine)
{
    const std::pair<const char*, const char*> rows[] = {
        {"1+1=\n2*3=\n", "2\n6\n"},
        {"2 +\r\n 3 =\r\n", "2\n3\n"}, // a line is finished as it ends
        {"2 *\n( 3 + 4\n", "2\n7\n"},
        {"\n \t\n7\n\n* 6 =", "7\n42\n"}, // blank lines print nothing; no final line end
        {"2 + 3 =\n( 1 + 2 ) * 3 =\n", "5\n9\n"},
        {"", ""},
    };
    for (const auto& [input, shown] : rows) {
        const Result r = RunCli({}, input);
        EXPECT_EQ(r.out, shown) << input;
        EXPECT_EQ(r.status, 0) << input;
    }
    // The state of the last line decides the status.
    EXPECT_EQ(RunCli({}, "1/0=\nca 2\n").status, 0);
    EXPECT_EQ(RunCli({}, "2\n1/0=\n").status, 1);
}

TEST(CalcRun, UnknownCharacterComputesNothing)
{
    // All arguments are checked before the first key runs. The valid `2` therefore leaves no trace
    // row, although the bad character only comes in the next argument.
    Result r = RunCli({"--trace", "2", "x^2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "raviz-calc: Unbekanntes Zeichen 'x' in 'x^2'\n");

    // On standard input the lines before it stand; its own line and the rest do not run.
    r = RunCli({"--trace"}, "5\n+ 1 = x\n7\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "5 \t0 \tM\n");
    EXPECT_EQ(r.err, "raviz-calc: Unbekanntes Zeichen 'x' in 'x'\n");
    r = RunCli({}, "1+1=\n2 * 3x\n7\n");
    EXPECT_EQ(r.out, "2\n");
    EXPECT_EQ(r.status, 2);
}

// A stream buffer that fails the way a full disk, a closed descriptor or exhausted memory
// makes the real ones fail.
class TFailingBuffer : public std::streambuf {
public:
    // Kind selects the failure: 1 throws bad_alloc, 2 throws a runtime_error, and anything else
    // reports end of file, which a writing stream takes as a failed write.
    explicit TFailingBuffer(int Kind) : FKind(Kind) {}

protected:
    // No buffer area is ever set up, so the first character read or written already lands in one
    // of these two overrides.
    int_type underflow() override { return Fail(); }
    int_type overflow(int_type) override { return Fail(); }

private:
    int_type Fail()
    {
        if (FKind == 1)
            throw std::bad_alloc();
        if (FKind == 2)
            throw std::runtime_error("kaputt");
        return traits_type::eof();
    }
    int FKind;
};

TEST(CalcRun, LostOutputAndExhaustedMemoryEndWithStatusThree)
{
    // Covers three ways of writing: a result, the help text and trace rows. Each must notice the
    // failed write and end with the same message and status.
    TFailingBuffer full(0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"1+1="}, {"--help"}, {"--trace", "1"}}) {
        std::istringstream in("2\n");
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(RunCalc(ParseCalcArgs(args), in, out, err), 3) << args[0];
        EXPECT_EQ(err.str(), "raviz-calc: Fehler beim Schreiben der Ausgabe\n");
    }
    {
        std::istringstream in("");
        std::ostream out(&full);
        std::ostringstream err;
        // The same failing output does no harm here: empty input displays nothing, so no write is
        // tried and the status stays 0.
        EXPECT_EQ(RunCalc(ParseCalcArgs({}), in, out, err), 0) << "nothing to write";
    }
    const std::pair<int, const char*> rows[] = {
        {1, "raviz-calc: Nicht genügend Arbeitsspeicher\n"},
        {2, "raviz-calc: Unerwarteter Fehler: kaputt\n"},
    };
    // An istream normally swallows what its buffer throws and only sets badbit; the exception gets
    // out only if badbit is in its exceptions() mask. The messages tell the two exceptions apart,
    // so the original must get through, and the last check makes sure that the mask is empty again
    // afterwards.
    for (const auto& [kind, message] : rows) {
        TFailingBuffer failing(kind);
        std::istream in(&failing);
        std::ostringstream out, err;
        EXPECT_EQ(RunCalc(ParseCalcArgs({}), in, out, err), 3);
        EXPECT_EQ(err.str(), message);
        EXPECT_EQ(in.exceptions(), std::ios::goodbit) << "the caller's stream is left as it was";
    }
}

TEST(CalcRun, HelpAndBadOptions)
{
    Result r = RunCli({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Aufruf: raviz-calc [--trace]"), std::string::npos);
    // A wrong option is a usage error: status 2, with the message on the error stream and nothing
    // on the output. Help that was asked for goes to the output with status 0.
    r = RunCli({"--lists"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("'--lists'"), std::string::npos);
}

} // namespace
