// The settings file layer: reading and writing keys of an INI file ("[Section]", "Key=Value").
//
// Rules of the INI form as this program reads and writes it:
//  - Section and key names are compared without regard to ASCII case; blanks (spaces, tabs)
//    around names, around "=" and at the ends of a value are ignored.
//  - A line whose first non-blank character is ';' or '#' is a comment. Lines that are neither
//    a section header, a key line nor a comment are kept but ignored, as are key lines before
//    the first section header.
//  - When a section or a key occurs more than once, only the first occurrence counts, for
//    reading and for writing.
//  - LF and CRLF line ends and a UTF-8 byte order mark are accepted; a write keeps them.
//  - A file is read whole, through the platform's one file reader: what is no regular file (a
//    pipe, a device, a folder) or cannot be read holds no keys.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The value of key in section as a decimal integer with an optional sign ("-120", "+7").
// A missing file, section or key, a value that is not such an integer ("12px", "0x10", "1.5",
// ""), and a value outside the range of int give defaultValue: a clamped or wrapped number
// would put the window somewhere nobody asked for.
int ProfileReadInt(const std::string& section, const std::string& key, int defaultValue,
                   const std::string& path);

// The same integer, or nothing where ProfileReadInt would give its default: for a
// caller that must tell a stored value from a missing one.
std::optional<int> ProfileFindInt(const std::string& section, const std::string& key,
                                  const std::string& path);

// The value of key in section, blanks at both ends removed; defaultValue when the file, the
// section or the key is missing. A key with an empty value gives the empty text.
std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& path);

// Sets key in section to value. A key that exists is replaced in its line; a missing key is
// added after the last line of its section; a missing section is added at the end, a missing
// file is created. Everything else in the file stays as it was, byte for byte.
//
// The new file is written to a temporary file in the same directory, flushed to disk and then
// renamed over the old one, so a crash or a full disk leaves either the old or the new file,
// never a damaged one. Temporary files of that naming older than a minute, left behind by a
// write that was killed before its rename, are removed first. Returns false, with the old file
// untouched, when the file cannot be read or written (a read-only file is left as it is), or when a
// name or the value would break the file's form (an empty name, a line break anywhere, a key that
// starts with '[', ';' or '#' or holds "=", a section name that holds "]"). Blanks at the ends of
// the names are dropped; value is written as given.
bool ProfileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path);

// A key and its value, for a write of several keys at once.
using TProfileEntry = std::pair<std::string, std::string>;

// Sets every key of entries in section, in their order, as ProfileWriteString would one
// after the other, but in one replacement of the file: another program that writes the same
// file at the same moment leaves either all of these keys or all of its own, never a mixture.
// Returns false, with the file untouched, when any name or value would be refused, when
// entries is empty, or when the file cannot be read or written.
bool ProfileWriteStrings(const std::string& section, const std::vector<TProfileEntry>& entries,
                         const std::string& path);
