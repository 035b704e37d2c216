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
//    pipe, a device, a folder) or cannot be read holds no keys, and neither does a file over
//    1 MiB, which is never rewritten either.
//  - On POSIX a symbolic link in place of the file is followed only when nobody else could
//    have planted it (TTrustedPlace); another user's file is never replaced, even by the
//    superuser. A file left alone for one of these reasons is named with the reason in one
//    German line on standard error, once per run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The value of key in section as a decimal integer with an optional sign ("-120", "+7");
// nothing when the file, the section or the key is missing, or when the value is not such an
// integer ("12px", "0x10", "1.5", "") or lies outside the range of int: a clamped or wrapped
// number would put the window somewhere nobody asked for.
std::optional<int> ProfileFindInt(const std::string& section, const std::string& key,
                                  const std::string& path);

// The value of key in section, blanks at both ends removed; defaultValue when the file, the
// section or the key is missing. A key with an empty value gives the empty text.
std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& path);

// A key and its value, for a write of several keys at once.
using TProfileEntry = std::pair<std::string, std::string>;

// The text of an INI file with every key of entries set in section, in their order. A key
// that exists is replaced in its line (its indent and line end kept); a missing key is added
// after the last line of its section that is not blank; a missing section is added at the
// end, after a blank line. Every other byte stays as it was. Blanks at the ends of the names
// are dropped; a value is written as given.
//
// Nothing when entries is empty or when a name or a value would break the file's form: an
// empty name, a line break anywhere, a key that starts with '[', ';' or '#' or holds "=", a
// section name that holds "]".
std::optional<std::string> ProfileTextWithKeys(std::string_view text, const std::string& section,
                                               const std::vector<TProfileEntry>& entries);

// Sets the keys of entries in section of the file at path, as ProfileTextWithKeys does, in
// one replacement of the file; a missing file is created. The new text goes to the one
// temporary file "<name>.tmp" beside the file (beside the file a trusted symbolic link points
// to), is flushed to disk and renamed over the old one, in the folder held open since the old
// one was judged (its text read through the very descriptor judged): a crash or a full disk
// leaves the old file or the new one whole, and at most that temporary file, which the next
// write takes over.
// Another instance writing at the same moment waits for this write and then sets its keys in
// the result (on Windows it gives up instead), so the file ends with one instance's complete
// set.
//
// Returns false, with the file untouched, when ProfileTextWithKeys refuses the entries, when
// the file is no regular file, is read-only, too large or cannot be read (its keys would be
// lost), when a link or the file itself is refused as above, or when the new file cannot be
// written.
bool ProfileWriteStrings(const std::string& section, const std::vector<TProfileEntry>& entries,
                         const std::string& path);
