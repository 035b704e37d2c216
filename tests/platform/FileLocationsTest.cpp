// Portable and installed copies: where the settings, units and info files are looked for,
// the writability probe behind the decision, and the user's configuration folder.
#include "platform/FileLocations.h"
#include "platform/ExeDir.h"
#include "platform/Profile.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A program folder with the shipped files and a home without a configuration folder yet.
class FileLocationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "raviz-locations-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        Root = templ;
        fs::permissions(Root, fs::perms(0755)); // the unprivileged child must get in
        ExeDir = Root + "/lib/raviz/";
        Home = Root + "/home";
        ConfigDir = Home + "/.config/raviz/";
        fs::create_directories(ExeDir);
        fs::create_directories(Home);
        fs::permissions(Home, fs::perms(0777));
        Write(ExeDir + "Units.txt", "[shipped]\n");
        Write(ExeDir + "Info.rtf", "{\\rtf1 shipped}");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(ExeDir, fs::perms(0755), ec);
        fs::remove_all(Root, ec);
    }

    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path) << text;
    }

    TFileLocations Portable() const
    {
        return TFileLocations(ExeDir, ConfigDir, [](auto&) { return true; });
    }
    TFileLocations Installed() const
    {
        return TFileLocations(ExeDir, ConfigDir, [](auto&) { return false; });
    }

    std::string Root, ExeDir, Home, ConfigDir;
};

} // namespace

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
    fs::create_directories(ConfigDir);
    Write(ConfigDir + "Units.txt", "[own]\n"); // not looked at in a portable copy
    const TFileLocations loc = Portable();
    EXPECT_TRUE(loc.IsPortableCopy());
    EXPECT_EQ(loc.SettingsFilePath(), ExeDir + "Raviz.ini");
    EXPECT_EQ(loc.UnitsFilePath(), ExeDir + "Units.txt");
    EXPECT_EQ(loc.InfoFilePath(), ExeDir + "Info.rtf");

    fs::rename(ExeDir + "Units.txt", ExeDir + "UNITS.TXT"); // copied from another system
    EXPECT_EQ(loc.UnitsFilePath(), ExeDir + "UNITS.TXT");
}

TEST_F(FileLocationsTest, InstalledCopyKeepsSettingsAndOwnUnitsInTheConfigFolder)
{
    const TFileLocations loc = Installed();
    EXPECT_FALSE(loc.IsPortableCopy());
    EXPECT_EQ(loc.SettingsFilePath(), ConfigDir + "Raviz.ini");
    EXPECT_EQ(loc.UnitsFilePath(), ExeDir + "Units.txt"); // no folder yet: the shipped one
    EXPECT_FALSE(fs::exists(ConfigDir)) << "asking for paths must not create anything";

    fs::create_directories(ConfigDir);
    EXPECT_EQ(loc.UnitsFilePath(), ExeDir + "Units.txt"); // folder without units
    Write(ConfigDir + "units.txt", "[own]\n");
    EXPECT_EQ(loc.UnitsFilePath(), ConfigDir + "units.txt");

    Write(ConfigDir + "Info.rtf", "{\\rtf1 own}"); // the manual belongs to the program
    EXPECT_EQ(loc.InfoFilePath(), ExeDir + "Info.rtf");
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
    EXPECT_TRUE(ProfileWriteString("Settings", "XPos", "120", loc.SettingsFilePath()));
    EXPECT_EQ(ProfileReadInt("Settings", "XPos", 0, ConfigDir + "Raviz.ini"), 120);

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

TEST_F(FileLocationsTest, ProbeFindsWritableFoldersAndLeavesNothingBehind)
{
    EXPECT_TRUE(IsDirWritable(ExeDir));
    EXPECT_TRUE(IsDirWritable(Root + "/lib/raviz")); // without the separator
    EXPECT_TRUE(fs::is_empty(Home));
    EXPECT_TRUE(IsDirWritable(Home));
    EXPECT_TRUE(fs::is_empty(Home));
    EXPECT_FALSE(IsDirWritable(Root + "/missing/"));
    EXPECT_FALSE(IsDirWritable(ExeDir + "Units.txt")); // a file is no folder
}

TEST_F(FileLocationsTest, ReadOnlyProgramFolderMakesAnInstalledCopy)
{
    fs::permissions(ExeDir, fs::perms(0555));
    const std::string failure = AsUnprivilegedUser([&]() -> std::string {
        if (geteuid() == 0)
            return "still root";
        if (IsDirWritable(ExeDir))
            return "read-only folder probed writable";
        if (!IsDirWritable(Home))
            return "writable folder probed read-only";
        const TFileLocations loc(ExeDir, ConfigDir); // the real probe
        if (loc.IsPortableCopy())
            return "read-only folder taken for a portable copy";
        if (!loc.EnsureSettingsDir())
            return "configuration folder not created";
        if (!ProfileWriteString("Settings", "StayOnTop", "True", loc.SettingsFilePath()))
            return "settings not written to " + loc.SettingsFilePath();
        if (ProfileReadString("Settings", "StayOnTop", "False", loc.SettingsFilePath()) != "True")
            return "settings not read back";
        if (loc.UnitsFilePath() != ExeDir + "Units.txt")
            return "shipped units not found: " + loc.UnitsFilePath();
        return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(fs::exists(ExeDir + "Raviz.ini"));
    EXPECT_TRUE(fs::exists(ConfigDir + "Raviz.ini"));
}

TEST(ProgramFileLocations, TheBuildTreeIsAPortableCopy)
{
    EXPECT_TRUE(IsPortableCopy());
    EXPECT_EQ(SettingsFilePath(), ExeDir() + "Raviz.ini");
    EXPECT_EQ(InfoFilePath(), FindFileNoCase(ExeDir(), "Info.rtf"));
    EXPECT_EQ(UnitsFilePath(), FindFileNoCase(ExeDir(), "Units.txt"));
    EXPECT_TRUE(EnsureSettingsDir());
}
