// Reading and writing keys of an INI file: a pure edit of the text and one atomic replace.
#include "platform/Profile.h"

#include "platform/AsciiCase.h"
#include "platform/ExeDir.h"
#include "platform/FileRead.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <share.h>
#include <windows.h>
#else
#include "platform/TrustedPlace.h"

#include <sys/file.h>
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

// Hands out a text's lines: each without its '\n' (a carriage return before it stays) and the
// first without a UTF-8 byte order mark, with where it lies in the text.
class TLineReader {
public:
    explicit TLineReader(std::string_view text) : All(text) {}

    bool Next()
    {
        if (End >= All.size())
            return false;
        const size_t start = End;
        const size_t newline = All.find('\n', start);
        HadNewline = newline != std::string_view::npos;
        End = HadNewline ? newline + 1 : All.size();
        Text = All.substr(start, (HadNewline ? newline : All.size()) - start);
        if (start == 0 && Text.starts_with("\xEF\xBB\xBF"))
            Text.remove_prefix(3);
        return true;
    }
    // Where Text starts in the whole text.
    size_t Start() const { return static_cast<size_t>(Text.data() - All.data()); }

    std::string_view Text;
    size_t End = 0; // where the next line starts
    bool HadNewline = false;

private:
    std::string_view All;
};

// A settings file is a few lines: one that is larger is no file of this program's, and reading
// or rewriting it would cost memory, time and disk in proportion.
constexpr size_t MaxFileSize = size_t{1} << 20;

const TReadRules SettingsRules{std::nullopt, MaxFileSize, true};

// Says once per file, reason and run why its settings are left alone: the user would otherwise
// wonder why the window forgets its place.
void Report(const std::string& path, TFileProblem problem, bool readToo)
{
    if (problem != TFileProblem::fpTooLarge && problem != TFileProblem::fpLinkRefused &&
        problem != TFileProblem::fpOtherOwner)
        return;
    static std::mutex lock;
    static std::set<std::pair<std::string, TFileProblem>> reported;
    const std::lock_guard<std::mutex> held(lock);
    if (!reported.emplace(path, problem).second)
        return;
    const std::string line =
        path + ": " + FileProblemMessage(problem) +
        (readToo ? "; die Einstellungen werden weder gelesen noch gespeichert.\n"
                 : "; die Einstellungen werden nicht gespeichert.\n");
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

// The lines of the file at path that can be trusted: none when it is missing or no regular
// file (a pipe or a device would block the start or never end), and after a read error only
// the lines read whole before it.
std::string ReadableText(const std::string& path)
{
    TFileContents file = ReadWholeFile(path, SettingsRules);
    Report(path, file.Problem, true);
    if (file.Problem == TFileProblem::fpReadFailed) {
        const size_t lastEnd = file.Bytes.rfind('\n');
        file.Bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    } else if (!file.Ok()) {
        file.Bytes.clear();
    }
    return std::move(file.Bytes);
}

std::optional<std::string> FindValue(const std::string& section, const std::string& key,
                                     const std::string& path)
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
                return std::nullopt; // only the first section of that name counts
            inSection = AsciiEqualNoCase(line.Name, wantedSection);
        } else if (inSection && line.Kind == TIniLine::ilKey &&
                   AsciiEqualNoCase(line.Name, wantedKey)) {
            return std::string(line.Value);
        }
    }
    return std::nullopt;
}

bool HasAny(std::string_view s, std::string_view chars)
{
    return s.find_first_of(chars) != std::string_view::npos;
}

bool WritableEntries(std::string_view section, const std::vector<TProfileEntry>& entries)
{
    if (section.empty() || HasAny(section, "]\r\n") || entries.empty())
        return false;
    for (const auto& [key, value] : entries) {
        const std::string_view name = Trim(key);
        if (name.empty() || HasAny(name, "=\r\n") || HasAny(name.substr(0, 1), "[;#") ||
            HasAny(value, "\r\n"))
            return false;
    }
    return true;
}

// text with one key set; section and key are trimmed and valid.
std::string WithKey(std::string_view text, std::string_view section, std::string_view key,
                    std::string_view value)
{
    // New lines get the line end of the file's first line.
    const size_t firstNewline = text.find('\n');
    const std::string_view newline =
        firstNewline != std::string_view::npos && firstNewline > 0 && text[firstNewline - 1] == '\r'
            ? "\r\n"
            : "\n";
    const std::string keyLine = std::string(key) + "=" + std::string(value) + std::string(newline);
    // A last line without its line end gets one; one that ends in a carriage return only lacks
    // the line feed, and a whole line end after it would leave the carriage return in a value.
    auto endLastLine = [&](std::string& out) {
        if (!out.empty() && !out.ends_with('\n'))
            out += out.ends_with('\r') ? "\n" : newline;
    };

    bool inTarget = false;
    size_t insertAt = 0; // after the target section's last line that is not a blank line
    bool lastIsBlank = true;
    TLineReader reader(text);
    while (reader.Next()) {
        const TIniLine line = ParseLine(reader.Text);
        lastIsBlank = line.Kind == TIniLine::ilBlank;
        if (line.Kind == TIniLine::ilSection) {
            if (inTarget)
                break; // only the first section of the name is written to
            inTarget = AsciiEqualNoCase(line.Name, section);
        } else if (inTarget && line.Kind == TIniLine::ilKey && AsciiEqualNoCase(line.Name, key)) {
            // The line's indent and line end stay; the rest becomes the key as the file names it.
            const size_t from = reader.Start() + reader.Text.find_first_not_of(" \t");
            const size_t to = reader.HadNewline ? reader.End - (reader.Text.ends_with('\r') ? 2 : 1)
                                                : text.size();
            std::string out(text.substr(0, from));
            out.append(line.Name).append("=").append(value).append(text.substr(to));
            return out;
        }
        // Blank lines at the end of the section stay between it and the next one.
        if (inTarget && !(lastIsBlank && reader.HadNewline))
            insertAt = reader.End;
    }
    if (inTarget) {
        std::string out(text.substr(0, insertAt));
        endLastLine(out);
        out.append(keyLine).append(text.substr(insertAt));
        return out;
    }
    std::string out(text);
    endLastLine(out);
    if (!text.empty() && !lastIsBlank)
        out += newline;
    out.append("[").append(section).append("]").append(newline).append(keyLine);
    return out;
}

#ifdef _WIN32
std::string Utf8Name(const fs::path& path)
{
    const auto name = path.u8string();
    return std::string(name.begin(), name.end());
}

// Creates or empties the temporary file, for this writer alone: another instance writing at
// the same moment cannot open it and gives up.
int OpenTempFile(const std::string& name, int)
{
    int fd = -1;
    ::_wsopen_s(&fd, Utf8Path(name).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                _SH_DENYRW, _S_IREAD | _S_IWRITE);
    return fd;
}
bool WriteAll(int fd, std::string_view s)
{
    while (!s.empty()) {
        const int n = ::_write(fd, s.data(), static_cast<unsigned>(s.size()));
        if (n <= 0)
            return false;
        s.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
void Discard(int fd, const std::string& name)
{
    ::_close(fd);
    ::_wunlink(Utf8Path(name).c_str());
}
// Flushes the temporary file to disk and renames it over the target; closed first, as a file
// that is open cannot be renamed.
bool Commit(int fd, const std::string& name, const fs::path& target)
{
    const bool synced = ::_commit(fd) == 0;
    const bool closed = ::_close(fd) == 0;
    if (synced && closed &&
        ::MoveFileExW(Utf8Path(name).c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
        return true;
    ::_wunlink(Utf8Path(name).c_str());
    return false;
}
#else
mode_t CurrentUmask()
{
    // The only way to read it is to set it; set back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Opens the temporary file name in the folder dirFd, locked and emptied, with the permission
// bits mode (the usual ones under the umask when 0); -1 when it cannot. Another instance
// writing at the same moment holds the lock until it has renamed the file into place; the
// file waited for is then no longer the temporary file, so the next one is opened. Only a
// plain file of this user's with no other name is emptied: one that another user left there
// is his (-2), and a second name of some other file would empty that file.
int OpenTempFile(int dirFd, const std::string& name, mode_t mode)
{
    const mode_t bits = mode != 0 ? mode : (mode_t{0666} & ~CurrentUmask());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_NONBLOCK: a pipe in its place without a reader refuses at once instead of waiting.
        const int fd = ::openat(dirFd, name.c_str(),
                                O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, bits);
        if (fd < 0)
            return -1;
        // Without locks on this file system, saving goes on unguarded rather than not at all.
        int locked = 0;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat held = {}, named = {};
        const bool current = ::fstat(fd, &held) == 0 &&
                             ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                             held.st_dev == named.st_dev && held.st_ino == named.st_ino;
        if (current || locked != 0) {
            if (S_ISREG(held.st_mode) && held.st_uid != ::geteuid()) {
                ::close(fd);
                return -2;
            }
            if (S_ISREG(held.st_mode) && held.st_nlink == 1 && ::ftruncate(fd, 0) == 0 &&
                ::fchmod(fd, bits) == 0)
                return fd;
            ::close(fd);
            return -1;
        }
        ::close(fd);
    }
    return -1;
}
bool WriteAll(int fd, std::string_view s)
{
    while (!s.empty()) {
        const ssize_t n = ::write(fd, s.data(), s.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        s.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
// Removed while still locked: once unlocked, the name may already be another writer's file.
void Discard(int fd, int dirFd, const std::string& name)
{
    ::unlinkat(dirFd, name.c_str(), 0);
    ::close(fd);
}
// Flushes the temporary file to disk and renames it over the target in the same folder, still
// locked, so that no other writer empties it in between; then the folder, so that the rename
// survives a crash.
bool Commit(int fd, int dirFd, const std::string& name, const std::string& target)
{
    if (::fsync(fd) != 0 || ::renameat(dirFd, name.c_str(), dirFd, target.c_str()) != 0) {
        Discard(fd, dirFd, name);
        return false;
    }
    ::close(fd);
    // The folder as held may serve only to name files in it: opened again to be flushed.
    const int folder = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// What the file at place holds, when this program may replace it: read through the very
// descriptor whose status is judged, so that nothing put there in between is taken. Nothing
// when it is another user's (his file is not ours to replace, even for the superuser), made
// read-only, too large, no regular file or unreadable (its keys would be lost). mode gets its
// permission bits, 0 for a missing file.
std::optional<std::string> ReplaceableText(const TTrustedPlace& place, const std::string& path,
                                           mode_t& mode)
{
    struct stat info = {};
    TFileContents old = ReadWholeFileAt(place.DirFd, place.Name, SettingsRules, &info);
    mode = 0;
    if (old.Problem == TFileProblem::fpNotFound)
        return std::string();
    if (!old.Ok()) {
        Report(path, old.Problem, true);
        return std::nullopt;
    }
    if (info.st_uid != ::geteuid()) {
        Report(path, TFileProblem::fpOtherOwner, false);
        return std::nullopt;
    }
    // A file made read-only keeps what it holds: renaming over it would replace it all the
    // same, and the superuser's access check would let anything through.
    if ((info.st_mode & S_IWUSR) == 0)
        return std::nullopt;
    mode = info.st_mode & 0777;
    return std::move(old.Bytes);
}
#endif

} // namespace

std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, const std::string& path)
{
    return FindValue(section, key, path).value_or(defaultValue);
}

std::optional<int> ProfileFindInt(const std::string& section, const std::string& key,
                                  const std::string& path)
{
    const std::optional<std::string> text = FindValue(section, key, path);
    if (!text)
        return std::nullopt;
    // from_chars takes a '-' but no '+'; after a '+' only digits may follow.
    std::string_view digits = *text;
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

std::optional<std::string> ProfileTextWithKeys(std::string_view text, const std::string& section,
                                               const std::vector<TProfileEntry>& entries)
{
    const std::string_view sectionName = Trim(section);
    if (!WritableEntries(sectionName, entries))
        return std::nullopt;
    std::string result = WithKey(text, sectionName, Trim(entries[0].first), entries[0].second);
    for (size_t i = 1; i < entries.size(); ++i)
        result = WithKey(result, sectionName, Trim(entries[i].first), entries[i].second);
    return result;
}

bool ProfileWriteStrings(const std::string& section, const std::vector<TProfileEntry>& entries,
                         const std::string& path)
{
    if (!WritableEntries(Trim(section), entries))
        return false;
#ifdef _WIN32
    // Write through a symbolic link instead of replacing the link with a plain file.
    std::error_code ec;
    fs::path target = Utf8Path(path);
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);
        if (ec)
            return false;
    }
    const std::string targetName = Utf8Name(target);

    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status))
        return false;
    // A file made read-only keeps what it holds: renaming over it would replace it all the
    // same.
    if (exists && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return false;
    // Asked before the temporary file exists, so that a file that is too large stays alone.
    const TFileContents before = ReadWholeFile(targetName, SettingsRules);
    if (!before.Ok() && before.Problem != TFileProblem::fpNotFound) {
        Report(path, before.Problem, true);
        return false;
    }
    const int mode = exists ? static_cast<int>(status.permissions() & fs::perms::all) : 0;

    const std::string tempName = targetName + ".tmp";
    const int fd = OpenTempFile(tempName, mode);
    if (fd < 0)
        return false;
    // Read only now: a write of another instance that just ended is built upon, not undone.
    const TFileContents old = ReadWholeFile(targetName, SettingsRules);
    if (!old.Ok() && old.Problem != TFileProblem::fpNotFound) {
        Discard(fd, tempName); // never replace a file we could not read: its keys would be lost
        return false;
    }
    const std::string text = *ProfileTextWithKeys(old.Bytes, section, entries);
    if (!WriteAll(fd, text)) {
        Discard(fd, tempName);
        return false;
    }
    return Commit(fd, tempName, target);
#else
    // A link in place of the file is written through, to the file it names, when it may be
    // followed; the file is then replaced in its own folder, held open from here on.
    const TTrustedPlace place(path);
    if (place.Problem != TFileProblem::fpNone) {
        Report(path, place.Problem, true);
        return false;
    }
    // Asked before the temporary file exists, so that a refused file's folder stays as it was.
    mode_t mode = 0;
    if (!ReplaceableText(place, path, mode))
        return false;
    const std::string tempName = place.Name + ".tmp";
    const int fd = OpenTempFile(place.DirFd, tempName, mode);
    if (fd == -2)
        Report(path, TFileProblem::fpOtherOwner, false);
    if (fd < 0)
        return false;
    // Read only now: a write of another instance that just ended is built upon, not undone.
    mode_t nowMode = 0;
    const std::optional<std::string> old = ReplaceableText(place, path, nowMode);
    if (!old) {
        Discard(fd, place.DirFd, tempName);
        return false;
    }
    const std::string text = *ProfileTextWithKeys(*old, section, entries);
    if (!WriteAll(fd, text)) {
        Discard(fd, place.DirFd, tempName);
        return false;
    }
    return Commit(fd, place.DirFd, tempName, place.Name);
#endif
}
