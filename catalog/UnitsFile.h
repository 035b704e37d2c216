// Reading the units file's bytes from disk; a file that cannot be opened is reported with the
// platform's German file messages.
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

// Reads the file at Path (UTF-8). Throws EInOutError with FileProblemMessage when it cannot
// be opened: "Datei nicht gefunden", "Zugriff verweigert", "Das ist ein Ordner, keine Datei", ...
// Stops at the first Ctrl-Z, since nothing after it belongs to the text.
TUnitsFileBytes ReadUnitsFile(const std::string& Path);
