// Portable and installed copies: the layout rule behind the decision, where the settings,
// units and info files are looked for, and the user's configuration folder.
#include "platform/FileLocations.h"
#include "platform/ExeDir.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A prefix with bin/ and share/raviz/ (the shipped files in neither yet) and a home without a
// configuration folder.
class FileLocationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "raviz-locations-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        Root = templ;
        ExeDir = Root + "/usr/bin/";
        ShareDir = Root + "/usr/share/raviz/";
        Home = Root + "/home";
        ConfigDir = Home + "/.config/raviz/";
        fs::create_directories(ExeDir);
        fs::create_directories(ShareDir);
        fs::create_directories(Home);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(Root, ec);
    }

    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path) << text;
    }
    static void WriteShipped(const std::string& dir)
    {
        Write(dir + "Units.txt", "[shipped]\n");
        Write(dir + "Info.rtf", "{\\rtf1 shipped}");
    }
    static std::set<std::string> FilesBelow(const std::string& dir)
    {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            files.insert(entry.path().string());
        return files;
    }

    TFileLocations Portable() const
    {
        return TFileLocations(ExeDir, ConfigDir, [](auto&) { return true; });
    }
    TFileLocations Installed() const
    {
        return TFileLocations(ExeDir, ConfigDir, [](auto&) { return false; });
    }

    std::string Root, ExeDir, ShareDir, Home, ConfigDir;
};

} // namespace

TEST_F(FileLocationsTest, TheLayoutDecidesPortableOrInstalled)
{
    struct Case {
        const char* Beside; // a units file beside the executable, or none
        bool Share;         // ../share/raviz/ exists
        bool Portable;
    };
    const Case cases[] = {
        {"Units.txt", false, true}, // the build tree, an unpacked folder
        {"UNITS.TXT", false, true}, // copied from another system
        {nullptr, true, false},     // the package
        {"Units.txt", true, true},  // a copy with its own files wins over a share/ beside it
        {nullptr, false, true},     // a lone executable: nothing says it was installed
    };
    for (const Case& c : cases) {
        fs::remove_all(Root + "/usr");
        fs::create_directories(ExeDir);
        if (c.Beside)
            Write(ExeDir + c.Beside, "[x]\n");
        if (c.Share) {
            fs::create_directories(ShareDir);
            WriteShipped(ShareDir);
        }
        EXPECT_EQ(IsPortableLayout(ExeDir), c.Portable)
            << (c.Beside ? c.Beside : "nothing") << " beside, share/raviz " << c.Share;
    }
}

TEST(InstalledDataDir, IsShareRavizBesideTheBinFolder)
{
    EXPECT_EQ(InstalledDataDir("/usr/bin/"), "/usr/share/raviz/");
    EXPECT_EQ(InstalledDataDir("/opt/x/bin"), "/opt/x/share/raviz/");
    EXPECT_EQ(InstalledDataDir("/usr/local/bin/"), "/usr/local/share/raviz/");
}

TEST(ConfigDirFrom, FollowsTheXdgRules)
{
    struct Case {
        const char* Xdg;
        const char* Home;
        std::string Expected;
    };
    const Case cases[] = {
        {"/x/cfg", "/home/u", "/x/cfg/raviz/"},
        {"/x/cfg/", "/home/u", "/x/cfg/raviz/"},
        {"cfg", "/home/u", "/home/u/.config/raviz/"}, // relative: ignored
        {"", "/home/u", "/home/u/.config/raviz/"},
        {nullptr, "/home/u/", "/home/u/.config/raviz/"},
        {"/x/cfg", nullptr, "/x/cfg/raviz/"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigDirFrom(c.Xdg, c.Home), c.Expected)
            << (c.Xdg ? c.Xdg : "(unset)") << " / " << (c.Home ? c.Home : "(unset)");
}

TEST(ConfigDirFrom, UserConfigDirReadsTheEnvironment)
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::optional<std::string> oldXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    const std::optional<std::string> oldHome =
        home ? std::optional<std::string>(home) : std::nullopt;

    setenv("XDG_CONFIG_HOME", "/tmp/cfg-a", 1);
    EXPECT_EQ(UserConfigDir(), "/tmp/cfg-a/raviz/");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/tmp/home-b", 1);
    EXPECT_EQ(UserConfigDir(), "/tmp/home-b/.config/raviz/");
    unsetenv("HOME"); // the user database still knows a home
    const passwd* pw = getpwuid(getuid());
    if (pw && pw->pw_dir && *pw->pw_dir) {
        EXPECT_EQ(UserConfigDir(), ConfigDirFrom(nullptr, pw->pw_dir));
    }

    oldXdg ? setenv("XDG_CONFIG_HOME", oldXdg->c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    oldHome ? setenv("HOME", oldHome->c_str(), 1) : unsetenv("HOME");
}

TEST_F(FileLocationsTest, PortableCopyKeepsEverythingBesideTheExecutable)
{
    WriteShipped(ExeDir);
    WriteShipped(ShareDir); // not looked at in a portable copy
    fs::create_directories(ConfigDir);
    Write(ConfigDir + "Units.txt", "[own]\n"); // not looked at in a portable copy
    const TFileLocations loc = Portable();
    EXPECT_TRUE(loc.IsPortableCopy());
    EXPECT_EQ(loc.SettingsFilePath(), ExeDir + "Raviz.ini");
    EXPECT_EQ(loc.UnitsFilePath(), ExeDir + "Units.txt");
    EXPECT_EQ(loc.InfoFilePath(), ExeDir + "Info.rtf");
    EXPECT_EQ(loc.DataDir(), ExeDir);

    fs::rename(ExeDir + "Units.txt", ExeDir + "UNITS.TXT"); // copied from another system
    EXPECT_EQ(loc.UnitsFilePath(), ExeDir + "UNITS.TXT");
}

// A portable copy in a folder that takes no new file keeps its settings in the user's folder
// and still reads its units beside the program; the write test leaves nothing behind. A
// path through a plain file blocks even root; a folder without write permission blocks the
// others.
TEST_F(FileLocationsTest, PortableSettingsGoToTheConfigFolderWhenTheFolderCannotBeWritten)
{
    const auto portable = [](auto&) { return true; };
    Write(Root + "/plain", "");
    std::vector<std::string> blockedDirs = {Root + "/plain/bin/"};
    if (geteuid() != 0) {
        fs::create_directories(Root + "/ro");
        fs::permissions(Root + "/ro", fs::perms(0555));
        blockedDirs.push_back(Root + "/ro/");
    }
    for (const std::string& dir : blockedDirs) {
        const TFileLocations blocked(dir, ConfigDir, portable);
        EXPECT_EQ(blocked.SettingsFilePath(), ConfigDir + "Raviz.ini") << dir;
        EXPECT_EQ(blocked.UnitsFilePath(), dir + "Units.txt") << dir;
        ASSERT_TRUE(blocked.EnsureSettingsDir());
        EXPECT_TRUE(ProfileWriteStrings("Settings", {{"XPos", "120"}}, blocked.SettingsFilePath()));
        EXPECT_EQ(ProfileFindInt("Settings", "XPos", ConfigDir + "Raviz.ini"), 120);
    }
    if (geteuid() != 0)
        fs::permissions(Root + "/ro", fs::perms(0755));

    const std::set<std::string> before = FilesBelow(Root + "/usr");
    EXPECT_EQ(Portable().SettingsFilePath(), ExeDir + "Raviz.ini");
    EXPECT_EQ(FilesBelow(Root + "/usr"), before);
}

TEST_F(FileLocationsTest, InstalledCopyReadsTheShareFolderAndKeepsSettingsInTheConfigFolder)
{
    WriteShipped(ShareDir);
    const TFileLocations loc(ExeDir, ConfigDir); // the real rule
    EXPECT_FALSE(loc.IsPortableCopy());
    EXPECT_EQ(loc.DataDir(), ShareDir);
    EXPECT_EQ(loc.SettingsFilePath(), ConfigDir + "Raviz.ini");
    EXPECT_EQ(loc.UnitsFilePath(), ShareDir + "Units.txt"); // no folder yet: the shipped one
    EXPECT_EQ(loc.InfoFilePath(), ShareDir + "Info.rtf");
    EXPECT_FALSE(fs::exists(ConfigDir)) << "asking for paths must not create anything";

    fs::create_directories(ConfigDir);
    EXPECT_EQ(loc.UnitsFilePath(), ShareDir + "Units.txt"); // folder without units
    Write(ConfigDir + "units.txt", "[own]\n");
    EXPECT_EQ(loc.UnitsFilePath(), ConfigDir + "units.txt");

    Write(ConfigDir + "Info.rtf", "{\\rtf1 own}"); // the manual belongs to the program
    EXPECT_EQ(loc.InfoFilePath(), ShareDir + "Info.rtf");
}

// Root, or the owner of a prefix in the home folder, may write into bin/ and share/: the copy
// is installed all the same and its settings go to the user's folder.
TEST_F(FileLocationsTest, InstalledCopyWritesNothingUnderAWritablePrefix)
{
    WriteShipped(ShareDir);
    const std::set<std::string> before = FilesBelow(Root + "/usr");
    ASSERT_EQ(access(ExeDir.c_str(), W_OK), 0);
    const TFileLocations loc(ExeDir, ConfigDir);
    ASSERT_TRUE(loc.EnsureSettingsDir());
    EXPECT_TRUE(ProfileWriteStrings("Settings", {{"XPos", "120"}}, loc.SettingsFilePath()));
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", ConfigDir + "Raviz.ini"), 120);
    EXPECT_EQ(FilesBelow(Root + "/usr"), before);
}

TEST_F(FileLocationsTest, EnsureSettingsDirCreatesTheMissingLevelsPrivately)
{
    const TFileLocations loc = Installed();
    ASSERT_FALSE(fs::exists(Home + "/.config"));
    EXPECT_TRUE(loc.EnsureSettingsDir());
    EXPECT_TRUE(fs::is_directory(ConfigDir));
    for (const std::string& dir : {Home + "/.config", ConfigDir})
        EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms(0700)) << dir;
    EXPECT_TRUE(loc.EnsureSettingsDir()); // there already
    EXPECT_TRUE(ProfileWriteStrings("Settings", {{"XPos", "120"}}, loc.SettingsFilePath()));
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", ConfigDir + "Raviz.ini"), 120);

    Write(Root + "/file", "");
    const TFileLocations blocked(ExeDir, Root + "/file/raviz", [](auto&) { return false; });
    EXPECT_FALSE(blocked.EnsureSettingsDir());

    EXPECT_TRUE(Portable().EnsureSettingsDir());
    const TFileLocations homeless(ExeDir, "", [](auto&) { return false; });
    EXPECT_EQ(homeless.SettingsFilePath(), ExeDir + "Raviz.ini"); // nowhere better to try
}

TEST_F(FileLocationsTest, DecidesOnceFromTheExecutablesDirectory)
{
    int calls = 0;
    std::string asked;
    const TFileLocations loc(ExeDir, ConfigDir, [&](const std::string& dir) {
        ++calls;
        asked = dir;
        return false;
    });
    (void)loc.SettingsFilePath();
    (void)loc.UnitsFilePath();
    (void)loc.EnsureSettingsDir();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(asked, ExeDir);
}

TEST(ProgramFileLocations, TheBuildTreeIsAPortableCopy)
{
    const TFileLocations& loc = ProgramFileLocations();
    EXPECT_TRUE(loc.IsPortableCopy());
    EXPECT_EQ(loc.SettingsFilePath(), ExeDir() + "Raviz.ini");
    EXPECT_EQ(loc.InfoFilePath(), FindFileNoCase(ExeDir(), "Info.rtf"));
    EXPECT_EQ(UnitsFilePath(), FindFileNoCase(ExeDir(), "Units.txt"));
    EXPECT_TRUE(loc.EnsureSettingsDir());
}
