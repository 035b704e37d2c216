// Reading a whole file into memory, and the one table of German messages for a file that
// cannot be read. The units file, the manual and the settings file all come through here, so
// a folder, a pipe or a missing file is refused and named the same way for each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

enum class TFileProblem {
    fpNone,
    fpNotFound,     // no such file, or a part of the path is missing or no folder
    fpAccessDenied, // the file or a folder on the way may not be read
    fpIsDirectory,  // a folder stands there
    fpNotRegular,   // a pipe, a device, a socket: opening or reading it could block or never end
    fpNameTooLong,  // the path or one of its names is longer than the system allows
    fpOpenFailed,   // any other reason the file cannot be opened (SystemError holds it)
    fpReadFailed,   // opened, but reading broke off (SystemError holds why)
    fpTooLarge,     // larger than the reader takes: left unread
    fpLinkRefused,  // a symbolic link that another user could have planted (POSIX)
    fpOtherOwner,   // another user's file, not this program's to replace (POSIX)
};

struct TFileContents {
    // Everything read; after fpReadFailed the bytes before the failure, otherwise empty
    // whenever Problem is set.
    std::string Bytes;
    TFileProblem Problem = TFileProblem::fpNone;
    int SystemError = 0; // errno of the failed call, for fpOpenFailed and fpReadFailed

    bool Ok() const { return Problem == TFileProblem::fpNone; }
};

// What a reader asks beyond a regular file that can be read.
struct TReadRules {
    // Reading ends with the piece that holds this byte, so that what follows an end-of-text
    // mark need not be read.
    std::optional<char> StopAfter;
    // A larger file is not read at all (fpTooLarge): its size is asked of what was opened.
    size_t MaxBytes = SIZE_MAX;
    // POSIX: a symbolic link in place of the file is followed only as TTrustedPlace does.
    bool TrustedLinksOnly = false;
};

// Reads the regular file at Path (UTF-8) whole.
TFileContents ReadWholeFile(const std::string& Path, const TReadRules& Rules);
inline TFileContents ReadWholeFile(const std::string& Path,
                                   std::optional<char> StopAfter = std::nullopt)
{
    return ReadWholeFile(Path, TReadRules{StopAfter});
}

#ifndef _WIN32
// Reads the regular file Name in the open folder DirFd whole, never through a link in its place
// (fpLinkRefused); Info gets the status of what was opened (set whenever it was opened), so
// that its owner and mode are those of the bytes read.
TFileContents ReadWholeFileAt(int DirFd, const std::string& Name, const TReadRules& Rules,
                              struct stat* Info = nullptr);
#endif

// The problem an errno of a failed open means (fpOpenFailed for one without its own).
TFileProblem FileProblemOfError(int error);

// The German reason for a problem, as the user reads it ("Datei nicht gefunden", ...), without
// a final full stop. Empty for fpNone.
std::string FileProblemMessage(TFileProblem Problem, int SystemError = 0);
