// Reading and writing keys of an INI file, with writes that replace the file atomically.
#include "platform/Profile.h"

#include "platform/AsciiCase.h"
#include "platform/ExeDir.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b)
{
    return AsciiEqualNoCase(a, b);
}

// What one line of the file is, judged without its line end and byte order mark.
struct TIniLine {
    enum TKind { ilBlank, ilSection, ilKey, ilOther } Kind = ilOther;
    std::string_view Name;  // section or key name, trimmed
    std::string_view Value; // key value, trimmed
};

TIniLine ParseLine(std::string_view text)
{
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    text = Trim(text);
    TIniLine line;
    if (text.empty()) {
        line.Kind = TIniLine::ilBlank;
    } else if (text.front() == ';' || text.front() == '#') {
        line.Kind = TIniLine::ilOther;
    } else if (text.front() == '[') {
        const auto close = text.find(']');
        if (close != std::string_view::npos) {
            line.Kind = TIniLine::ilSection;
            line.Name = Trim(text.substr(1, close - 1));
        }
    } else if (const auto eq = text.find('='); eq != std::string_view::npos) {
        line.Name = Trim(text.substr(0, eq));
        if (!line.Name.empty()) {
            line.Kind = TIniLine::ilKey;
            line.Value = Trim(text.substr(eq + 1));
        }
    }
    return line;
}

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Hands out a file's lines; each line comes with the text without its line end and whether
// a '\n' ended it. The byte order mark of the first line is handed out separately.
class TLineReader {
public:
    explicit TLineReader(std::string_view text) : Rest(text) {}

    bool Next()
    {
        if (Rest.empty())
            return false;
        const size_t end = Rest.find('\n');
        HadNewline = end != std::string_view::npos;
        Text = Rest.substr(0, HadNewline ? end : Rest.size());
        Rest.remove_prefix(HadNewline ? end + 1 : Rest.size());
        Bom = {};
        if (First && Text.starts_with(::Bom)) {
            Bom = ::Bom;
            Text.remove_prefix(::Bom.size());
        }
        First = false;
        return true;
    }

    std::string_view Text;
    std::string_view Bom;
    bool HadNewline = false;

private:
    std::string_view Rest;
    bool First = true;
};

// The lines of the file at path that can be trusted: none when it is missing or no regular
// file (a pipe or a device would block the start or never end), and after a read error only
// the lines read whole before it.
std::string ReadableText(const std::string& path)
{
    TFileContents file = ReadWholeFile(path);
    if (file.Problem == TFileProblem::fpReadFailed) {
        const size_t lastEnd = file.Bytes.rfind('\n');
        file.Bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    } else if (!file.Ok()) {
        file.Bytes.clear();
    }
    return std::move(file.Bytes);
}

bool FindValue(const std::string& section, const std::string& key, const std::string& path,
               std::string& value)
{
    const std::string text = ReadableText(path);
    const std::string_view wantedSection = Trim(section);
    const std::string_view wantedKey = Trim(key);
    bool inSection = false;
    TLineReader reader(text);
    while (reader.Next()) {
        const TIniLine line = ParseLine(reader.Text);
        if (line.Kind == TIniLine::ilSection) {
            if (inSection)
                return false; // only the first section of that name counts, as for writing
            inSection = SameName(line.Name, wantedSection);
        } else if (inSection && line.Kind == TIniLine::ilKey && SameName(line.Name, wantedKey)) {
            value = line.Value;
            return true;
        }
    }
    return false;
}

bool HasAny(std::string_view s, std::string_view chars)
{
    return s.find_first_of(chars) != std::string_view::npos;
}

// A file descriptor that writes in large blocks and remembers the first failure.
class TFileWriter {
public:
    explicit TFileWriter(int fd) : Fd(fd) {}

    void Write(std::string_view s)
    {
        Buffer.append(s);
        if (Buffer.size() >= BlockSize)
            Flush();
    }

    bool Flush()
    {
        std::string_view rest = Buffer;
        while (Ok && !rest.empty()) {
#ifdef _WIN32
            const int n = ::_write(Fd, rest.data(), static_cast<unsigned>(rest.size()));
#else
            const ssize_t n = ::write(Fd, rest.data(), rest.size());
#endif
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                Ok = false;
            else
                rest.remove_prefix(static_cast<size_t>(n));
        }
        Buffer.clear();
        return Ok;
    }

    bool Ok = true;

private:
    static constexpr size_t BlockSize = 1 << 20;
    int Fd;
    std::string Buffer;
};

#ifdef _WIN32
// Appends a fresh random suffix to prefix (changed to the name taken) and creates that file.
int CreateTempFile(std::string& prefix, int)
{
    static std::atomic<unsigned> counter = 0;
    const std::string base = prefix;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        prefix = base + std::to_string(::GetCurrentProcessId()) + "x" +
                 std::to_string(::GetTickCount64()) + "x" + std::to_string(++counter);
        const int fd = ::_wopen(Utf8Path(prefix).c_str(),
                                _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
bool SyncAndClose(int fd)
{
    const bool synced = ::_commit(fd) == 0;
    return (::_close(fd) == 0) && synced;
}
bool ReplaceFile(const std::string& from, const std::string& to)
{
    return ::MoveFileExW(Utf8Path(from).c_str(), Utf8Path(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
void SyncDirectory(const fs::path&) {}
#else
mode_t CurrentUmask()
{
    // The only way to read it is to set it; set back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Appends a unique suffix to prefix (changed to the name taken) and creates that file: no
// number of files left behind makes the names run out. The new file gets the old one's
// permission bits, or the usual ones under the umask.
int CreateTempFile(std::string& prefix, int mode)
{
    prefix += "XXXXXX";
    const int fd = ::mkostemp(prefix.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    const mode_t bits = mode != 0 ? static_cast<mode_t>(mode) : (mode_t{0666} & ~CurrentUmask());
    if (::fchmod(fd, bits) != 0) {
        ::close(fd);
        ::unlink(prefix.c_str());
        return -1;
    }
    return fd;
}
bool SyncAndClose(int fd)
{
    const bool synced = ::fsync(fd) == 0;
    return (::close(fd) == 0) && synced;
}
bool ReplaceFile(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}
// Makes the rename itself survive a crash.
void SyncDirectory(const fs::path& dir)
{
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

// Collects a pass's output in memory, for the next key of a batch to read.
class TStringWriter {
public:
    explicit TStringWriter(std::string& text) : Text(text) {}
    void Write(std::string_view s) { Text.append(s); }
    bool Flush() { return true; }

private:
    std::string& Text;
};

// Removes temporary files of this writer's own naming in dir, left by a write that was killed
// before its rename. One that is still young may belong to a write that is running now.
void RemoveStaleTempFiles(const fs::path& dir, std::string_view prefix)
{
    constexpr auto StaleAfter = std::chrono::minutes(1);
    std::error_code ec;
    const fs::path where = dir.empty() ? fs::path(".") : dir;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        const auto nameU8 = it->path().filename().u8string();
        const std::string_view name(reinterpret_cast<const char*>(nameU8.data()), nameU8.size());
        if (!name.starts_with(prefix) || name.size() == prefix.size())
            continue;
        const std::string_view suffix = name.substr(prefix.size());
        const bool ours = std::all_of(suffix.begin(), suffix.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        std::error_code fileEc;
        if (!ours || !it->is_regular_file(fileEc) || it->is_symlink(fileEc))
            continue;
        const auto written = it->last_write_time(fileEc);
        if (!fileEc && now - written > StaleAfter)
            fs::remove(it->path(), fileEc);
    }
}

// Copies the old file (if any) to out with the key set, keeping every other byte.
template <class TOut>
bool CopyWithKey(const std::string* old, std::string_view section, std::string_view key,
                 std::string_view value, TOut& out)
{
    std::string newline = "\n";
    bool newlineKnown = false;
    bool lastEndedLine = true; // the output so far ends with a line end (or is empty)
    bool lastEndedInCr = false;
    bool lastWasBlank = true;
    bool anyOutput = false;
    bool inTarget = false;
    bool done = false;
    std::string pendingBlanks; // blank lines at the end of the target section so far

    auto put = [&](std::string_view s, bool endsLine, bool blank) {
        if (s.empty())
            return;
        out.Write(s);
        anyOutput = true;
        lastEndedLine = endsLine;
        lastEndedInCr = s.back() == '\r';
        lastWasBlank = blank;
    };
    auto flushBlanks = [&] {
        put(pendingBlanks, true, true);
        pendingBlanks.clear();
    };
    auto endLine = [&] {
        // An open last line that ends in a carriage return only lacks its line feed; a whole
        // line end after it would leave the carriage return in the line's value.
        if (!lastEndedLine)
            put(lastEndedInCr ? "\n" : newline, true, lastWasBlank);
    };
    auto putKeyLine = [&] {
        endLine();
        put(std::string(key) + "=" + std::string(value) + newline, true, false);
        done = true;
    };

    if (old) {
        TLineReader reader(*old);
        while (reader.Next()) {
            const std::string_view text = reader.Text;
            if (!newlineKnown && reader.HadNewline) {
                newline = (!text.empty() && text.back() == '\r') ? "\r\n" : "\n";
                newlineKnown = true;
            }
            const std::string raw =
                std::string(reader.Bom) + std::string(text) + (reader.HadNewline ? "\n" : "");
            const TIniLine line = ParseLine(text);
            if (inTarget && !done) {
                if (line.Kind == TIniLine::ilBlank && reader.HadNewline) {
                    pendingBlanks += raw;
                    continue;
                }
                if (line.Kind == TIniLine::ilSection) {
                    putKeyLine();
                    flushBlanks();
                } else if (line.Kind == TIniLine::ilKey && SameName(line.Name, key)) {
                    flushBlanks();
                    const std::string_view lineEnd =
                        !reader.HadNewline ? "" : (text.ends_with('\r') ? "\r\n" : "\n");
                    const size_t indent = text.find_first_not_of(" \t");
                    put(std::string(reader.Bom) + std::string(text.substr(0, indent)) +
                            std::string(line.Name) + "=" + std::string(value) +
                            std::string(lineEnd),
                        reader.HadNewline, false);
                    done = true;
                    continue;
                } else {
                    flushBlanks();
                }
            }
            if (line.Kind == TIniLine::ilSection)
                inTarget = !done && SameName(line.Name, section);
            put(raw, reader.HadNewline, line.Kind == TIniLine::ilBlank);
        }
    }
    if (inTarget && !done) {
        putKeyLine();
        flushBlanks();
    }
    if (!done) {
        endLine();
        if (anyOutput && !lastWasBlank)
            put(newline, true, true);
        put("[" + std::string(section) + "]" + newline, true, false);
        putKeyLine();
    }
    return out.Flush();
}

} // namespace

std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& path)
{
    std::string value;
    return FindValue(section, key, path, value) ? value : defaultValue;
}

std::optional<int> ProfileFindInt(const std::string& section, const std::string& key,
                                  const std::string& path)
{
    std::string text;
    if (!FindValue(section, key, path, text))
        return std::nullopt;
    // from_chars takes a '-' but no '+'; after a '+' only digits may follow.
    std::string_view digits = text;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() < '0' || digits.front() > '9')
            return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

int ProfileReadInt(const std::string& section, const std::string& key, int defaultValue,
                   const std::string& path)
{
    return ProfileFindInt(section, key, path).value_or(defaultValue);
}

bool ProfileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path)
{
    return ProfileWriteStrings(section, {{key, value}}, path);
}

bool ProfileWriteStrings(const std::string& section, const std::vector<TProfileEntry>& entries,
                         const std::string& path)
{
    const std::string_view sectionName = Trim(section);
    if (sectionName.empty() || HasAny(sectionName, "]\r\n") || entries.empty())
        return false;
    for (const auto& [key, value] : entries) {
        const std::string_view keyName = Trim(key);
        if (keyName.empty() || HasAny(keyName, "=\r\n") || HasAny(keyName.substr(0, 1), "[;#") ||
            HasAny(value, "\r\n"))
            return false;
    }

    // Write through a symbolic link instead of replacing the link with a plain file.
    std::error_code ec;
    fs::path target = Utf8Path(path);
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);
        if (ec)
            return false;
    }
    const auto targetU8 = target.u8string();
    const std::string targetName(targetU8.begin(), targetU8.end());

    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status))
        return false;
    // A file made read-only keeps what it holds: renaming over it would replace it all the
    // same, and the superuser's access check would let anything through.
    if (exists && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return false;
#ifndef _WIN32
    if (exists && ::access(targetName.c_str(), W_OK) != 0)
        return false;
#endif
    TFileContents old;
    int mode = 0;
    if (exists) {
        old = ReadWholeFile(targetName);
        if (!old.Ok())
            return false; // never replace a file we could not read: its keys would be lost
        mode = static_cast<int>(status.permissions() & fs::perms::all);
    }

    const fs::path dir = target.parent_path();
    const auto nameU8 = target.filename().u8string();
    const std::string tempPrefix = "." + std::string(nameU8.begin(), nameU8.end()) + ".tmp";
    RemoveStaleTempFiles(dir, tempPrefix);
    const auto dirU8 = dir.u8string();
    std::string tempName(dirU8.begin(), dirU8.end());
    if (!tempName.empty())
        tempName += static_cast<char>(fs::path::preferred_separator);
    tempName += tempPrefix;
    const int fd = CreateTempFile(tempName, mode);
    if (fd < 0)
        return false;

    // Every key but the last is set in memory; the last pass streams into the new file.
    const std::string* source = exists ? &old.Bytes : nullptr;
    std::string passes[2];
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        std::string& next = passes[i % 2];
        next.clear();
        TStringWriter pass(next);
        CopyWithKey(source, sectionName, Trim(entries[i].first), entries[i].second, pass);
        source = &next;
    }
    TFileWriter out(fd);
    const bool copied =
        CopyWithKey(source, sectionName, Trim(entries.back().first), entries.back().second, out);
    const bool closed = SyncAndClose(fd);
    if (!copied || !closed || !ReplaceFile(tempName, targetName)) {
        fs::remove(Utf8Path(tempName), ec);
        return false;
    }
    SyncDirectory(dir);
    return true;
}
