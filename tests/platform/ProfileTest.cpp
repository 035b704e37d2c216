// The INI settings layer: reading rules, writes that keep the rest of the file, atomic replace.
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#ifndef _WIN32
#include "tests/support/Unprivileged.h"
#endif

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the INI functions against real files: each test stores raw bytes, calls one or more of the
// functions and compares the value returned or the bytes left behind. The fixture gives every test
// its own empty directory, so besides the settings file it can hold only what the test or a write
// put there. That is why a count of other directory entries shows whether a write left its
// temporary file. Tests that add files of their own must remove them before that count or include
// them in it. Several tests take away permissions, and the clean-up gives them back before it
// deletes the directory.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised test names hold '/'
        // The process number and the test's name together keep tests apart that run at the same
        // time in separate processes.
        Dir = fs::temp_directory_path() /
              ("raviz-profile-" + std::to_string(::getpid()) + "-" + name);
        // Process numbers come round again, so a directory left by a run that broke off could
        // carry the same name; its files would spoil the first reads and the stray count.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Path = (Dir / "Raviz.ini").string();
    }
    void TearDown() override
    {
        // Removing entries needs write and search permission on the directory itself, which some
        // tests have taken away. Without this line a run by an ordinary user could not delete it.
        fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Dir);
    }

    // The stream is a temporary, so it is flushed and closed before the call returns and the next
    // read sees the whole content. Binary mode keeps line ends as given. An existing file is
    // emptied first but keeps its permissions.
    void Put(const std::string& content) const { std::ofstream(Path, std::ios::binary) << content; }
    // Gives the bytes unchanged, line ends included. A file that is missing or cannot be opened
    // reads as an empty string, so a comparison with "" cannot tell it from an empty file.
    std::string Content() const
    {
        std::ifstream in(Path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Everything in the directory besides the settings file: temporary files left behind.
    int StrayFiles() const
    {
        int n = 0;
        // The comparison adds 1 for each entry whose name differs, directories included. It
        // respects case and does not look into subdirectories.
        for (const auto& entry : fs::directory_iterator(Dir))
            n += entry.path().filename() != "Raviz.ini";
        return n;
    }

    fs::path Dir;
    std::string Path;
};

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* Name;
    const char* Content;
    const char* Section;
    const char* Key;
    // "DEF" stands for a key that was not found, since the test passes it as the default.
    const char* Expected;
};

// GoogleTest finds this by the argument's type when it describes a parameter; otherwise it would
// print the structure's raw bytes, which are only pointers here.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ProfileReadTest : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, FindsTheValue)
{
    const ReadCase& c = GetParam();
    Put(c.Content);
    // The default is a text that no row stores, so an empty stored value and a missing key give
    // different results.
    EXPECT_EQ(ProfileReadString(c.Section, c.Key, "DEF", Path), c.Expected);
}

// Each row pins one reading rule. In OnlyTheFirstSectionOfAName, [s] matches S without regard to
// case, but it comes second and is not searched, so its K=2 is ignored and the default returned.
// In GarbageIgnored, "[S" lacks its closing bracket and does not count as the first section S; the
// later [S] does, and K=ok is found there.
const ReadCase ReadCases[] = {
    {"Plain", "[Settings]\nXPos=120\nYPos=80\n", "Settings", "YPos", "80"},
    {"NamesIgnoreCase", "[SETTINGS]\nstayontop=True\n", "Settings", "StayOnTop", "True"},
    {"BlanksTrimmed", "  [ Settings ]  \n\t XPos \t=  1 2  \n", "Settings", "XPos", "1 2"},
    {"Crlf", "[Settings]\r\nXPos=120\r\nYPos=80\r\n", "Settings", "XPos", "120"},
    {"ByteOrderMark", "\xEF\xBB\xBF[Settings]\nXPos=7\n", "Settings", "XPos", "7"},
    {"NoFinalNewline", "[Settings]\nXPos=9", "Settings", "XPos", "9"},
    {"EmptyValueIsNotTheDefault", "[Settings]\nStayOnTop=\n", "Settings", "StayOnTop", ""},
    {"EqualsInValue", "[S]\nK=a=b\n", "S", "K", "a=b"},
    {"FirstKeyWins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
    {"OnlyTheFirstSectionOfAName", "[S]\nA=1\n[T]\nK=t\n[s]\nK=2\n", "S", "K", "DEF"},
    {"OtherSectionNotTaken", "[Other]\nXPos=5\n[Settings]\nYPos=1\n", "Settings", "XPos", "DEF"},
    {"KeyBeforeAnySection", "XPos=5\n[Settings]\n", "Settings", "XPos", "DEF"},
    {"CommentsIgnored", "[S]\n;K=1\n# K=2\nK=3\n", "S", "K", "3"},
    {"GarbageIgnored", "[S\n]]\n=x\n\x01\xFF junk\n[S]\nnonsense\nK=ok\n", "S", "K", "ok"},
    {"SectionMissing", "[Other]\nK=1\n", "S", "K", "DEF"},
    {"KeyWithoutEquals", "[S]\nK\nK =\n", "S", "K", ""},
    {"OnlyAKeyWithoutEquals", "[S]\nK\n", "S", "K", "DEF"},
    {"EmptyFile", "", "S", "K", "DEF"},
};
// Uses each row's name in place of a running number, so a failed case can be told and filtered by
// name.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadTest, ::testing::ValuesIn(ReadCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(ProfileTest, MissingFileGivesTheDefaults)
{
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "False", Path), "False");
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", -17, Path), -17);
    // Reading must not create the file.
    EXPECT_FALSE(fs::exists(Path));
}

TEST_F(ProfileTest, IntegersAreDecimalWithOptionalSign)
{
    // 555 is the default passed below and marks a refused text. Numbers out of range are refused
    // as a whole, neither wrapped nor clamped: 2147483647 is taken, 2147483648 gives 555. Blanks
    // around a number are allowed, blanks inside it or after its sign are not.
    const struct {
        const char* Text;
        int Expected;
    } cases[] = {
        {"120", 120},
        {"-35", -35},
        {"+7", 7},
        {"  42  ", 42},
        {"007", 7},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 555},
        {"-2147483649", 555},
        {"99999999999999999999", 555},
        {"12px", 555},
        {"1.5", 555},
        {"0x10", 555},
        {"- 5", 555},
        {"+-5", 555},
        {"+", 555},
        {"-", 555},
        {"", 555},
        {"abc", 555},
        {"1 2", 555},
    };
    for (const auto& c : cases) {
        Put(std::string("[Settings]\nXPos=") + c.Text + "\n");
        EXPECT_EQ(ProfileReadInt("Settings", "XPos", 555, Path), c.Expected)
            << "value \"" << c.Text << "\"";
    }
}

// The window tells a stored edge from a missing one; reading with two defaults did that
// before, and the stored value must be taken exactly when both reads agreed.
TEST_F(ProfileTest, FindIntTellsAStoredIntegerFromNone)
{
    const struct {
        const char* Content; // nullptr: no file
        std::optional<int> Expected;
    } cases[] = {
        {"[Settings]\nXPos=120\n", 120},
        {"[Settings]\nXPos=-35\n", -35},
        {"[Settings]\nXPos=+7\n", 7},
        {"[Settings]\nXPos=2147483647\n", INT_MAX}, // the two sentinels themselves
        {"[Settings]\nXPos=-2147483648\n", INT_MIN},
        {"[Settings]\nXPos=2147483648\n", std::nullopt},
        {"[Settings]\nXPos=-2147483649\n", std::nullopt},
        {"[Settings]\nXPos=12px\n", std::nullopt},
        {"[Settings]\nXPos=\n", std::nullopt},
        {"[Settings]\nYPos=1\n", std::nullopt},
        {"[Other]\nXPos=1\n", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        // Clears the previous row's file, so that the row with no content really runs without one.
        fs::remove(Path);
        if (c.Content)
            Put(c.Content);
        const std::optional<int> found = ProfileFindInt("Settings", "XPos", Path);
        EXPECT_EQ(found, c.Expected) << (c.Content ? c.Content : "no file");
        // A stored integer comes back from both reads whatever the default, while anything else
        // gives two different defaults. A stored 2147483647 shows the edge: the first read returns
        // it although its default is INT_MIN, the second returns the same number, so they agree
        // and it counts as stored.
        const int low = ProfileReadInt("Settings", "XPos", INT_MIN, Path);
        const int high = ProfileReadInt("Settings", "XPos", INT_MAX, Path);
        EXPECT_EQ(found, low == high ? std::optional<int>(low) : std::nullopt)
            << (c.Content ? c.Content : "no file");
    }
}

TEST_F(ProfileTest, WritesKeepEverythingElse)
{
    // The result is compared byte for byte. A new key goes behind the last entry of its section
    // and before the blank line that follows, and a new section gets a blank line before it. New
    // lines take the file's own line end. A last line that ends in a lone carriage return gets
    // just a line feed: in a CRLF file this completes the pair, in a file of line feeds the
    // carriage return stays as part of the line.
    const struct {
        const char* Name;
        const char* Before;
        const char* Section;
        const char* Key;
        const char* Value;
        const char* After;
    } cases[] = {
        {"new file", nullptr, "Settings", "XPos", "120", "[Settings]\nXPos=120\n"},
        {"replaced in place", "; mine\n[Settings]\nXPos=1\nYPos=2\n[Other]\nXPos=3\n", "settings",
         "xpos", "-5", "; mine\n[Settings]\nXPos=-5\nYPos=2\n[Other]\nXPos=3\n"},
        {"indent kept, blanks dropped", "[S]\n  K = old  \n", "S", "K", "new", "[S]\n  K=new\n"},
        {"added at the end of its section", "[S]\nA=1\n\n[T]\nB=2\n", "S", "K", "v",
         "[S]\nA=1\nK=v\n\n[T]\nB=2\n"},
        {"added after the last section", "[T]\nB=2\n[S]\nA=1", "S", "K", "v",
         "[T]\nB=2\n[S]\nA=1\nK=v\n"},
        {"section appended", "[T]\nB=2\n", "S", "K", "v", "[T]\nB=2\n\n[S]\nK=v\n"},
        {"section after a last line without end", "[T]\nB=2", "S", "K", "v",
         "[T]\nB=2\n\n[S]\nK=v\n"},
        {"open last line ending in a carriage return", "[S]\r\nA=False\r", "S", "K", "v",
         "[S]\r\nA=False\r\nK=v\r\n"},
        {"same in a file of line feeds", "[S]\nA=False\r", "T", "K", "v",
         "[S]\nA=False\r\n\n[T]\nK=v\n"},
        {"crlf and bom kept", "\xEF\xBB\xBF[T]\r\nB=2\r\n", "S", "K", "v",
         "\xEF\xBB\xBF[T]\r\nB=2\r\n\r\n[S]\r\nK=v\r\n"},
        {"crlf key replaced", "[S]\r\nK=1\r\nL=2\r\n", "S", "K", "9", "[S]\r\nK=9\r\nL=2\r\n"},
        {"comments and garbage kept", "[S]\n;c\n junk \nK=1\n#x\n", "S", "K", "2",
         "[S]\n;c\n junk \nK=2\n#x\n"},
        {"only the first duplicate", "[S]\nK=1\nK=2\n", "S", "K", "3", "[S]\nK=3\nK=2\n"},
        {"empty value", "[S]\nK=1\n", "S", "K", "", "[S]\nK=\n"},
    };
    for (const auto& c : cases) {
        // The writes of one row must not reach the next, and the "new file" row needs the file to
        // be absent.
        fs::remove(Path);
        if (c.Before)
            Put(c.Before);
        EXPECT_TRUE(ProfileWriteString(c.Section, c.Key, c.Value, Path)) << c.Name;
        EXPECT_EQ(Content(), c.After) << c.Name;
        EXPECT_EQ(StrayFiles(), 0) << c.Name;
    }
}

TEST_F(ProfileTest, TheProgramsOwnFileReadsBack)
{
    // The first round creates the three keys and the later rounds replace them. The extreme
    // integers check that what is written as text is still within the range the reader accepts.
    for (const auto& [x, y] : {std::pair{120, 80}, {-1920, -4}, {INT_MIN, INT_MAX}, {0, 0}}) {
        ASSERT_TRUE(ProfileWriteString("Settings", "XPos", std::to_string(x), Path));
        ASSERT_TRUE(ProfileWriteString("Settings", "YPos", std::to_string(y), Path));
        ASSERT_TRUE(ProfileWriteString("Settings", "StayOnTop", "True", Path));
        EXPECT_EQ(ProfileReadInt("Settings", "XPos", 1, Path), x);
        EXPECT_EQ(ProfileReadInt("Settings", "YPos", 1, Path), y);
        EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "False", Path), "True");
    }
    // Four rounds leave each key once, in the order of the first writes, with the last pair's
    // values.
    EXPECT_EQ(Content(), "[Settings]\nXPos=0\nYPos=0\nStayOnTop=True\n");
}

TEST_F(ProfileTest, RefusesTextsThatWouldBreakTheFile)
{
    const std::string before = "[Settings]\nXPos=1\n";
    Put(before);
    // Each of these would read back as something else. "1\nYPos=2" would add a second key, "X=Y"
    // would be split at its first equals sign into key X and value "Y=1", "[T]" would look like a
    // section and ";K" like a comment. A key of blanks is empty once trimmed.
    const struct {
        const char* Section;
        const char* Key;
        const char* Value;
    } cases[] = {
        {"Settings", "XPos", "1\nYPos=2"},
        {"Settings", "XPos", "1\r"},
        {"Settings", "X=Y", "1"},
        {"Settings", "", "1"},
        {"Settings", "  ", "1"},
        {"Settings", "[T]", "1"},
        {"Settings", ";K", "1"},
        {"Set]tings", "K", "1"},
        {"", "K", "1"},
        {"A\nB", "K", "1"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ProfileWriteString(c.Section, c.Key, c.Value, Path))
            << c.Section << " / " << c.Key;
    // One comparison after all the calls is enough, as no refused write may have touched the file.
    EXPECT_EQ(Content(), before);
}

TEST_F(ProfileTest, BatchWriteIsTheSingleWritesInOneReplacement)
{
    // Each file through both ways: the batch must leave the same bytes as its keys one by one.
    const char* befores[] = {
        nullptr,
        "; mine\r\n[settings]\r\n  ypos = 3  \r\n\r\n[Other]\r\nXPos=9\r\n",
        "\xEF\xBB\xBF[T]\nB=2",
        "[Settings]\nStayOnTop=True\nXPos=1\nXPos=2\n[Settings]\nYPos=5\n",
        "[Settings]\nA=False\r",
    };
    // XPos comes twice, the second time in other letters, so the later entry must win: -120 is
    // written first and 7 replaces it. The blanks around YPos must be trimmed in the batch just as
    // in a single write.
    const std::vector<TProfileEntry> entries = {
        {"XPos", "-120"}, {" YPos ", "40"}, {"StayOnTop", "False"}, {"xpos", "7"}};
    const std::string single = (Dir / "single.ini").string();
    for (const char* before : befores) {
        SCOPED_TRACE(before ? before : "no file");
        fs::remove(Path);
        // The copy below fails if its target exists, and when there is no starting file both ways
        // must begin without one.
        fs::remove(single);
        if (before) {
            Put(before);
            fs::copy_file(Path, single);
        }
        ASSERT_TRUE(ProfileWriteStrings("Settings", entries, Path));
        for (const auto& [key, value] : entries)
            ASSERT_TRUE(ProfileWriteString("Settings", key, value, single));
        std::ifstream in(single, std::ios::binary);
        EXPECT_EQ(Content(), std::string(std::istreambuf_iterator<char>(in), {}));
        // Also holds for the file with two XPos lines: the first is the one replaced and the one
        // read, and the second keeps its 2.
        EXPECT_EQ(ProfileReadInt("Settings", "XPos", 0, Path), 7);
    }
    // The comparison file would itself count as a stray.
    fs::remove(single);
    EXPECT_EQ(StrayFiles(), 0);

    // One bad entry refuses the whole batch; so does an empty one.
    const std::string kept = Content();
    // The first entry is valid, so a writer that applied entries one by one would already have
    // changed XPos before it met the bad key.
    EXPECT_FALSE(ProfileWriteStrings("Settings", {{"XPos", "1"}, {"Y=Pos", "2"}}, Path));
    EXPECT_FALSE(ProfileWriteStrings("Settings", {{"XPos", "1"}, {"YPos", "2\n"}}, Path));
    EXPECT_FALSE(ProfileWriteStrings("Settings", {}, Path));
    EXPECT_EQ(Content(), kept);
}

// File times set on folders, permissions, other users, pipes and devices: POSIX only.
#ifndef _WIN32
TEST_F(ProfileTest, StaleTemporaryFilesGoAndNamesNeverRunOut)
{
    Put("[Settings]\nXPos=1\n");
    // Two minutes back is old enough to count as abandoned; files made during the test are not.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    // The time is set after the stream has closed, because writing the content would set it to the
    // present again.
    auto make = [&](const std::string& name, bool stale) {
        std::ofstream(Dir / name) << "cut off";
        if (stale)
            fs::last_write_time(Dir / name, old);
    };
    // Left by killed writes of this and of earlier versions: removed.
    for (const char* name : {".Raviz.ini.tmp1", ".Raviz.ini.tmp17", ".Raviz.ini.tmpQ7xZ0a"})
        make(name, true);
    // Not stale, or not of this writer's naming: kept. Many young ones, as from a crash loop,
    // must not use up the names either.
    const std::vector<std::string> keep = {".Raviz.ini.tmp",  ".Raviz.ini.tmp5.bak",
                                           ".Other.ini.tmp3", "Raviz.ini.tmp4",
                                           ".raviz.ini.tmp6", ".Raviz.ini.tmpDir"};
    // The directory is left out here because a file of that name would stand in its way; it is
    // created separately below.
    for (const auto& name : keep)
        if (name != ".Raviz.ini.tmpDir")
            make(name, true);
    fs::create_directory(Dir / ".Raviz.ini.tmpDir");
    // The directory gets the old time too, so its young age cannot be the reason it is kept.
    fs::last_write_time(Dir / ".Raviz.ini.tmpDir", old);
    for (int i = 100; i < 400; ++i)
        make(".Raviz.ini.tmp" + std::to_string(i), false);

    // One write by each function, so that neither a single nor a batch write fails on the crowded
    // names or removes a file it should keep.
    ASSERT_TRUE(ProfileWriteString("Settings", "XPos", "2", Path));
    ASSERT_TRUE(ProfileWriteStrings("Settings", {{"YPos", "3"}}, Path));
    EXPECT_EQ(Content(), "[Settings]\nXPos=2\nYPos=3\n");
    for (const char* name : {".Raviz.ini.tmp1", ".Raviz.ini.tmp17", ".Raviz.ini.tmpQ7xZ0a"})
        EXPECT_FALSE(fs::exists(Dir / name)) << name;
    for (const auto& name : keep)
        EXPECT_TRUE(fs::exists(Dir / name)) << name;
    // The six names to keep and the 300 young files make 306; one more would be a temporary file
    // of the two writes above.
    EXPECT_EQ(StrayFiles(), static_cast<int>(keep.size()) + 300) << "the writes left nothing";
}

TEST_F(ProfileTest, ReadOnlyDirectoryFailsAndKeepsTheFile)
{
    const std::string before = "[Settings]\nXPos=1\n";
    Put(before);
    // The read bits for others let the unprivileged user still read the settings, which the test
    // demands as well.
    fs::permissions(Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // Permissions do not hold back the superuser, so the calls run as an ordinary user. The
    // function returns an empty text if all went as expected, otherwise what went wrong.
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  // Tries both replacing the existing file and creating a new one, since either
                  // needs a new entry in the directory.
                  if (ProfileWriteString("Settings", "XPos", "2", Path) ||
                      ProfileWriteString("Settings", "New", "2", Dir / "New.ini"))
                      return "written";
                  if (ProfileReadInt("Settings", "XPos", 0, Path) != 1)
                      return "settings lost for reading too";
                  return "";
              }),
              "");
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(ProfileTest, ReadOnlyFileKeepsItsSettings)
{
    // Even for the superuser: renaming over the file would replace it all the same.
    const std::string before = "[Settings]\nXPos=1\n";
    Put(before);
    fs::permissions(Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(ProfileWriteString("Settings", "XPos", "2", Path));
    // A key that is not there yet takes the path that adds a line instead of replacing one; it
    // must be refused as well.
    EXPECT_FALSE(ProfileWriteString("Settings", "YPos", "2", Path));
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", 0, Path), 1);
    EXPECT_EQ(StrayFiles(), 0);
    // A file that only its owner may write is not ours to replace either.
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    // Opens the directory to everyone, so that only the file's own permissions can stop the write.
    // Renaming a new file over it would need no more than write permission on the directory.
    fs::permissions(Dir, fs::perms::all);
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  return ProfileWriteString("Settings", "XPos", "3", Path) ? "written" : "";
              }),
              "");
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(ProfileTest, APipeIsNeitherReadNorReplaced)
{
    // Opening a pipe without a writer would block the window's start.
    ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
    // Each call here must return at once with its default; one that opened the pipe and waited
    // would hang the test.
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", 7, Path), 7);
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "False", Path), "False");
    EXPECT_FALSE(ProfileWriteString("Settings", "XPos", "1", Path));
    // The refused write must not have put an ordinary file in the pipe's place.
    EXPECT_TRUE(fs::is_fifo(Path));
    // This device never reaches an end, so reading it to the last byte would not finish.
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", 3, "/dev/zero"), 3);
}

#endif

TEST_F(ProfileTest, UnwritablePlacesFail)
{
    // Makes the settings path an ordinary file, so that the first path below leads through
    // something that is not a directory.
    Put("x");
    EXPECT_FALSE(ProfileWriteString("S", "K", "v", Path + "/Raviz.ini")); // under a file
    // The missing folder is not created for the write; the call fails instead.
    EXPECT_FALSE(ProfileWriteString("S", "K", "v", (Dir / "none" / "R.ini").string()));
    EXPECT_FALSE(ProfileWriteString("S", "K", "v", Dir.string())); // a directory
    EXPECT_EQ(Content(), "x");
    EXPECT_EQ(StrayFiles(), 0);
}

// File size limits, other users, permissions and symbolic links: POSIX only.
#ifndef _WIN32
// A file size limit makes the temporary file's writes fail the way a full disk does.
TEST_F(ProfileTest, FullDiskKeepsTheOldFile)
{
    // 2000 lines of at least 33 bytes each give more than 66000 bytes, far above the limit of 4096
    // set below, so the new file cannot be written in full.
    std::string before = "[Settings]\nXPos=1\n[Big]\n";
    for (int i = 0; i < 2000; ++i)
        before += "Key" + std::to_string(i) + "=some value to fill the file\n";
    Put(before);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without special rights.
    small.rlim_cur = 4096;
    // By default this signal ends the process. Ignored, it lets the write return an error, which
    // is what the code under test has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // that the test's own output is not cut short and a failed check cannot leave them changed.
    const bool written = ProfileWriteString("Settings", "XPos", "2", Path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(ProfileTest, UnreadableFileIsNotReplaced)
{
    Put("[Settings]\nXPos=1\n");
    // The file may be written but not read. A writer that took the failed read for an empty file
    // would replace all the settings with its one key.
    fs::permissions(Path,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    fs::permissions(Dir, fs::perms::all);
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  return ProfileWriteString("Settings", "XPos", "2", Path) ? "written" : "";
              }),
              "");
    // Gives reading back so that the comparison below works for an ordinary user too.
    fs::permissions(Path, fs::perms::owner_read);
    EXPECT_EQ(Content(), "[Settings]\nXPos=1\n");
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(ProfileTest, KeepsPermissionsAndWritesThroughLinks)
{
    Put("[S]\nK=1\n");
    // The group may read and others may not. A new file made with usual default permissions would
    // differ, so the check below notices if the old ones are not carried over.
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = Dir / "Link.ini";
    fs::create_symlink(Path, link);
    ASSERT_TRUE(ProfileWriteString("S", "K", "2", link.string()));
    // Renaming the new file onto the link's own path would have turned the link into an ordinary
    // file and left the target with K=1.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Content(), "[S]\nK=2\n");
    EXPECT_EQ(fs::status(Path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

#endif

TEST_F(ProfileTest, HugeFileWithLongLines)
{
    // A single line of three million characters, to catch a reader with a fixed line length.
    std::string big = "[Junk]\n" + std::string(3'000'000, 'x') + "\n";
    for (int i = 0; i < 50'000; ++i)
        big += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    big += "[Settings]\nXPos=1\n";
    Put(big);
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", 0, Path), 1);
    // The last key of a long section, in a part with CRLF line ends, and the section is asked for
    // in other letters than it is stored.
    EXPECT_EQ(ProfileReadInt("junk", "K49999", 0, Path), 49999);
    ASSERT_TRUE(ProfileWriteString("Settings", "XPos", "-2", Path));
    // The text ends in "1" and a line feed, so the second byte from the end is the old value. The
    // mixed line ends elsewhere must stay as they are.
    big.replace(big.size() - 2, 1, "-2");
    EXPECT_EQ(Content(), big);
}

TEST_F(ProfileTest, AMillionLines)
{
    std::string big = "[Settings]\n";
    // The keys repeat every thousand lines: k999 first appears with 999 and last with 999999.
    for (int i = 0; i < 1'000'000; ++i)
        big += "k" + std::to_string(i % 1000) + "=" + std::to_string(i) + "\n";
    big += "[Letzte]\nXPos=5";
    Put(big);
    EXPECT_EQ(ProfileReadInt("Letzte", "XPos", 0, Path), 5);
    EXPECT_EQ(ProfileReadInt("Settings", "k999", 0, Path), 999); // the first one counts
    // XPos stands only in the other section, so the search must stop at the end of this one.
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", -1, Path), -1);
    ASSERT_TRUE(ProfileWriteString("Settings", "XPos", "7", Path));
    const std::string after = Content();
    // "XPos=7" and its line feed are 7 bytes, put in before [Letzte]. The last line has no line
    // end and must not get one; that would make it 8.
    EXPECT_EQ(after.size(), big.size() + 7);
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", -1, Path), 7);
    EXPECT_EQ(ProfileReadInt("Letzte", "XPos", 0, Path), 5);
}

TEST_F(ProfileTest, BinaryGarbageGivesTheDefaultsAndIsKept)
{
    // NUL bytes, lone carriage returns and bytes that are not UTF-8, in no INI form.
    std::string junk;
    // A fixed seed gives the same bytes on every run. The unsigned arithmetic wraps by definition,
    // and the top byte is taken because the low bits of such a generator repeat after short
    // periods.
    std::uint32_t seed = 7;
    for (int i = 0; i < 64 * 1024; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const char c = static_cast<char>(seed >> 24);
        // Opening brackets and line feeds become NUL, so chance cannot form a section and the
        // 65536 bytes are one single line.
        junk += c == '[' || c == '\n' ? '\0' : c;
    }
    Put(junk);
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", 42, Path), 42);
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "False", Path), "False");
    ASSERT_TRUE(ProfileWriteString("Settings", "XPos", "1", Path));
    // The first line feed ends the junk's open line, the second is the blank line before a new
    // section. The lone carriage returns do not make it a CRLF file, so the new lines end in plain
    // line feeds.
    EXPECT_EQ(Content(), junk + "\n\n[Settings]\nXPos=1\n");
    // The section must be found behind the NUL bytes, so the reader may not stop at the first of
    // them.
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", 42, Path), 1);
}

} // namespace
