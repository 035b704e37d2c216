// Loading the catalogue from a file on disk: the opening failures and their messages,
// read errors, and files larger than one read.
#include "catalog/UnitsFile.h"
#include "catalog/Units.h"
#include "platform/Errors.h"
#include "tests/catalog/UnitsFixture.h"
#ifndef _WIN32
#include "tests/support/Unprivileged.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class UnitsFile : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("raviz-units-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(dir / "Units.txt", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    std::string Write(const std::string& bytes)
    {
        const fs::path path = dir / "Units.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // The failure's message, and that DecimalChar stayed as it was.
    std::string OpenFailure(const std::string& path)
    {
        const DecimalCharGuard guard;
        DecimalChar = ',';
        RecordingReport report;
        std::string message;
        try {
            TUnits units(path, report);
            ADD_FAILURE() << "opened " << path;
        } catch (const EInOutError& e) {
            message = e.what();
        }
        EXPECT_EQ(DecimalChar, ',');
        EXPECT_TRUE(report.Texts.empty());
        return message;
    }
    fs::path dir;
};

TEST_F(UnitsFile, LoadsFromAPath)
{
    RecordingReport report;
    const TUnits units(Write("[L\xE4nge]\r\nZoll,in,0.0254,0\r\n"), report);
    EXPECT_EQ(Dump(units), "[Länge] 0:Zoll|in|0.0254|0");
    EXPECT_TRUE(report.Texts.empty());
}

TEST_F(UnitsFile, OpenFailuresKeepDecimalChar)
{
    EXPECT_EQ(OpenFailure((dir / "fehlt.txt").string()), "Datei nicht gefunden");
    EXPECT_EQ(OpenFailure((dir / "fehlt" / "Units.txt").string()), "Datei nicht gefunden");
    EXPECT_EQ(OpenFailure(""), "Datei nicht gefunden");
    EXPECT_EQ(OpenFailure(dir.string()), "Das ist ein Ordner, keine Datei");
}

// Other users, pipes, devices and symbolic links: POSIX only.
#ifndef _WIN32
TEST_F(UnitsFile, NoPermission)
{
    const std::string path = Write("[A]\r\n");
    fs::permissions(path, fs::perms::none);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    EXPECT_EQ(AsUnprivilegedUser([&] { return OpenFailure(path); }), "Zugriff verweigert");
}

TEST_F(UnitsFile, PipesAndDevicesAreNoUnitsFile)
{
    // Opening a pipe without a writer would block the start; /dev/zero would never end.
    const fs::path fifo = dir / "Units.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(OpenFailure(fifo.string()), "Das ist keine gewöhnliche Datei");
    EXPECT_EQ(OpenFailure("/dev/zero"), "Das ist keine gewöhnliche Datei");
}

TEST_F(UnitsFile, SymbolicLinkLoopIsAnOpenFailure)
{
    fs::create_symlink(dir / "Units.txt", dir / "Units.txt");
    fs::create_symlink(dir / "b.txt", dir / "a.txt");
    fs::create_symlink(dir / "a.txt", dir / "b.txt");
    for (const fs::path& path : {dir / "Units.txt", dir / "a.txt"})
        EXPECT_TRUE(OpenFailure(path.string()).starts_with("Datei kann nicht geöffnet werden"));
}

#endif

#ifdef __linux__
TEST_F(UnitsFile, ReadErrorIsReportedWithTheLinesReadBeforeIt)
{
    // Opens fine, but reading its first page fails with an input/output error.
    RecordingReport report;
    const TUnits units(std::string("/proc/self/mem"), report);
    EXPECT_EQ(report.Texts, std::vector<std::string>{BadLineMessage(0)});
    EXPECT_TRUE(units.Categories().empty());
}

TEST_F(UnitsFile, FileLongerThanItsReportedSizeIsReadWhole)
{
    // The proc file system reports the size 0 for files that hold text; a reader that trusts
    // the size stops after its first byte.
    const std::string path = "/proc/self/cmdline";
    std::ifstream in(path, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(expected.size(), 1u);
    ASSERT_EQ(fs::file_size(path), 0u);
    const TUnitsFileBytes file = ReadUnitsFile(path);
    EXPECT_EQ(file.Bytes, expected);
    EXPECT_FALSE(file.ReadFailed);
}
#endif

TEST_F(UnitsFile, FileLargerThanOneRead)
{
    // Several megabytes with lines across the reader's chunk borders, a Ctrl-Z, and junk
    // after it that must not be read as text.
    std::string bytes = "[Gro\xDF]\r\n";
    const int count = 200'000;
    for (int i = 0; i < count; ++i)
        bytes += "Einheit " + std::to_string(i) + ",E,1." + std::to_string(i) + ",0\r\n";
    bytes += "\x1A\xFF\xFE kaputt\r\nkaputt";
    RecordingReport report;
    const TUnits units(Write(bytes), report);
    EXPECT_TRUE(report.Texts.empty());
    ASSERT_EQ(units.UnitList().size(), static_cast<size_t>(count));
    EXPECT_EQ(units.Categories().front(), "Groß");
    EXPECT_EQ(units.UnitList().back().Name, "Einheit 199999");
    EXPECT_EQ(units.Factor(0, 123456), 1.123456L);
}

} // namespace
