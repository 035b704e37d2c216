// Where the program's three files live: beside the executable in a portable copy, the
// settings (and a units file of the user's own) in the user's configuration folder when the
// program is installed where the user cannot write.
#pragma once

#include <functional>
#include <string>

// Whether the user may create files in dir (with or without a trailing separator; empty is
// the working directory). Found by creating and removing a probe file, since that is exactly
// what writing the settings needs (a new file in the folder, renamed into place); mode bits
// alone say nothing about ACLs, read-only shares or Windows folder rights.
bool IsDirWritable(const std::string& dir);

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
    using TWritableProbe = std::function<bool(const std::string& dir)>;

    // The copy is portable when probe says the executable's directory is writable; the
    // decision is taken here, once, so reading and writing the settings agree within a run.
    TFileLocations(std::string exeDir, std::string configDir,
                   const TWritableProbe& probe = IsDirWritable);

    bool IsPortableCopy() const { return Portable; }
    const std::string& ProgramDir() const { return ExeDirectory; }
    const std::string& ConfigDir() const { return ConfigDirectory; }

    // Portable: "Raviz.ini" beside the executable. Installed: "Raviz.ini" in the
    // configuration folder (beside the executable when there is no such folder).
    std::string SettingsFilePath() const;

    // Portable: "Units.txt" beside the executable, in any case. Installed: the user's own
    // "Units.txt" in the configuration folder when there is one, else the shipped one.
    std::string UnitsFilePath() const;

    // Always beside the executable, in any case: the manual belongs to the program.
    std::string InfoFilePath() const;

    // Creates the folder of SettingsFilePath() when it is missing (new folders 0700, as the
    // XDG rules ask). True when the folder exists afterwards.
    bool EnsureSettingsDir() const;

private:
    std::string ExeDirectory;
    std::string ConfigDirectory;
    bool Portable;
};

// The locations of the running program: ExeDir() and UserConfigDir(), decided on first use.
const TFileLocations& ProgramFileLocations();

// Shorthands for ProgramFileLocations().
bool IsPortableCopy();
std::string SettingsFilePath();
std::string UnitsFilePath();
std::string InfoFilePath();
bool EnsureSettingsDir();
