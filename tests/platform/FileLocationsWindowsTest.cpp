// The Windows branches of the file locations: the configuration folder from %APPDATA% in
// UTF-8, the layout rule through the wide API, the missing levels of the settings folder, the
// write test that sends a portable copy's settings to %APPDATA%, and the build tree as a
// portable copy.
#include "platform/ExeDir.h"
#include "platform/FileLocations.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <windows.h>

namespace fs = std::filesystem;

namespace {

std::string Utf8(const fs::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

TEST(WindowsFileLocations, ConfigFolderIsInAppData)
{
    const wchar_t* old = _wgetenv(L"APPDATA");
    const std::optional<std::wstring> saved = old ? std::optional<std::wstring>(old) : std::nullopt;
    ASSERT_EQ(_wputenv_s(L"APPDATA", L"C:\\Users\\J\u00fcrgen \u03a9\\AppData\\Roaming"), 0);
    EXPECT_EQ(UserConfigDir(), "C:\\Users\\Jürgen Ω\\AppData\\Roaming\\raviz\\");
    ASSERT_EQ(_wputenv_s(L"APPDATA", L""), 0);
    EXPECT_EQ(UserConfigDir(), "");
    _wputenv_s(L"APPDATA", saved ? saved->c_str() : L"");
}

TEST(WindowsFileLocations, LayoutAndSettingsFolderBeyondAscii)
{
    const fs::path root =
        fs::temp_directory_path() /
        (u8"raviz-locations-ü-" + fs::path(std::to_string(GetCurrentProcessId())).u8string());
    fs::remove_all(root);
    fs::create_directories(root / "prog");
    const std::string exeDir = Utf8(root / "prog") + "\\";
    // The data folder beside the program's makes an installed copy, a Units.txt beside the
    // program a portable one.
    fs::create_directories(root / "share" / "raviz");
    EXPECT_FALSE(IsPortableLayout(exeDir));
    std::ofstream(root / "prog" / "UNITS.TXT") << "";
    EXPECT_TRUE(IsPortableLayout(exeDir));
    fs::remove(root / "prog" / "UNITS.TXT");

    const std::string configDir = Utf8(root / "AppData" / "Roaming" / "raviz") + "\\";
    const TFileLocations installed(exeDir, configDir, [](auto&) { return false; });
    EXPECT_EQ(installed.SettingsFilePath(), configDir + "Raviz.ini");
    EXPECT_TRUE(installed.EnsureSettingsDir());
    EXPECT_TRUE(fs::is_directory(root / "AppData" / "Roaming" / "raviz"));
    EXPECT_TRUE(ProfileWriteStrings("Settings", {{"XPos", "120"}}, installed.SettingsFilePath()));
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", configDir + "Raviz.ini"), 120);
    EXPECT_TRUE(fs::exists(root / "AppData" / "Roaming" / "raviz" / "Raviz.ini"));
    fs::remove_all(root);
}

// A portable copy whose folder takes no new file (here a path through a plain file; in the
// field an unpacked zip below Program Files) keeps its settings in %APPDATA%\raviz\ and still
// reads its units beside the program; a writable one keeps them beside it and the write test
// leaves nothing behind.
TEST(WindowsFileLocations, PortableSettingsGoToAppDataWhenTheFolderCannotBeWritten)
{
    const fs::path root =
        fs::temp_directory_path() /
        (u8"raviz-unwritable-\u00fc-" + fs::path(std::to_string(GetCurrentProcessId())).u8string());
    fs::remove_all(root);
    fs::create_directories(root / "prog");
    std::ofstream(root / "plain") << "";
    const std::string configDir = Utf8(root / "AppData" / "Roaming" / "raviz") + "\\";
    const auto portable = [](auto&) { return true; };

    const std::string blockedDir = Utf8(root / "plain" / "prog") + "\\";
    const TFileLocations blocked(blockedDir, configDir, portable);
    EXPECT_EQ(blocked.SettingsFilePath(), configDir + "Raviz.ini");
    EXPECT_EQ(blocked.UnitsFilePath(), blockedDir + "Units.txt");
    EXPECT_TRUE(blocked.EnsureSettingsDir());
    EXPECT_TRUE(ProfileWriteStrings("Settings", {{"XPos", "120"}}, blocked.SettingsFilePath()));
    EXPECT_EQ(ProfileFindInt("Settings", "XPos", configDir + "Raviz.ini"), 120);

    const std::string exeDir = Utf8(root / "prog") + "\\";
    const TFileLocations writable(exeDir, configDir, portable);
    EXPECT_EQ(writable.SettingsFilePath(), exeDir + "Raviz.ini");
    EXPECT_TRUE(fs::is_empty(root / "prog"));
    fs::remove_all(root);
}

TEST(WindowsFileLocations, TheBuildTreeIsAPortableCopy)
{
    EXPECT_TRUE(ProgramFileLocations().IsPortableCopy());
    EXPECT_EQ(ProgramFileLocations().SettingsFilePath(), ExeDir() + "Raviz.ini");
    EXPECT_EQ(UnitsFilePath(), FindFileNoCase(ExeDir(), "Units.txt"));
}

} // namespace
