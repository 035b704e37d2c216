// Reading the units file's bytes from disk, with the German messages for a file that
// cannot be opened.
#pragma once

#include <string>

// Where the program looks for its units: "Units.txt" beside the executable, or a file of
// that name in any case there (UNITS.TXT copied from another system); in an installed copy
// the user's own "Units.txt" in the configuration folder comes first (UnitsFilePath()).
std::string DefaultUnitsPath();

struct TUnitsFileBytes {
    std::string Bytes;       // as read, up to and including a Ctrl-Z if one was met
    bool ReadFailed = false; // reading broke off at an error after Bytes
};

// Reads the file at Path (UTF-8). Throws EInOutError when it cannot be opened:
// "Datei nicht gefunden", "Zugriff verweigert", "Datei ist ein Verzeichnis", ...
// Stops at the first Ctrl-Z, since nothing after it belongs to the text.
TUnitsFileBytes ReadUnitsFile(const std::string& Path);
