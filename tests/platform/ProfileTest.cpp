// The INI settings layer: reading rules, the edit that keeps the rest of the text, and the
// file's atomic replace.
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#ifndef _WIN32
#include "tests/support/Unprivileged.h"
#endif

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Each file test gets a directory of its own, puts exact bytes into the settings file there, calls
// the read or write functions under test and compares the whole file afterwards, so a change to
// any other byte shows too. Counting the other entries of the directory shows whether a write left
// its temporary file behind. The table-driven cases reach the same helpers through a derived
// parameterised fixture, while the pure text edit is tested without a directory. Tests that depend
// on permissions or owners change the mode of the directory or the user, and the teardown makes
// the directory writable again before removing it.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '_'); // parameterised test names hold '/'
        // The process id keeps test runs started at the same time apart, the test name keeps the
        // tests of one run apart.
        Dir = fs::temp_directory_path() /
              ("raviz-profile-" + std::to_string(::getpid()) + "-" + name);
        // Process ids come round again, so a run that broke off may have left this directory with
        // old files in it.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Path = (Dir / "Raviz.ini").string();
    }
    void TearDown() override
    {
        // Some tests take the write permission off the directory; without it an ordinary user
        // could not delete the entries and the removal would throw.
        fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Dir);
    }

    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // bytes are in the file before the next call reads it. Opening truncates, so a second Put
    // replaces the content. Binary mode keeps "\r\n" and lone "\r" as written.
    void Put(const std::string& content) const { std::ofstream(Path, std::ios::binary) << content; }
    std::string Content() const
    {
        // A missing file gives the same empty string as an empty one; tests that must tell the two
        // apart ask fs::exists.
        std::ifstream in(Path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Everything in the directory besides the settings file: temporary files left behind.
    int StrayFiles() const
    {
        // Each comparison adds 0 or 1. Helper files a test made itself count too, so such a test
        // removes them before it asks for 0.
        int n = 0;
        for (const auto& entry : fs::directory_iterator(Dir))
            n += entry.path().filename() != "Raviz.ini";
        return n;
    }

    fs::path Dir;
    std::string Path;
};

// Name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores. Content is a plain C string and would end at a NUL byte; cases with NUL
// bytes need the std::string of EditCase.
struct ReadCase {
    const char* Name;
    const char* Content;
    const char* Section;
    const char* Key;
    const char* Expected;
};

// GoogleTest finds this through the argument's type and prints the row's name in messages;
// otherwise it would print the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.Name;
}

// ProfileTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ProfileReadTest : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, FindsTheValue)
{
    const ReadCase& c = GetParam();
    Put(c.Content);
    // "DEF" appears in no row's content, so it shows that the key was not found, which an empty
    // result could not: "StayOnTop=" must give "" and not the default.
    EXPECT_EQ(ProfileReadString(c.Section, c.Key, "DEF", Path), c.Expected);
}

// Rows worth tracing: in OnlyTheFirstSectionOfAName, [s] equals [S] but comes second, and the
// first one holds only A, so K gives the default. In GarbageIgnored, "[S" has no closing bracket
// and opens nothing, so the later [S] is the first of its name. In KeyWithoutEquals, the bare "K"
// is passed over and "K =" supplies the empty value.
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
INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadTest, ::testing::ValuesIn(ReadCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefaults)
{
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "False", Path), "False");
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), std::nullopt);
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(Path));
    // The first content has the section without the key, the second has the key in another
    // section.
    for (const char* content : {"[Settings]\nYPos=1\n", "[Other]\nXPos=1\n"}) {
        Put(content);
        EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), std::nullopt) << content;
    }
}

TEST_F(ProfileTest, IntegersAreDecimalWithOptionalSign)
{
    // The whole value must be a number once the blanks around it are trimmed, so "  42  " gives 42
    // but "12px" and "1 2" give nothing. Out of range also gives nothing instead of wrapping or
    // clamping: 2147483647 is taken, 2147483648 is not. An empty value is no number, although
    // ProfileReadString returns it as found.
    const struct {
        const char* Text;
        std::optional<int> Expected;
    } cases[] = {
        {"120", 120},
        {"-35", -35},
        {"+7", 7},
        {"  42  ", 42},
        {"007", 7},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12px", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        Put(std::string("[Settings]\nXPos=") + c.Text + "\n");
        EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), c.Expected)
            << "value \"" << c.Text << "\"";
    }
}

// Before and After are whole files, compared byte for byte; being std::string they can hold NUL
// bytes. The entries are always set in the section "Settings", so a row whose text lacks it tests
// the appending of a section.
struct EditCase {
    const char* Name;
    std::string Before;
    std::vector<TProfileEntry> Entries;
    std::string After;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The rules behind the rows: a new key goes after the last line of its section that is not blank,
// so the blank lines before the next header stay where they were. An appended section gets one
// blank line in front unless the text is empty or already ends in one. New lines take the line end
// of the first line. An open last line is closed first; if it ends in "\r", as "A=False\r" does,
// only "\n" is added, which makes one "\r\n" and not two line ends.
const EditCase EditCases[] = {
    {"NewFile", "", {{"XPos", "120"}}, "[Settings]\nXPos=120\n"},
    {"TheProgramsThreeKeys",
     "",
     {{"XPos", "-1"}, {"YPos", "2"}, {"StayOnTop", "True"}},
     "[Settings]\nXPos=-1\nYPos=2\nStayOnTop=True\n"},
    {"ReplacedInPlaceAsTheFileNamesIt",
     "; mine\n[settings]\nxpos=1\nYPos=2\n[Other]\nXPos=3\n",
     {{"XPos", "-5"}},
     "; mine\n[settings]\nxpos=-5\nYPos=2\n[Other]\nXPos=3\n"},
    {"IndentKeptBlanksDropped",
     "[Settings]\n  XPos = old  \n",
     {{" XPos\t", "new"}},
     "[Settings]\n  XPos=new\n"},
    {"AddedAtTheEndOfItsSection",
     "[Settings]\nA=1\n\n \t\r\n[T]\nB=2\n",
     {{"K", "v"}},
     "[Settings]\nA=1\nK=v\n\n \t\r\n[T]\nB=2\n"},
    {"AddedAfterTheLastSection",
     "[T]\nB=2\n[Settings]\nA=1",
     {{"K", "v"}},
     "[T]\nB=2\n[Settings]\nA=1\nK=v\n"},
    {"AddedAfterABlankLastLineWithoutEnd",
     "[Settings]\nA=1\n  ",
     {{"K", "v"}},
     "[Settings]\nA=1\n  \nK=v\n"},
    {"SectionAppended", "[T]\nB=2\n", {{"K", "v"}}, "[T]\nB=2\n\n[Settings]\nK=v\n"},
    {"SectionAppendedAfterABlankLine",
     "[T]\nB=2\n\n",
     {{"K", "v"}},
     "[T]\nB=2\n\n[Settings]\nK=v\n"},
    {"SectionAfterALastLineWithoutEnd", "[T]\nB=2", {{"K", "v"}}, "[T]\nB=2\n\n[Settings]\nK=v\n"},
    {"OpenLastLineEndingInACarriageReturn",
     "[Settings]\r\nA=False\r",
     {{"K", "v"}},
     "[Settings]\r\nA=False\r\nK=v\r\n"},
    {"SameInAFileOfLineFeeds",
     "[S]\nA=False\r",
     {{"K", "v"}},
     "[S]\nA=False\r\n\n[Settings]\nK=v\n"},
    {"CrlfAndBomKept",
     "\xEF\xBB\xBF[T]\r\nB=2\r\n",
     {{"K", "v"}},
     "\xEF\xBB\xBF[T]\r\nB=2\r\n\r\n[Settings]\r\nK=v\r\n"},
    {"OnlyABomInFront", "\xEF\xBB\xBF", {{"K", "v"}}, "\xEF\xBB\xBF\n[Settings]\nK=v\n"},
    {"CrlfKeyReplaced",
     "[Settings]\r\nK=1\r\nL=2\r\n",
     {{"K", "9"}},
     "[Settings]\r\nK=9\r\nL=2\r\n"},
    {"FirstLineDecidesTheLineEnd", "[T]\nB=1\r\n", {{"K", "v"}}, "[T]\nB=1\r\n\n[Settings]\nK=v\n"},
    {"LastKeyLineLosesItsOpenCarriageReturn", "[Settings]\nK=1\r", {{"K", "2"}}, "[Settings]\nK=2"},
    {"CommentsAndGarbageKept",
     "[Settings]\n;K=0\n junk \n# K=0\nK=1\n",
     {{"K", "2"}},
     "[Settings]\n;K=0\n junk \n# K=0\nK=2\n"},
    {"KeyBeforeAnySectionIsNotTheKey", "K=1\n[Settings]\n", {{"K", "2"}}, "K=1\n[Settings]\nK=2\n"},
    {"OnlyTheFirstDuplicateKey", "[Settings]\nK=1\nK=2\n", {{"K", "3"}}, "[Settings]\nK=3\nK=2\n"},
    {"OnlyTheFirstDuplicateSection",
     "[Settings]\nA=1\n[T]\n[SETTINGS]\nK=2\n",
     {{"K", "3"}},
     "[Settings]\nA=1\nK=3\n[T]\n[SETTINGS]\nK=2\n"},
    {"ALaterKeyOfTheBatchReplacesAnEarlier",
     "[Settings]\nA=1",
     {{"XPos", "1"}, {"xpos", "2"}},
     "[Settings]\nA=1\nXPos=2\n"},
    {"EmptyValue", "[Settings]\nK=1\n", {{"K", ""}}, "[Settings]\nK=\n"},
    // NUL bytes, bytes that are not UTF-8 and lone carriage returns stay, in the value too.
    {"HostileBytesKept",
     "\0\xFF\r[\n[Settings]\nA=\0\x81\r\rz\n"s,
     {{"K", "\xFE\0"s}},
     "\0\xFF\r[\n[Settings]\nA=\0\x81\r\rz\nK=\xFE\0\n"s},
};

// The edit works on strings alone, so this fixture does not derive from ProfileTest and creates no
// directory.
class ProfileEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileEditTest, SetsTheKeysAndKeepsEverythingElse)
{
    const EditCase& c = GetParam();
    // The result is an optional: a refused edit compares unequal to any After, even to an empty
    // one.
    EXPECT_EQ(ProfileTextWithKeys(c.Before, "Settings", c.Entries), c.After);
}
INSTANTIATE_TEST_SUITE_P(Cases, ProfileEditTest, ::testing::ValuesIn(EditCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// Names and values that would break the file's form, and an empty batch.
const struct {
    // Names are judged after trimming: "  " counts as empty and " #K" as a comment. A name with
    // "=" would be read back as a shorter name, and a line break in a value would start a line of
    // its own, as "1\nYPos=2" would set YPos.
    const char* Section;
    // One bad entry refuses the whole batch, wherever it stands: {"XPos", "1"} before {"Y=Pos",
    // "2"} is not set either.
    std::vector<TProfileEntry> Entries;
} RefusedCases[] = {
    {"Settings", {{"XPos", "1\nYPos=2"}}},
    {"Settings", {{"XPos", "1\r"}}},
    {"Settings", {{"X=Y", "1"}}},
    {"Settings", {{"", "1"}}},
    {"Settings", {{"  ", "1"}}},
    {"Settings", {{"[T]", "1"}}},
    {"Settings", {{";K", "1"}}},
    {"Settings", {{" #K", "1"}}},
    {"Set]tings", {{"K", "1"}}},
    {"", {{"K", "1"}}},
    {" \t", {{"K", "1"}}},
    {"A\nB", {{"K", "1"}}},
    {"Settings", {{"XPos", "1"}, {"Y=Pos", "2"}}},
    {"Settings", {{"XPos", "1"}, {"YPos", "2\n"}}},
    {"Settings", {}},
};

TEST(ProfileEdit, RefusesTextsThatWouldBreakTheFile)
{
    // The message names the last entry, which is the bad one in the rows of two. The empty batch
    // has none, and back() on an empty vector is undefined, hence the check.
    for (const auto& c : RefusedCases)
        EXPECT_EQ(ProfileTextWithKeys("[Settings]\nXPos=1\n", c.Section, c.Entries), std::nullopt)
            << c.Section << " / " << (c.Entries.empty() ? "" : c.Entries.back().first);
}

TEST_F(ProfileTest, WritesTheEditedText)
{
    const std::vector<TProfileEntry> entries = {{"XPos", "-120"}, {"StayOnTop", "True"}};
    // nullptr stands for no file at all, "" for a file that exists and is empty; both must give
    // the same result.
    const char* befores[] = {nullptr, "", "; mine\r\n[settings]\r\n  xpos = 3  \r\n\r\n[O]\r\n"};
    for (const char* before : befores) {
        SCOPED_TRACE(before ? before : "no file");
        fs::remove(Path);
        if (before)
            Put(before);
        ASSERT_TRUE(ProfileWriteStrings("Settings", entries, Path));
        // The file is held against the text function, whose own rules the edit table covers; this
        // test only asks whether its result reaches the disk unchanged.
        EXPECT_EQ(Content(), ProfileTextWithKeys(before ? before : "", "Settings", entries));
        EXPECT_EQ(StrayFiles(), 0);
    }
}

TEST_F(ProfileTest, TheProgramsOwnFileReadsBack)
{
    // The first pair fixes the element type, since the bare braces after it cannot be deduced.
    // INT_MIN and INT_MAX show that the full range survives the way through text.
    for (const auto& [x, y] : {std::pair{120, 80}, {-1920, -4}, {INT_MIN, INT_MAX}, {0, 0}}) {
        ASSERT_TRUE(ProfileWriteStrings(
            "Settings",
            {{"XPos", std::to_string(x)}, {"YPos", std::to_string(y)}, {"StayOnTop", "True"}},
            Path));
        EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), x);
        EXPECT_EQ(ProfileFindInt("Settings", "YPos", Path), y);
        EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "False", Path), "True");
    }
    // Four rounds leave three keys, not twelve: each write replaced the lines of the one before,
    // and the values are those of the last pair.
    EXPECT_EQ(Content(), "[Settings]\nXPos=0\nYPos=0\nStayOnTop=True\n");
}

TEST_F(ProfileTest, RefusedWritesLeaveTheFile)
{
    const std::string before = "[Settings]\nXPos=1\n";
    Put(before);
    // The same rows as for the text function, now with a file at stake: a refusal must come before
    // anything is replaced.
    for (const auto& c : RefusedCases)
        EXPECT_FALSE(ProfileWriteStrings(c.Section, c.Entries, Path)) << c.Section;
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(StrayFiles(), 0);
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
    // The batch names one key twice in different case and another with blanks around it. Both ways
    // must end with XPos at 7, since the last entry overwrites the -120 of the first whether it
    // comes in the same batch or in a later write.
    const std::vector<TProfileEntry> entries = {
        {"XPos", "-120"}, {" YPos ", "40"}, {"StayOnTop", "False"}, {"xpos", "7"}};
    const std::string single = (Dir / "single.ini").string();
    for (const char* before : befores) {
        SCOPED_TRACE(before ? before : "no file");
        fs::remove(Path);
        // fs::copy_file fails if its target exists, so the copy of the previous round has to go
        // first. With no starting file, both ways begin from nothing.
        fs::remove(single);
        if (before) {
            Put(before);
            fs::copy_file(Path, single);
        }
        ASSERT_TRUE(ProfileWriteStrings("Settings", entries, Path));
        // One write per key, each reading back what the one before it left.
        for (const auto& entry : entries)
            ASSERT_TRUE(ProfileWriteStrings("Settings", {entry}, single));
        std::ifstream in(single, std::ios::binary);
        EXPECT_EQ(Content(), std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), 7);
    }
    // This copy lies in the same directory and would count as a stray file.
    fs::remove(single);
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(ProfileTest, TheTemporaryFileOfAKilledWriteIsTakenOver)
{
    Put("[Settings]\nXPos=1\n");
    const fs::path temp = Dir / "Raviz.ini.tmp";
    // The leftover is longer than the new content, 49 bytes against 25, so a write that took it
    // over without truncating would leave its tail in the settings.
    std::ofstream(temp, std::ios::binary) << "[Settings]\nXPos=999 and more cut off, longer than";
#ifndef _WIN32
    // The two files get different modes, 0600 and 0777, so the check below can tell whether the
    // result carries the mode of the settings file or that of the leftover.
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(temp, fs::perms::all);
#endif
    ASSERT_TRUE(ProfileWriteStrings("Settings", {{"YPos", "3"}}, Path));
    EXPECT_EQ(Content(), "[Settings]\nXPos=1\nYPos=3\n");
#ifndef _WIN32
    EXPECT_EQ(fs::status(Path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
    EXPECT_EQ(StrayFiles(), 0);
}

// Permissions, other users, pipes and symbolic links: POSIX only.
#ifndef _WIN32
TEST_F(ProfileTest, ALinkInPlaceOfTheTemporaryFileIsNotFollowed)
{
    Put("[Settings]\nXPos=1\n");
    const fs::path victim = Dir / "victim";
    std::ofstream(victim, std::ios::binary) << "keep";
    fs::create_symlink(victim, Dir / "Raviz.ini.tmp");
    // The save has to fail here: writing through the link would overwrite the victim, which the
    // last check reads back.
    EXPECT_FALSE(ProfileWriteStrings("Settings", {{"XPos", "2"}}, Path));
    EXPECT_EQ(Content(), "[Settings]\nXPos=1\n");
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

TEST_F(ProfileTest, ReadOnlyDirectoryFailsAndKeepsTheFile)
{
    const std::string before = "[Settings]\nXPos=1\n";
    Put(before);
    fs::permissions(Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // Permission bits do not stop the superuser, so the calls run as a user they apply to. The
    // lambda returns what went wrong as text, and an empty string means that all went as expected.
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  // Two ways to need the directory: replacing a file that exists and creating one
                  // that does not.
                  if (ProfileWriteStrings("Settings", {{"XPos", "2"}}, Path) ||
                      ProfileWriteStrings("Settings", {{"New", "2"}}, Dir / "New.ini"))
                      return "written";
                  // Only writing is barred; the stored value must still be read, not the default.
                  if (ProfileFindInt("Settings", "XPos", Path) != 1)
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
    // One write would change a key and the next would add one; neither may get past the read-only
    // mode.
    EXPECT_FALSE(ProfileWriteStrings("Settings", {{"XPos", "2"}}, Path));
    EXPECT_FALSE(ProfileWriteStrings("Settings", {{"YPos", "2"}}, Path));
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), 1);
    EXPECT_EQ(StrayFiles(), 0);
    // A file that only its owner may write is not ours to replace either.
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    // With the directory open to everybody, a rename over the file would be allowed, so only the
    // mode and owner of the file itself can be the reason for the refusal.
    fs::permissions(Dir, fs::perms::all);
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  return ProfileWriteStrings("Settings", {{"XPos", "3"}}, Path) ? "written" : "";
              }),
              "");
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(ProfileTest, APipeIsNeitherReadNorReplaced)
{
    // Opening a pipe without a writer would block the window's start.
    ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), std::nullopt);
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "False", Path), "False");
    EXPECT_FALSE(ProfileWriteStrings("Settings", {{"XPos", "1"}}, Path));
    EXPECT_TRUE(fs::is_fifo(Path));
    // A device is no regular file either, and this one never ends: reading it up to its end would
    // not return.
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", "/dev/zero"), std::nullopt);
}

#endif

TEST_F(ProfileTest, UnwritablePlacesFail)
{
    // The settings path is a regular file here, so the first path below asks for an entry inside a
    // file.
    Put("x");
    EXPECT_FALSE(ProfileWriteStrings("S", {{"K", "v"}}, Path + "/Raviz.ini")); // under a file
    // The missing folder is not created for the sake of the write.
    EXPECT_FALSE(ProfileWriteStrings("S", {{"K", "v"}}, (Dir / "none" / "R.ini").string()));
    EXPECT_FALSE(ProfileWriteStrings("S", {{"K", "v"}}, Dir.string())); // a directory
    EXPECT_EQ(Content(), "x");
    EXPECT_EQ(StrayFiles(), 0);
}

// File size limits, other users, permissions and symbolic links: POSIX only.
#ifndef _WIN32
// A file size limit makes the temporary file's writes fail the way a full disk does.
TEST_F(ProfileTest, FullDiskKeepsTheOldFile)
{
    // About 70 KB, far over the limit of 4096 bytes set below, so the new text cannot be written
    // in full.
    std::string before = "[Settings]\nXPos=1\n[Big]\n";
    for (int i = 0; i < 2000; ++i)
        before += "Key" + std::to_string(i) + "=some value to fill the file\n";
    Put(before);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard one stays, so a process without rights can raise
    // the soft limit again afterwards.
    small.rlim_cur = 4096;
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the code can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the handler are restored, so that
    // the test's own output and files are not cut off by the limit.
    const bool written = ProfileWriteStrings("Settings", {{"XPos", "2"}}, Path);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Content(), before);
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(ProfileTest, UnreadableFileIsNotReplaced)
{
    Put("[Settings]\nXPos=1\n");
    // Writable but not readable: the other keys cannot be carried over into a new file, so
    // replacing it would lose them.
    fs::permissions(Path,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
    fs::permissions(Dir, fs::perms::all);
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  return ProfileWriteStrings("Settings", {{"XPos", "2"}}, Path) ? "written" : "";
              }),
              "");
    // The mode is changed back because the check has to read the file, which an ordinary owner
    // could not do before.
    fs::permissions(Path, fs::perms::owner_read);
    EXPECT_EQ(Content(), "[Settings]\nXPos=1\n");
    EXPECT_EQ(StrayFiles(), 0);
}

// As the superuser in another user's folder (a portable copy there) and in a sticky folder
// everybody writes to: what he has planted in place of the file, or of its temporary file, is
// neither followed nor replaced, and nothing there changes.
TEST_F(ProfileTest, WhatAnotherUserPlantedIsNeitherFollowedNorReplaced)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's files need the superuser to make";
    const uid_t nobody = 65534, daemon = 1;
    // lchown changes the link itself; chown would follow it and give away the victim.
    const auto own = [](const fs::path& p, uid_t user) {
        EXPECT_EQ(::lchown(p.c_str(), user, user), 0) << p;
    };
    // It belongs to neither the superuser nor the owner of the folders, so a link to it leads to a
    // third user's file.
    const fs::path victim = Dir / "opfer.ini";
    std::ofstream(victim, std::ios::binary) << "[Settings]\nXPos=1\n";
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    own(victim, daemon);
    const fs::path his = Dir / "seins";
    fs::create_directories(his);
    own(his, nobody);
    const fs::path hisOther = Dir / "seins2"; // each reason is said once per file and run
    fs::create_directories(hisOther);
    own(hisOther, nobody);
    const fs::path shared = Dir / "tmp";
    fs::create_directories(shared);
    // The mode is set explicitly, as the umask may have taken bits off when the folder was
    // created.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);

    // No two rows share both folder and reason, so each one brings its own line on standard error
    // even though a repeated reason is said only once per file.
    const struct {
        const char* Name;
        fs::path Folder;
        std::function<void(const fs::path&)> Plant;
        const char* Said; // the reason in the line on standard error
    } rows[] = {
        {"his link to a third user's file", his,
         [&](const fs::path& ini) {
             fs::create_symlink(victim, ini);
             own(ini, nobody);
         },
         "Symbolische Verknüpfung eines anderen Benutzers"},
        {"his link in a sticky folder", shared,
         [&](const fs::path& ini) {
             fs::create_symlink(victim, ini);
             own(ini, nobody);
         },
         "Symbolische Verknüpfung eines anderen Benutzers"},
        {"his own file", his,
         [&](const fs::path& ini) {
             std::ofstream(ini, std::ios::binary) << "[Settings]\nXPos=1\n";
             own(ini, nobody);
         },
         "Datei eines anderen Benutzers"},
        {"a third user's file", shared,
         [&](const fs::path& ini) {
             std::ofstream(ini, std::ios::binary) << "[Settings]\nXPos=1\n";
             own(ini, daemon);
         },
         "Datei eines anderen Benutzers"},
        {"his temporary file", hisOther,
         [&](const fs::path& ini) {
             std::ofstream(ini.string() + ".tmp", std::ios::binary) << "[Settings]\nXPos=1\n";
             own(ini.string() + ".tmp", nobody);
         },
         "Datei eines anderen Benutzers"},
    };
    // Everything in the folders and the victim, with owners, modes, sizes and link targets.
    const auto snapshot = [&] {
        // lstat describes a link and not its target. Dir is listed as well, and its entries
        // include the three folders, so their modification times are part of the text: a temporary
        // file created and removed again would normally show there even though it is gone.
        std::string all;
        for (const fs::path& folder : {his, hisOther, shared, Dir})
            for (const auto& entry : fs::directory_iterator(folder)) {
                struct stat st = {};
                ::lstat(entry.path().c_str(), &st);
                all += entry.path().string() + " " + std::to_string(st.st_uid) + " " +
                       std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                       std::to_string(st.st_mtim.tv_nsec) +
                       (S_ISLNK(st.st_mode) ? " -> " + fs::read_symlink(entry).string() : "") +
                       "\n";
            }
        return all;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const fs::path ini = row.Folder / "Raviz.ini";
        row.Plant(ini);
        const std::string before = snapshot();
        ::testing::internal::CaptureStderr();
        // Standard error is captured around the save alone, so the text holds what this one call
        // said.
        const bool saved = ProfileWriteStrings("Settings", {{"XPos", "2"}}, ini.string());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved);
        EXPECT_EQ(snapshot(), before);
        // Position 0 means that the line begins with the path and the reason; the count after it
        // makes sure that no second line follows.
        EXPECT_EQ(said.find(ini.string() + ": " + row.Said), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // Two of the folders serve two rows each, and planting a link fails if the name is taken.
        // Removing a link leaves its target alone.
        for (const auto& entry : fs::directory_iterator(row.Folder))
            fs::remove(entry);
    }
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[Settings]\nXPos=1\n");
}

// The user's own link, dotfiles kept elsewhere, goes on working for a user without rights.
TEST_F(ProfileTest, AUsersOwnLinkIsWrittenThrough)
{
    const fs::path kept = Dir / "dotfiles";
    const fs::path portable = Dir / "portabel";
    fs::create_directories(kept);
    fs::create_directories(portable);
    // As the superuser the folders would belong to him, and the user the lambda runs as could not
    // create anything in them.
    if (::geteuid() == 0) {
        for (const fs::path& p : {kept, portable})
            ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  // File and link are made inside the lambda so that they belong to the same user
                  // who then saves.
                  std::ofstream(kept / "Raviz.ini", std::ios::binary) << "[Settings]\nXPos=1\n";
                  // A relative target is resolved from the folder of the link, not from the
                  // current directory, so the save has to do the same.
                  fs::create_symlink("../dotfiles/Raviz.ini", portable / "Raviz.ini");
                  if (ProfileFindInt("Settings", "XPos", (portable / "Raviz.ini").string()) != 1)
                      return "not read through the link";
                  if (!ProfileWriteStrings("Settings", {{"XPos", "2"}},
                                           (portable / "Raviz.ini").string()))
                      return "not written";
                  std::ifstream in(kept / "Raviz.ini", std::ios::binary);
                  const std::string now{std::istreambuf_iterator<char>(in), {}};
                  if (now != "[Settings]\nXPos=2\n")
                      return "the target holds " + now;
                  // The new content must arrive in the target while the link stays a link; a
                  // rename onto the link's own name would have put a regular file in its place.
                  return fs::is_symlink(portable / "Raviz.ini") ? "" : "the link was replaced";
              }),
              "");
}

// Another user swaps the name between nothing and a link to a secret of the superuser's while
// the superuser saves: no save ever reads the secret, and it stays as it was.
TEST_F(ProfileTest, ASwapDuringTheSaveLeaksNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's folder needs the superuser to make";
    const fs::path secret = Dir / "geheim";
    std::ofstream(secret, std::ios::binary) << "GEHEIM";
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path his = Dir / "seins";
    fs::create_directories(his);
    ASSERT_EQ(::chown(his.c_str(), 65534, 65534), 0);
    const fs::path ini = his / "Raviz.ini";
    // The child swaps until it is killed, so the saves below meet the name in changing states:
    // missing, a link, or swapped between two steps of one save.
    const pid_t swapper = ::fork();
    if (swapper == 0) {
        // Groups go first and the user last: once setuid has given up the superuser's rights, the
        // other two calls would no longer be permitted.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        // Each link is made under a spare name and renamed into place, which also replaces a file
        // that a save has just put there; symlink alone would fail on a name that is taken.
        const std::string link = (his / "l").string(), tempLink = (his / "t").string();
        for (;;) {
            if (::symlink(secret.c_str(), link.c_str()) == 0)
                ::rename(link.c_str(), ini.c_str());
            if (::symlink(secret.c_str(), tempLink.c_str()) == 0)
                ::rename(tempLink.c_str(), (ini.string() + ".tmp").c_str());
            ::unlink(ini.c_str());
            ::unlink((ini.string() + ".tmp").c_str());
        }
    }
    ASSERT_GT(swapper, 0);
    ::testing::internal::CaptureStderr();
    // A save may succeed or fail depending on the moment, so their number is only printed; the
    // test rests on the leaks alone.
    int saved = 0, leaked = 0;
    for (int i = 0; i < 200; ++i) {
        // A leak would look like this: the save reads the secret through the link, adds its key
        // and puts the result into the other user's folder as a regular file.
        saved += ProfileWriteStrings("Settings", {{"XPos", std::to_string(i)}}, ini.string());
        for (const auto& entry : fs::directory_iterator(his)) {
            // is_regular_file follows links and would say yes to one leading to the secret, hence
            // the second question.
            if (!entry.is_regular_file() || entry.is_symlink())
                continue; // the planted link itself leads to the secret
            std::ifstream in(entry.path(), std::ios::binary);
            leaked += std::string(std::istreambuf_iterator<char>(in), {}).find("GEHEIM") !=
                      std::string::npos;
        }
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(leaked, 0);
    std::ifstream in(secret, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "GEHEIM");
    // The mode counts too: a secret with its content intact but opened to others would be given
    // away all the same.
    EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::cout << "[ figures  ] 200 saves during the swaps: " << saved << " written, " << leaked
              << " leaked\n";
}

TEST_F(ProfileTest, KeepsPermissionsAndWritesThroughLinks)
{
    Put("[S]\nK=1\n");
    // 0640 is neither the usual mode of a new file nor that of a private temporary one, so it
    // survives only if it is carried over.
    fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = Dir / "Link.ini";
    fs::create_symlink(Path, link);
    // The write goes to the link, the checks look at both ends: the link is still one, and the
    // file behind it has the new value and its old mode.
    ASSERT_TRUE(ProfileWriteStrings("S", {{"K", "2"}}, link.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Content(), "[S]\nK=2\n");
    EXPECT_EQ(fs::status(Path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

#endif

// The largest files taken, with long lines and with many.
TEST_F(ProfileTest, LargeFileWithLongLines)
{
    // One line of 600,000 characters and 30,000 short ones come to just under the 1 MiB that is
    // still taken.
    std::string big = "[Junk]\n" + std::string(600'000, 'x') + "\n";
    for (int i = 0; i < 30'000; ++i)
        big += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    big += "[Settings]\nXPos=1\n";
    ASSERT_LT(big.size(), size_t{1} << 20);
    Put(big);
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), 1);
    EXPECT_EQ(ProfileFindInt("junk", "K29999", Path), 29999);
    ASSERT_TRUE(ProfileWriteStrings("Settings", {{"XPos", "-2"}}, Path));
    // The text ends in "1\n", so the second byte from the end is the old value; replacing it with
    // "-2" gives the expected file, one byte longer.
    big.replace(big.size() - 2, 1, "-2");
    EXPECT_EQ(Content(), big);
}

TEST_F(ProfileTest, NinetyThousandLines)
{
    std::string big = "[Settings]\n";
    // The names repeat after 1000 lines, so each key stands in the section 90 times; k999 first
    // has the value 999 and last 89999.
    for (int i = 0; i < 90'000; ++i)
        big += "k" + std::to_string(i % 1000) + "=" + std::to_string(i) + "\n";
    big += "[Letzte]\nXPos=5";
    // 7 is the length of "XPos=7\n", the line added below, so the file stays under the limit after
    // the write and can be read again.
    ASSERT_LT(big.size() + 7, size_t{1} << 20);
    Put(big);
    EXPECT_EQ(ProfileFindInt("Letzte", "XPos", Path), 5);
    EXPECT_EQ(ProfileFindInt("Settings", "k999", Path), 999); // the first one counts
    // XPos exists in the section after this one; the search must stop at that header, even after
    // so many lines.
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), std::nullopt);
    ASSERT_TRUE(ProfileWriteStrings("Settings", {{"XPos", "7"}}, Path));
    const std::string after = Content();
    // The line goes in at the end of [Settings], in front of [Letzte], so the open last line of
    // the file needs no line end and the file grows by exactly 7 bytes.
    EXPECT_EQ(after.size(), big.size() + 7);
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), 7);
    EXPECT_EQ(ProfileFindInt("Letzte", "XPos", Path), 5);
}

// A file over 1 MiB (sparse here, as a real one would cost the disk) is no settings file: the
// defaults are used, it is left byte for byte, and one line says so.
TEST_F(ProfileTest, AFileOverOneMebibyteIsNeitherReadNorRewritten)
{
    // The limit is tested at its edge: 1048576 bytes are taken, one byte more is not.
    const struct {
        const char* Name;
        int64_t Size;
        bool Taken;
    } rows[] = {
        {"Grenze.ini", int64_t{1} << 20, true},
        {"Drueber.ini", (int64_t{1} << 20) + 1, false},
        {"Gross.ini", int64_t{1} << 30, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const fs::path file = Dir / row.Name;
        std::ofstream(file, std::ios::binary) << "[Settings]\nXPos=5\n";
        // Growing the file fills it with NUL bytes after the last line end, so the key line in
        // front stays whole and XPos is still 5 in the file that is taken.
        fs::resize_file(file, static_cast<uintmax_t>(row.Size));
        // Taken after the resize, which changes the time itself; a later difference could only
        // come from the calls below.
        const auto written = fs::last_write_time(file);
        ::testing::internal::CaptureStderr();
        // Two reads and a save on the same file, yet the check below expects the message once and
        // not three times.
        const std::optional<int> x = ProfileFindInt("Settings", "XPos", file.string());
        const std::string stayOnTop =
            ProfileReadString("Settings", "StayOnTop", "False", file.string());
        const bool saved = ProfileWriteStrings("Settings", {{"XPos", "9"}}, file.string());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(stayOnTop, "False");
        if (row.Taken) {
            EXPECT_EQ(x, 5);
            EXPECT_TRUE(saved);
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(x, std::nullopt);
            EXPECT_FALSE(saved);
            EXPECT_EQ(fs::file_size(file), static_cast<uintmax_t>(row.Size));
            EXPECT_EQ(fs::last_write_time(file), written);
            EXPECT_EQ(said, file.string() +
                                ": Datei zu groß; die Einstellungen werden weder gelesen noch "
                                "gespeichert.\n");
        }
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
        fs::remove(file);
    }
}

TEST_F(ProfileTest, BinaryGarbageGivesTheDefaultsAndIsKept)
{
    // NUL bytes, lone carriage returns and bytes that are not UTF-8, in no INI form.
    std::string junk;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition.
    std::uint32_t seed = 7;
    for (int i = 0; i < 64 * 1024; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        const char c = static_cast<char>(seed >> 24);
        // Without "[" and "\n" the junk can form neither a section header nor a second line, so it
        // is one long line outside any section.
        junk += c == '[' || c == '\n' ? '\0' : c;
    }
    Put(junk);
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), std::nullopt);
    EXPECT_EQ(ProfileReadString("Settings", "StayOnTop", "False", Path), "False");
    ASSERT_TRUE(ProfileWriteStrings("Settings", {{"XPos", "1"}}, Path));
    // The first "\n" closes the junk's open line, the second is the blank line before an appended
    // section. The junk has no line end to copy, so the new lines end in "\n".
    EXPECT_EQ(Content(), junk + "\n\n[Settings]\nXPos=1\n");
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", Path), 1);
}

} // namespace
