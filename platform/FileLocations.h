// Where the program's three files live: beside the executable in a portable copy; in an
// installed copy the shipped data in <prefix>/share/raviz/ and the settings (and a units file
// of the user's own) in the user's configuration folder, which also takes the settings of a
// portable copy whose folder cannot be written.
#pragma once

#include <functional>
#include <optional>
#include <string>

// Whether the executable in exeDir (with a trailing separator) is a portable copy, decided by
// the layout alone: a "Units.txt" beside it (in any case) makes it portable, and so does the
// lack of an installed data folder; an executable whose data lives in ../share/raviz/ is an
// installed copy. Write permission plays no part: root may write into /usr/bin, and an
// installed copy must still keep its settings out of the system's folders.
bool IsPortableLayout(const std::string& exeDir);

// The installed data folder of the executable in exeDir: exeDir/../share/raviz/, normalised,
// with a trailing separator.
std::string InstalledDataDir(const std::string& exeDir);

// The program's folder inside the configuration base folder, with a trailing separator:
// $XDG_CONFIG_HOME/raviz/ when that is an absolute path, else <home>/.config/raviz/. Empty
// when neither is known. The XDG rule ignores relative values, so a stray "XDG_CONFIG_HOME=."
// cannot scatter settings into the working directory.
std::string ConfigDirFrom(const char* xdgConfigHome, const char* home);

// The user's configuration folder for this program, with a trailing separator, in UTF-8:
// ConfigDirFrom with the environment (the home from the user database when $HOME is unset);
// on Windows %APPDATA%\raviz\. Empty when none can be found.
std::string UserConfigDir();

// The decision and the paths for one executable directory and one configuration folder.
class TFileLocations {
public:
    // Whether the executable's directory makes a portable copy.
    using TLayoutRule = std::function<bool(const std::string& exeDir)>;

    // The decision is taken here, once, so reading and writing the settings agree within a
    // run.
    TFileLocations(std::string exeDir, std::string configDir,
                   const TLayoutRule& isPortable = IsPortableLayout);

    bool IsPortableCopy() const { return Portable; }
    const std::string& ProgramDir() const { return ExeDirectory; }
    const std::string& ConfigDir() const { return ConfigDirectory; }
    // Where the shipped "Units.txt" and "Info.rtf" are: the executable's directory in a
    // portable copy, InstalledDataDir() in an installed one.
    const std::string& DataDir() const { return DataDirectory; }

    // Portable: "Raviz.ini" beside the executable, or in the configuration folder when no
    // file can be made beside it (no write permission, a read-only medium). Installed: in the
    // configuration folder. Beside the executable when there is no configuration folder.
    // Decided on first use, once: the write test runs only for a program that keeps settings.
    std::string SettingsFilePath() const;

    // Portable: "Units.txt" beside the executable, in any case. Installed: the user's own
    // "Units.txt" in the configuration folder when there is one, else the shipped one.
    std::string UnitsFilePath() const;

    // Always the shipped one in DataDir(), in any case: the manual belongs to the program.
    std::string InfoFilePath() const;

    // Creates the folder of SettingsFilePath() when it is missing (new folders 0700, as the
    // XDG rules ask). True when the folder exists afterwards.
    bool EnsureSettingsDir() const;

private:
    std::string ExeDirectory;
    std::string ConfigDirectory;
    bool Portable;
    std::string DataDirectory;
    mutable std::optional<std::string> SettingsDirectory;
};

// The locations of the running program: ExeDir() and UserConfigDir(), decided on first use.
const TFileLocations& ProgramFileLocations();

// The units file of the running program: ProgramFileLocations().UnitsFilePath().
std::string UnitsFilePath();
