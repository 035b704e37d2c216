// The built raviz-calc program end to end: arguments, standard input line by line, lost
// output, exit status, and the memory a huge line takes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
    // The exponent panel stays active through the evaluation that ends the run.
    r = RunProgram("--trace <<'EOF'\n1 E 999 *\n1 E 3 =\nEOF");
    EXPECT_EQ(r.out, "1 \t0 \tM\n1 \t0 \tE\n1 \t9 \tE\n1 \t99 \tE\n1 \t999 \tE\n"
                     "1 \t999 \tE\n1 \t0 \tM\n1 \t0 \tE\n1 \t3 \tE\n"
                     "overflow ERROR! \t(CA) \tE\n");
    EXPECT_EQ(r.status, 1);
}

// A terminal tool: blanks inside an argument, a result per line through a pipe, "--".
TEST(RavizCalcProgram, ReadsLikeATerminalTool)
{
    const std::pair<const char*, const char*> rows[] = {
        {"'2 + 3 * 4 ='", "14\n"},
        {"'( 1 + 2 ) * 3 =' '2 # ^ 3 ='", "-8\n"},
        {"<<'EOF'\n1+1=\n2*3=\nEOF", "2\n6\n"},
        {"<<'EOF'\n2 + 3 =\n\n( 1 + 2 ) * 3 =\n* 0 ^ 2 =\nEOF", "5\n9\n0\n"},
        {"-- --5 = 2>&1", "-5\n"},
        {"-- --trace 2>&1", "raviz-calc: Unbekanntes Zeichen 't' in '--trace'\n"},
    };
    for (const auto& [arguments, shown] : rows)
        EXPECT_EQ(RunProgram(arguments).out, shown) << arguments;
}

TEST(RavizCalcProgram, LostOutputAndUnreadableInputAreStatusThreeWithAMessage)
{
    const Result unreadable = RunProgram("< / 2>&1"); // a directory: read() fails
    EXPECT_EQ(unreadable.out, "raviz-calc: Fehler beim Lesen der Eingabe\n");
    EXPECT_EQ(unreadable.status, 3);
    for (const char* redirect : {">/dev/full", ">&-"}) {
        for (const char* input : {"1+1=", "--help", "< /dev/null --convert Meile Meter"}) {
            const Result r = RunProgram(std::string(input) + " 2>&1 " + redirect);
            EXPECT_EQ(r.out, "raviz-calc: Fehler beim Schreiben der Ausgabe\n")
                << input << redirect;
            EXPECT_EQ(r.status, 3) << input << redirect;
        }
    }
}

// Started with standard descriptors closed, as some launchers do: the program runs, a closed
// input or output still fails the run, and no file opened later takes one of the three.
TEST(RavizCalcProgram, ClosedStandardDescriptorsHoldTheNullDevice)
{
    if (std::getenv("RAVIZ_CALC_COMMAND"))
        GTEST_SKIP() << "descriptors and /proc of this system's build";
    const std::pair<const char*, const char*> rows[] = {
        {"1+1= <&- 2>&-", "2\n"},
        {"<&- 2>&1", "raviz-calc: Fehler beim Lesen der Eingabe\n"},
        // What /proc shows for the descriptor when the units file is opened: the null
        // device, which is no units file, where a closed one would be no file at all.
        {"--units /proc/self/fd/0 --list <&- 2>&1",
         "raviz-calc: Das ist keine gewöhnliche Datei: /proc/self/fd/0\n"},
        {"--units /proc/self/fd/1 --list 2>&1 >&-",
         "raviz-calc: Das ist keine gewöhnliche Datei: /proc/self/fd/1\n"},
    };
    for (const auto& [arguments, shown] : rows)
        EXPECT_EQ(RunProgram(arguments).out, shown) << arguments;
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

// A terminal user gets what they meant or a German word on standard error, never a quiet
// wrong answer: a pending operation is finished, a replaced operator is named, a unit is
// found by its symbol and in any case, and the usual options answer.
TEST(RavizCalcProgram, NeverAWrongAnswerWithoutAWord)
{
    const struct {
        const char* Arguments; // standard error is folded in
        const char* Shown;
        int Status;
    } rows[] = {
        {"2+2", "4\n", 0},
        {"<<'EOF'\n2+2\n2 * ( 3 + 4\n2 +\n3 =\nEOF", "4\n14\n2\n3\n", 0},
        {"--trace 2+2 | tail -n 1", "2 \t0 \tM\n", 0}, // the keys as typed, nothing added
        {"'5 * - 3 ='",
         "raviz-calc: '-' ersetzt den Operator '*' davor (negative Zahl: # oder +/-)\n2\n", 0},
        {"'5 * # 3 ='", "-15\n", 0},
        {"9 + 4 sqrt 5 =", "14\n", 0},
        {"<<EOF\n$(yes '12 sqr' | head -n 10000 | tr '\\n' ' ') 1 + 1 =\nEOF", "2\n", 0},
        {"--trace 100 + 9 sqrt 2 = | tail -n 1", "102 \t0 \tM\n", 0},
        {"--convert PS kW 150", "110,3248125\n", 0},
        {"--convert °C °F 100", "212\n", 0},
        {"--convert zoll MM 1", "25,4\n", 0},
        {"--convert Meile Meter 1 + 1", "3218,688\n", 0},
        {"--convert mW W 1", "0,001\n", 0},
        {"--convert mw W 1",
         "raviz-calc: Die Einheit 'mw' ist mehrdeutig: Milliwatt (mW), Megawatt (MW)\n", 2},
        {"--convert a d 1",
         "raviz-calc: Die Einheit 'a' ist mehrdeutig: Jahr (365 Tage) (a), "
         "Jahr (gregorianisch) (a), Jahr (julianisch) (a)\n",
         2},
        {"--convert a ha 1", "0,01\n", 0},
        {"--version", "raviz-calc " RAVIZ_VERSION "\n", 0},
    };
    for (const auto& row : rows) {
        const Result r = RunProgram(std::string("2>&1 ") + row.Arguments);
        EXPECT_EQ(r.out, row.Shown) << row.Arguments;
        EXPECT_EQ(r.status, row.Status) << row.Arguments;
    }
    const Result help = RunProgram("-h");
    EXPECT_EQ(help.out, RunProgram("--help").out);
    EXPECT_EQ(help.status, 0);
    for (const char* told : {"-h", "--version", "VON und NACH", "Zeichen", "# oder +/-", "="})
        EXPECT_NE(help.out.find(told), std::string::npos) << told;
}

} // namespace

namespace {

// raviz-calc as a child with a pipe on each side, for what a shell line cannot show without
// waiting a while: a result that comes before the input ends, and the peak memory of a run.
class TCalcChild {
public:
    explicit TCalcChild(rlim_t AddressSpace = RLIM_INFINITY)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            return;
        Pid = fork();
        if (Pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            for (const int fd : {in[0], in[1], out[0], out[1]})
                close(fd);
            const rlimit limit{AddressSpace, AddressSpace};
            setrlimit(RLIMIT_AS, &limit);
            execl(RAVIZ_CALC_EXE, RAVIZ_CALC_EXE, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        Input = in[1];
        Output = out[0];
    }
    ~TCalcChild()
    {
        CloseInput();
        if (Output >= 0)
            close(Output);
        if (Pid > 0)
            Wait();
    }
    TCalcChild(const TCalcChild&) = delete;
    TCalcChild& operator=(const TCalcChild&) = delete;

    bool Write(std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t n = write(Input, text.data(), text.size());
            if (n <= 0)
                return false;
            text.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }
    void CloseInput()
    {
        if (Input >= 0)
            close(Input);
        Input = -1;
    }
    // The next line of output, waiting for it at most ten seconds; empty when none came.
    std::string ReadLine()
    {
        std::string line;
        char c;
        pollfd p{Output, POLLIN, 0};
        while (poll(&p, 1, 10000) == 1 && read(Output, &c, 1) == 1) {
            line += c;
            if (c == '\n')
                break;
        }
        return line;
    }
    // Exit status (-1 when killed by a signal) and the child's peak resident memory in KiB.
    std::pair<int, long> Wait()
    {
        int raw = 0;
        rusage usage{};
        wait4(Pid, &raw, 0, &usage);
        Pid = -1;
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, usage.ru_maxrss};
    }

private:
    pid_t Pid = -1;
    int Input = -1;
    int Output = -1;
};

TEST(RavizCalcProgram, EachLineIsAnsweredBeforeTheNextIsRead)
{
    TCalcChild calc;
    ASSERT_TRUE(calc.Write("1+1=\n"));
    EXPECT_EQ(calc.ReadLine(), "2\n");
    ASSERT_TRUE(calc.Write("* 3 =\n"));
    EXPECT_EQ(calc.ReadLine(), "6\n");
    calc.CloseInput();
    EXPECT_EQ(calc.ReadLine(), "");
    EXPECT_EQ(calc.Wait().first, 0);
}

// 100 MB of digits in one line: held once, not as a command per digit.
TEST(RavizCalcProgram, AHugeLineNeedsAboutItsOwnSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#else
    TCalcChild calc(1000000 * 1024L); // ulimit -v 1000000
    const std::string chunk(1 << 20, '1');
    bool written = true;
    for (int i = 0; i < 100 && written; ++i)
        written = calc.Write(chunk);
    ASSERT_TRUE(written && calc.Write("\n+ 1 =\n"));
    calc.CloseInput();
    EXPECT_EQ(calc.ReadLine(), "1111111111111111\n");
    EXPECT_EQ(calc.ReadLine(), "1,11111111111111E15\n");
    const auto [status, peakKiB] = calc.Wait();
    EXPECT_EQ(status, 0);
    EXPECT_LT(peakKiB, 300 * 1024);
    std::printf("peak memory with a 100 MiB line: %ld KiB\n", peakKiB);
#endif
}

} // namespace
