// The built raviz-calc program end to end: arguments, standard input, streams, exit status.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
    int status;
    std::string out;
};

// Runs the program through the shell with stderr folded into what is captured when asked.
Result RunProgram(const std::string& arguments)
{
    // Another build of the program, e.g. "wine64 build-mingw/bin/raviz-calc.exe".
    const char* other = std::getenv("RAVIZ_CALC_COMMAND");
    const std::string command =
        (other ? std::string(other) : std::string("'") + RAVIZ_CALC_EXE + "'") + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, ""};
    std::string out;
    std::array<char, 256> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    const int raw = pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

TEST(RavizCalcProgram, ArgumentsAndStandardInput)
{
    Result r = RunProgram("'2+3*4='");
    EXPECT_EQ(r.out, "14\n");
    EXPECT_EQ(r.status, 0);
    r = RunProgram("16 sqrt + 1 = 2>&1");
    EXPECT_EQ(r.out, "5\n");
    r = RunProgram("< /dev/null");
    EXPECT_EQ(r.out, "0\n");
    // The exponent panel stays active through the evaluation that ends the run.
    r = RunProgram("--trace <<'EOF'\n1 E 999 *\n1 E 3 =\nEOF");
    EXPECT_EQ(r.out, "1 \t0 \tM\n1 \t0 \tE\n1 \t9 \tE\n1 \t99 \tE\n1 \t999 \tE\n"
                     "1 \t999 \tE\n1 \t0 \tM\n1 \t0 \tE\n1 \t3 \tE\n"
                     "overflow ERROR! \t(CA) \tE\n");
    EXPECT_EQ(r.status, 1);
}

TEST(RavizCalcProgram, FailuresGoToStandardError)
{
    Result r = RunProgram("5 '#' sqrt 2>/dev/null");
    EXPECT_EQ(r.out, "-5\n");
    EXPECT_EQ(r.status, 1);
    r = RunProgram("5 '#' sqrt 2>&1 >/dev/null");
    EXPECT_EQ(r.out, "raviz-calc: Fehler bei Gleitkomma-Operation.\n");
    r = RunProgram("'2?3' 2>&1");
    EXPECT_EQ(r.out, "raviz-calc: Unbekanntes Zeichen '?' in '2?3'\n");
    EXPECT_EQ(r.status, 2);
    r = RunProgram("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Aufruf: raviz-calc", 0), 0u);
}

} // namespace

namespace {

TEST(RavizCalcProgram, ConvertsWithTheShippedUnitsBesideIt)
{
    Result r = RunProgram("--convert 'Grad Celsius' 'Grad Fahrenheit' 100");
    EXPECT_EQ(r.out, "212\n");
    EXPECT_EQ(r.status, 0);
    r = RunProgram("--convert Meile Meter 1");
    EXPECT_EQ(r.out, "1609,344\n");
    r = RunProgram("--convert Fuß Meter 1"); // a name beyond ASCII as an argument
    EXPECT_EQ(r.out, "0,3048\n");
    EXPECT_EQ(r.status, 0);
    r = RunProgram("--list");
    EXPECT_EQ(r.out.rfind("Längenmaße\n  Meter (m)\n", 0), 0u);
}

} // namespace
