// The executable's directory and the case-blind file lookup beside it.
#include "platform/ExeDir.h"

#include <gtest/gtest.h>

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
