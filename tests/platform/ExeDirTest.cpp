// The executable's directory and the case-blind file lookup beside it, in any locale.
#include "platform/ExeDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(ExeDir, IsTheDirectoryOfThisTestProgram)
{
    const std::string dir = ExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), static_cast<char>(fs::path::preferred_separator));
#ifdef _WIN32
    EXPECT_TRUE(fs::exists(Utf8Path(dir + "platform_core_tests.exe")));
#else
    EXPECT_TRUE(fs::exists(dir + "platform_core_tests"));
#endif
}

TEST(ExeDir, FindFileNoCasePrefersTheExactName)
{
    const fs::path tmp = fs::temp_directory_path() / ("raviz-exedir-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const std::string dir = tmp.string() + "/";
    EXPECT_EQ(FindFileNoCase(dir, "Units.txt"), dir + "Units.txt"); // missing: the exact name
    std::ofstream(dir + "UNITS.TXT") << "x";
#ifdef _WIN32
    // The file system itself ignores case: the exact name opens the file.
    EXPECT_EQ(FindFileNoCase(dir, "Units.txt"), dir + "Units.txt");
#else
    EXPECT_EQ(FindFileNoCase(dir, "Units.txt"), dir + "UNITS.TXT");
    std::ofstream(dir + "Units.txt") << "y";
    EXPECT_EQ(FindFileNoCase(dir, "Units.txt"), dir + "Units.txt");
#endif
    fs::remove_all(tmp);
}

// Locales generated with localedef: POSIX only.
#ifndef _WIN32
namespace {

// The process switched to tr_TR.UTF-8, whose "I" lower-cases to the dotless "ı", for one
// test. The locale is generated into a temporary folder (LOCPATH) when the system lacks it,
// so no root rights and no system locale are needed, only localedef and the definitions of
// the "locales" package.
class TurkishLocale {
public:
    TurkishLocale()
    {
        if (std::setlocale(LC_ALL, "tr_TR.UTF-8"))
            return;
        Dir = fs::temp_directory_path() / ("raviz-locale-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
        const std::string command =
            "localedef -i tr_TR -f UTF-8 '" + (Dir / "tr_TR.UTF-8").string() + "' >/dev/null 2>&1";
        // Warnings make the status 1 with a usable locale: setlocale below is the judge.
        [[maybe_unused]] const int status = std::system(command.c_str());
        setenv("LOCPATH", Dir.c_str(), 1);
        if (!std::setlocale(LC_ALL, "tr_TR.UTF-8"))
            Failed = true;
    }
    ~TurkishLocale()
    {
        std::setlocale(LC_ALL, "C");
        if (!Dir.empty()) {
            unsetenv("LOCPATH");
            std::error_code ec;
            fs::remove_all(Dir, ec);
        }
    }
    TurkishLocale(const TurkishLocale&) = delete;
    TurkishLocale& operator=(const TurkishLocale&) = delete;
    bool Active() const { return !Failed; }

private:
    fs::path Dir;
    bool Failed = false;
};

} // namespace

TEST(ExeDir, FindFileNoCaseComparesByAsciiRulesInATurkishLocale)
{
    const TurkishLocale turkish;
    if (!turkish.Active())
        GTEST_SKIP() << "tr_TR.UTF-8 cannot be generated (localedef and the locales package, "
                        "which scripts/deps.sh installs)";
    ASSERT_NE(std::tolower('I'), 'i') << "the locale does not show the fault this test is for";

    const fs::path tmp = fs::temp_directory_path() / ("raviz-tr-" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    const std::string dir = tmp.string() + "/";
    struct Case {
        const char* OnDisk;
        const char* Asked;
        bool Found;
    };
    const Case cases[] = {
        {"UNITS.TXT", "Units.txt", true},
        {"info.rtf", "INFO.RTF", true},
        {"ÄRGER.TXT", "Ärger.txt", true},    // the letters beyond ASCII compared byte for byte
        {"ÄRGER2.TXT", "ärger2.txt", false}, // ... and so not matched by their case
    };
    for (const Case& c : cases) {
        std::ofstream(dir + c.OnDisk) << "x";
        EXPECT_EQ(FindFileNoCase(dir, c.Asked), dir + (c.Found ? c.OnDisk : c.Asked)) << c.Asked;
    }
    fs::remove_all(tmp);
}
#endif
