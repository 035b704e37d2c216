// Reading a whole file into memory, and the one table of German messages for a file that
// cannot be read. The units file, the manual and the settings file all come through here, so
// a folder, a pipe or a missing file is refused and named the same way for each of them.
#pragma once

#include <optional>
#include <string>

enum class TFileProblem {
    fpNone,
    fpNotFound,     // no such file, or a part of the path is missing or no folder
    fpAccessDenied, // the file or a folder on the way may not be read
    fpIsDirectory,  // a folder stands there
    fpNotRegular,   // a pipe, a device, a socket: opening or reading it could block or never end
    fpNameTooLong,  // the path or one of its names is longer than the system allows
    fpOpenFailed,   // any other reason the file cannot be opened (SystemError holds it)
    fpReadFailed,   // opened, but reading broke off (SystemError holds why)
};

struct TFileContents {
    // Everything read; after fpReadFailed the bytes before the failure, otherwise empty
    // whenever Problem is set.
    std::string Bytes;
    TFileProblem Problem = TFileProblem::fpNone;
    int SystemError = 0; // errno of the failed call, for fpOpenFailed and fpReadFailed

    bool Ok() const { return Problem == TFileProblem::fpNone; }
};

// Reads the regular file at Path (UTF-8) whole. With StopAfter, reading ends with the piece
// that holds that byte, so that what follows an end-of-text mark need not be read.
TFileContents ReadWholeFile(const std::string& Path, std::optional<char> StopAfter = std::nullopt);

// The German reason for a problem, as the user reads it ("Datei nicht gefunden", ...), without
// a final full stop. Empty for fpNone.
std::string FileProblemMessage(TFileProblem Problem, int SystemError = 0);
