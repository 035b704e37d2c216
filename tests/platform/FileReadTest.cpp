// The one file reader: which paths it refuses and why, what it reads, and the German texts
// that every file-reading part of the program shows for its failures.
#include "platform/FileRead.h"

#include "platform/ExeDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include "tests/support/Unprivileged.h"
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using P = TFileProblem;

// Each row is checked independently. Only the open and read failures put the system's number into
// their text, so 40 gives "(Fehler 40)" and 5 gives "E/A-Fehler 5"; the other rows that pass a
// number, such as ENOENT, must show their text without it.
TEST(FileProblemMessage, OneGermanTextPerProblem)
{
    const struct {
        TFileProblem Problem;
        int Error;
        const char* Message;
    } rows[] = {
        {P::fpNone, 0, ""},
        {P::fpNotFound, ENOENT, "Datei nicht gefunden"},
        {P::fpAccessDenied, EACCES, "Zugriff verweigert"},
        {P::fpIsDirectory, EISDIR, "Das ist ein Ordner, keine Datei"},
        {P::fpNotRegular, 0, "Das ist keine gewöhnliche Datei"},
        {P::fpNameTooLong, ENAMETOOLONG, "Dateiname zu lang"},
        {P::fpOpenFailed, 40, "Datei kann nicht geöffnet werden (Fehler 40)"},
        {P::fpReadFailed, 5, "E/A-Fehler 5"},
        {P::fpTooLarge, 0, "Datei zu groß"},
        {P::fpLinkRefused, 0, "Symbolische Verknüpfung eines anderen Benutzers"},
        {P::fpOtherOwner, 0, "Datei eines anderen Benutzers"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FileProblemMessage(row.Problem, row.Error), row.Message)
            << static_cast<int>(row.Problem);
}

// Gives each test a folder of its own, named after the process id and the test, so test processes
// running side by side do not touch each other's files.
class FileRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dir = fs::temp_directory_path() /
              ("raviz-fileread-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is cleared before
        // the new one is made.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override
    {
        // The error_code forms keep the cleanup from throwing; what cannot be changed, such as a
        // link that leads to itself, is passed over.
        std::error_code ec;
        // A test may have taken all rights from an entry directly in the folder. An ordinary user
        // could not empty such a subfolder, so the owner's rights come back before remove_all.
        for (const auto& entry : fs::directory_iterator(Dir, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(Dir, ec);
    }
    // Binary mode keeps line ends and zero bytes as given. The stream is a temporary that closes
    // at the end of its statement, so the content is written out before the path is returned; an
    // existing file of that name is replaced.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Dir / name, std::ios::binary) << bytes;
        return (Dir / name).string();
    }
    fs::path Dir;
};

// Pipes, devices, symbolic links and other users: POSIX only.
#ifndef _WIN32
TEST_F(FileRead, RefusesWhatIsNoReadableRegularFile)
{
    const std::string file = Write("Datei.txt", "x");
    // Nobody opens the writing end, so an ordinary blocking open for reading would wait forever
    // and hang the test.
    ASSERT_EQ(::mkfifo((Dir / "Rohr").c_str(), 0600), 0); // opening it must not block
    fs::create_symlink(Dir / "Schleife", Dir / "Schleife");
    // Error is the system's number where there is one and 0 where the reader refuses by file type
    // alone. A path that goes through a plain file counts as not found but keeps its ENOTDIR, and
    // 300 letters exceed the 255 that common file systems allow for a name.
    const struct {
        std::string Path;
        TFileProblem Problem;
        int Error;
    } rows[] = {
        {(Dir / "fehlt.txt").string(), P::fpNotFound, ENOENT},
        {(Dir / "fehlt" / "a.txt").string(), P::fpNotFound, ENOENT},
        {file + "/a.txt", P::fpNotFound, ENOTDIR},
        {"", P::fpNotFound, ENOENT},
        {Dir.string(), P::fpIsDirectory, EISDIR},
        {(Dir / "Rohr").string(), P::fpNotRegular, 0},
        {"/dev/zero", P::fpNotRegular, 0},
        {(Dir / "Schleife").string(), P::fpOpenFailed, ELOOP},
        {(Dir / std::string(300, 'n')).string(), P::fpNameTooLong, ENAMETOOLONG},
    };
    for (const auto& row : rows) {
        const TFileContents got = ReadWholeFile(row.Path);
        EXPECT_EQ(got.Problem, row.Problem) << row.Path;
        EXPECT_EQ(got.SystemError, row.Error) << row.Path;
        EXPECT_TRUE(got.Bytes.empty()) << row.Path;
    }
}

// A sparse file stands for a large one: its size is all the reader may look at.
TEST_F(FileRead, AFileOverTheLimitIsNotRead)
{
    constexpr size_t limit = size_t{1} << 20;
    // Writes 18 bytes of text and then stretches the file to the wanted size; the added part reads
    // as zeros. At the limit of 1048576 that makes 1048558 zero bytes after the text.
    const auto sized = [&](const std::string& name, off_t size) {
        const std::string path = Write(name, "[Settings]\nXPos=5\n");
        EXPECT_EQ(::truncate(path.c_str(), size), 0);
        return path;
    };
    // The limit itself is still allowed: 1048576 bytes are read in full, 1048577 are refused.
    const struct {
        std::string Path;
        TFileProblem Problem;
    } rows[] = {
        {sized("grenze.ini", limit), P::fpNone},
        {sized("drueber.ini", limit + 1), P::fpTooLarge},
        {sized("gross.ini", off_t{1} << 30), P::fpTooLarge},
        {sized("riesig.ini", off_t{1} << 40), P::fpTooLarge},
    };
    for (const auto& row : rows) {
        const TFileContents got = ReadWholeFile(row.Path, TReadRules{std::nullopt, limit, true});
        EXPECT_EQ(got.Problem, row.Problem) << row.Path;
        // A file over the limit yields no bytes at all, not its first part.
        EXPECT_EQ(got.Bytes.size(), row.Problem == P::fpNone ? limit : 0) << row.Path;
    }
#ifdef __linux__
    // What reports no size is cut off once it passes the limit.
    EXPECT_EQ(ReadWholeFile("/proc/self/maps", TReadRules{std::nullopt, 10}).Problem,
              P::fpTooLarge);
#endif
}

// Links of the reader or of the superuser are followed, others' are not, and in a sticky
// folder everybody may write to only as the kernel's protected-symlinks rule would follow
// them: whoever owns the folder, or the user himself.
TEST_F(FileRead, OnlyLinksNobodyElseCouldHavePlantedAreFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users need the superuser to make";
    const uid_t nobody = 65534;
    Write("ziel.ini", "Z");
    // lchown changes the owner of the link itself, where chown would follow it and give away
    // ziel.ini. A relative target counts from the folder that holds the link, hence "../ziel.ini"
    // for links in a subfolder.
    const auto link = [&](const fs::path& target, const fs::path& at, uid_t owner) {
        fs::create_symlink(target, Dir / at);
        EXPECT_EQ(::lchown((Dir / at).c_str(), owner, owner), 0);
    };
    // The rights are set in a separate step because the umask would cut them down at creation.
    const auto folder = [&](const char* name, uid_t owner) {
        fs::create_directories(Dir / name);
        fs::permissions(Dir / name, fs::perms::all | fs::perms::sticky_bit);
        EXPECT_EQ(::chown((Dir / name).c_str(), owner, owner), 0);
    };
    link("ziel.ini", "eigen", 0);
    link("ziel.ini", "fremd", nobody);
    link("fremd", "kette", 0);
    // Leaves the test folder and comes back in by its name, so the reader has to resolve ".." from
    // the link's own folder.
    link(fs::path("..") / Dir.filename() / "ziel.ini", "relativ", 0);
    link(Dir / "ziel.ini", "absolut", 0);
    link("eigen", "schleife", 0);
    fs::remove(Dir / "schleife");
    link("schleife", "schleife", 0);
    folder("offen", 0); // as /tmp
    link("../ziel.ini", "offen/fremd", nobody);
    link("../ziel.ini", "offen/root", 0);
    folder("offenNobody", nobody);
    link("../ziel.ini", "offenNobody/root", 0);
    link("../ziel.ini", "offenNobody/nobody", nobody);
    Write("gross.ini", "");
    ASSERT_EQ(::truncate((Dir / "gross.ini").c_str(), off_t{1} << 30), 0);
    // The limit must apply to the file behind the link, 1 GiB here, and not to the few bytes of
    // the link.
    link("gross.ini", "eigenGross", 0);

    // AsNobody chooses who reads. The superuser's link "eigen" is open to nobody in the plain
    // folder, yet "offenNobody/root" is refused to him, because in a sticky folder the superuser's
    // ownership no longer counts by itself. The superuser in turn is refused "offenNobody/nobody"
    // although the folder's owner made that link.
    const struct {
        const char* Name;
        bool AsNobody;
        TFileProblem Problem;
    } rows[] = {
        {"eigen", false, P::fpNone},
        {"relativ", false, P::fpNone},
        {"absolut", false, P::fpNone},
        {"fremd", false, P::fpLinkRefused},
        {"kette", false, P::fpLinkRefused}, // a trusted link to an untrusted one
        {"fremd", true, P::fpNone},         // his own
        {"eigen", true, P::fpNone},         // the superuser's
        {"offen/fremd", false, P::fpLinkRefused},
        {"offen/root", true, P::fpNone}, // the folder's owner's
        {"offenNobody/root", false, P::fpNone},
        {"offenNobody/root", true, P::fpLinkRefused}, // neither his nor the folder owner's
        {"offenNobody/nobody", true, P::fpNone},
        {"offenNobody/nobody", false, P::fpLinkRefused},
        {"schleife", false, P::fpOpenFailed},
        {"eigenGross", false, P::fpTooLarge},
    };
    // Collects the differences as text instead of checking in place, so that the same code can run
    // directly and through AsUnprivilegedUser, which hands back a string. Each line names the row
    // and the problem found.
    const auto mismatches = [&](bool asNobody) {
        std::string wrong;
        for (const auto& row : rows) {
            if (row.AsNobody != asNobody)
                continue;
            const TFileContents got =
                ReadWholeFile((Dir / row.Name).string(), TReadRules{std::nullopt, 1 << 20, true});
            const std::string expected = row.Problem == P::fpNone ? "Z" : "";
            if (got.Problem != row.Problem || got.Bytes != expected)
                wrong += std::string(row.Name) + (asNobody ? " (nobody): " : ": ") +
                         FileProblemMessage(got.Problem, got.SystemError) + "\n";
        }
        return wrong;
    };
    EXPECT_EQ(mismatches(false), "");
    EXPECT_EQ(AsUnprivilegedUser([&] { return mismatches(true); }), "");
    // Without the rule a link is followed as before.
    EXPECT_EQ(ReadWholeFile((Dir / "fremd").string()).Bytes, "Z");
}

TEST_F(FileRead, WhatMayNotBeReadIsDeniedButAFolderStaysAFolder)
{
    const std::string locked = Write("gesperrt.txt", "geheim");
    fs::create_directories(Dir / "Ordner");
    // Rights do not hold back the superuser, so the reads below go through AsUnprivilegedUser.
    fs::permissions(locked, fs::perms::none);
    fs::permissions(Dir / "Ordner", fs::perms::none);
    const std::string readable = Write("lesbar.txt", "ja");
    fs::permissions(readable, fs::perms::owner_read | fs::perms::others_read);
    // Others may reach an entry by its name but not list the folder. The owner keeps all rights,
    // which TearDown needs.
    fs::permissions(Dir, fs::perms::owner_all | fs::perms::others_exec);
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  // Recognising a folder takes no right on the folder itself, only passage through
                  // its parent, so the second answer must not become "Zugriff verweigert".
                  return FileProblemMessage(ReadWholeFile(locked).Problem) + " / " +
                         FileProblemMessage(ReadWholeFile((Dir / "Ordner").string()).Problem);
              }),
              "Zugriff verweigert / Das ist ein Ordner, keine Datei");
    // A folder one may only pass through holds files all the same, also under the link rule.
    EXPECT_EQ(AsUnprivilegedUser([&]() -> std::string {
                  return ReadWholeFile(readable, TReadRules{std::nullopt, 100, true}).Bytes;
              }),
              "ja");
}

#endif

TEST_F(FileRead, ReadsEveryByte)
{
    // 3145745 bytes, a little over 3 MiB, so the end does not fall on a round size. As 7 is odd, i
    // * 7 runs through all 256 byte values before it repeats.
    std::string bytes;
    for (int i = 0; i < 3 * (1 << 20) + 17; ++i)
        bytes += static_cast<char>(i * 7);
    // The length 4 is needed because the text starts with a zero byte, which would otherwise end
    // it at once. The empty file must read as a success too.
    for (const std::string& content : {std::string(), std::string("\0\r\n\xFF", 4), bytes}) {
        const TFileContents got = ReadWholeFile(Write("a.bin", content));
        EXPECT_TRUE(got.Ok());
        EXPECT_EQ(got.Bytes, content);
    }
}

// The stop byte is the 15th of 5242895 bytes. The result must reach at least that far and may hold
// some of what follows, so a caller has to cut at the stop byte himself; being shorter than the
// file shows that reading ended early.
TEST_F(FileRead, StopsWithThePieceThatHoldsTheStopByte)
{
    const std::string text = "[A]\r\nB,b,1,0\r\n\x1A";
    const std::string path = Write("Units.txt", text + std::string(5 << 20, 'j'));
    const TFileContents got = ReadWholeFile(path, '\x1A');
    EXPECT_TRUE(got.Ok());
    EXPECT_TRUE(got.Bytes.starts_with(text));
    EXPECT_LT(got.Bytes.size(), fs::file_size(path));
}

TEST_F(FileRead, NamesAreUtf8BeyondTheAnsiCodePage)
{
    // Windows reads a narrow name in the ANSI code page: the info box run from a folder
    // "win-ü" found no Info.rtf there.
    const auto utf8 = [](const fs::path& p) {
        // u8string yields char8_t, which does not convert to std::string, so the bytes are copied
        // one by one.
        const std::u8string s = p.u8string();
        return std::string(s.begin(), s.end());
    };
    const fs::path folder = Dir / u8"win-ü-Ω";
    fs::create_directories(folder);
    // Stored in capitals but asked for as "Info.rtf", so the lookup without regard to case has to
    // cope with the folder's name as well.
    std::ofstream(folder / "INFO.RTF", std::ios::binary) << "{\\rtf1 ü}";
    const std::string dir = utf8(folder) + static_cast<char>(fs::path::preferred_separator);
    const TFileContents got = ReadWholeFile(FindFileNoCase(dir, "Info.rtf"));
    EXPECT_TRUE(got.Ok()) << FileProblemMessage(got.Problem, got.SystemError);
    EXPECT_EQ(got.Bytes, "{\\rtf1 ü}");
    EXPECT_EQ(ReadWholeFile(utf8(folder)).Problem, P::fpIsDirectory);
    EXPECT_EQ(ReadWholeFile(dir + "fehlt.txt").Problem, P::fpNotFound);
}

#ifdef __linux__
TEST_F(FileRead, ProcFilesAndReadErrors)
{
    // The proc file system reports the size 0 for files that hold text.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    // Makes sure there is text to compare; otherwise a reader that trusts the reported size 0
    // would pass with an empty result.
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(ReadWholeFile("/proc/self/cmdline").Bytes, expected);
    // Opens fine, but reading its first page fails.
    const TFileContents mem = ReadWholeFile("/proc/self/mem");
    EXPECT_EQ(mem.Problem, P::fpReadFailed);
    // Offset 0 stands for address 0 of the process, which is not mapped, so the read fails with
    // EIO although the open succeeded.
    EXPECT_EQ(mem.SystemError, EIO);
    EXPECT_TRUE(mem.Bytes.empty());
}
#endif

} // namespace
