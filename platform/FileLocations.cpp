// The portable/installed decision by layout, the write test of a portable copy's folder, and
// the paths of the settings, units and info files.
#include "platform/FileLocations.h"

#include "platform/ExeDir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Derives the program's file paths from two folders, the executable's and the user's configuration
// folder. The layout is judged once, when a TFileLocations is built, and fixes the data folder.
// The settings folder is settled at the first request, since that can need a trial write, and is
// then kept. Folder texts end with a separator so that a file name can simply be appended. The
// path queries may name files that do not exist; EnsureSettingsDir is what creates a missing
// settings folder.
const char* const SettingsName = "Raviz.ini";
const char* const UnitsName = "Units.txt";
const char* const InfoName = "Info.rtf";
const char* const ProgramFolder = "raviz";

bool EndsWithSeparator(const std::string& s)
{
    return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

std::string WithSeparator(std::string dir)
{
    // An empty dir would become the bare separator, the root folder, so callers with a possibly
    // empty text test for that first.
    if (!EndsWithSeparator(dir))
        dir += static_cast<char>(fs::path::preferred_separator);
    return dir;
}

// Whether a new file can be made in dir, found by making one and removing it again: only the
// attempt answers for permissions, Windows' access lists and read-only media alike.
bool CanCreateFileIn(const std::string& dir)
{
#ifdef _WIN32
    wchar_t name[MAX_PATH];
    const fs::path folder = Utf8Path(dir.empty() ? "." : dir);
    if (GetTempFileNameW(folder.c_str(), L"rvz", 0, name) == 0)
        return false;
    DeleteFileW(name);
    return true;
#else
    std::string name = (dir.empty() ? "./" : dir) + ".raviz-write-test-XXXXXX";
    // mkstemp overwrites the six X characters in name itself, so the unlink below removes the file
    // that was really made.
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return false;
    close(fd);
    unlink(name.c_str());
    return true;
#endif
}

// The one rule for the folder of "Raviz.ini".
std::string SettingsDirFor(bool portable, const std::string& exeDir, const std::string& configDir)
{
    if (configDir.empty())
        return exeDir; // nowhere better to try
    // The portable test comes first so that an installed copy never attempts a write beside its
    // executable.
    if (!portable || !CanCreateFileIn(exeDir))
        return configDir;
    return exeDir;
}

#ifndef _WIN32
std::string HomeFromUserDatabase()
{
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}
#endif

} // namespace

bool IsPortableLayout(const std::string& exeDir)
{
    std::error_code ec;
    if (fs::exists(Utf8Path(FindFileNoCase(exeDir, UnitsName)), ec))
        return true;
    // With no units file beside the executable, only an existing shared data folder makes the copy
    // an installed one; a lookup error counts as portable.
    return !fs::is_directory(Utf8Path(InstalledDataDir(exeDir)), ec);
}

std::string InstalledDataDir(const std::string& exeDir)
{
    // "/usr/bin/" gives "/usr/bin/../share/raviz/", which normalises by text alone to
    // "/usr/share/raviz/".
    const auto dir = (Utf8Path(exeDir.empty() ? "." : exeDir) / ".." / "share" / ProgramFolder / "")
                         .lexically_normal()
                         .u8string();
    return WithSeparator(std::string(dir.begin(), dir.end()));
}

std::string ConfigDirFrom(const char* xdgConfigHome, const char* home)
{
    std::string base;
    // An empty or relative value is passed over in favour of home: "/home/u" then gives
    // "/home/u/.config/raviz/".
    if (xdgConfigHome && Utf8Path(xdgConfigHome).is_absolute())
        base = xdgConfigHome;
    else if (home && *home)
        base = WithSeparator(home) + ".config";
    else
        return {};
    return WithSeparator(WithSeparator(base) + ProgramFolder);
}

std::string UserConfigDir()
{
#ifdef _WIN32
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !*appData)
        return {};
    return WithSeparator(WithSeparator(Utf8FromWide(appData)) + ProgramFolder);
#else
    const char* home = std::getenv("HOME");
    const std::string homeDir = home && *home ? home : HomeFromUserDatabase();
    return ConfigDirFrom(std::getenv("XDG_CONFIG_HOME"), homeDir.c_str());
#endif
}

// Members initialise in declaration order, so ExeDirectory must be declared before Portable, and
// both before DataDirectory. The rule reads the member because the parameter has already been
// moved from.
TFileLocations::TFileLocations(std::string exeDir, std::string configDir,
                               const TLayoutRule& isPortable)
    : ExeDirectory(std::move(exeDir)), ConfigDirectory(std::move(configDir)),
      Portable(isPortable(ExeDirectory)),
      DataDirectory(Portable ? ExeDirectory : InstalledDataDir(ExeDirectory))
{
    // Empty has to stay empty, as it means that there is no configuration folder.
    if (!ConfigDirectory.empty())
        ConfigDirectory = WithSeparator(ConfigDirectory);
}

std::string TFileLocations::SettingsFilePath() const
{
    if (!SettingsDirectory)
        SettingsDirectory = SettingsDirFor(Portable, ExeDirectory, ConfigDirectory);
    return *SettingsDirectory + SettingsName;
}

std::string TFileLocations::UnitsFilePath() const
{
    // An installed copy prefers the user's own units file to the shared one.
    if (!Portable && !ConfigDirectory.empty()) {
        const std::string own = FindFileNoCase(ConfigDirectory, UnitsName);
        std::error_code ec;
        if (fs::exists(Utf8Path(own), ec))
            return own;
    }
    return FindFileNoCase(DataDirectory, UnitsName);
}

std::string TFileLocations::InfoFilePath() const
{
    return FindFileNoCase(DataDirectory, InfoName);
}

bool TFileLocations::EnsureSettingsDir() const
{
    std::string dir = SettingsFilePath();
    // Cutting the file name's length off the path leaves the folder, whichever one was chosen.
    dir.resize(dir.size() - std::char_traits<char>::length(SettingsName));
    fs::path target = Utf8Path(dir.empty() ? "." : dir);
    if (!target.has_filename() && target.has_relative_path())
        target = target.parent_path(); // "a/b/" names the same folder as "a/b"
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return true;
#ifdef _WIN32
    fs::create_directories(target, ec);
#else
    // Each missing level is made 0700 itself: create_directories would leave a new
    // ~/.config readable by everyone under the usual umask.
    std::vector<fs::path> missing;
    // Collects missing folders from the deepest upwards; the loop ends at an existing folder, an
    // empty relative path or a root that is its own parent.
    for (fs::path p = target; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    // Parents are made first. EEXIST is tolerated because another process may have made the folder
    // meanwhile; the final test decides whether it really is one.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return false;
#endif
    return fs::is_directory(target, ec);
}

const TFileLocations& ProgramFileLocations()
{
    // Built at the first call, so later changes to the environment have no effect.
    static const TFileLocations locations(ExeDir(), UserConfigDir());
    return locations;
}

std::string UnitsFilePath()
{
    return ProgramFileLocations().UnitsFilePath();
}
