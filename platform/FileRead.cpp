// Reading a regular file whole, on POSIX and on Windows, and the German messages of failures.
#include "platform/FileRead.h"

#include "platform/ExeDir.h"
#ifndef _WIN32
#include "platform/TrustedPlace.h"
#endif

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr size_t ChunkSize = size_t{1} << 20;

TFileContents Failure(TFileProblem problem, int error = 0)
{
    TFileContents result;
    result.Problem = problem;
    result.SystemError = error;
    return result;
}

#ifdef _WIN32
using TStat = struct _stat64;
bool IsDirectoryMode(unsigned mode)
{
    return (mode & _S_IFMT) == _S_IFDIR;
}
bool IsRegularMode(unsigned mode)
{
    return (mode & _S_IFMT) == _S_IFREG;
}
int OpenForReading(const std::string& path, TStat& info)
{
    // A folder cannot be opened at all here (the error would say "access denied"), and a
    // device name such as NUL must not be: so the kind is asked first.
    const std::wstring wide = Utf8Path(path).wstring();
    if (::_wstat64(wide.c_str(), &info) != 0)
        return -1;
    if (IsDirectoryMode(info.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    if (!IsRegularMode(info.st_mode))
        return -2;
    return ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int FileStatus(int fd, TStat& info)
{
    return ::_fstat64(fd, &info);
}
int PathStatus(const std::string& path, TStat& info)
{
    return ::_wstat64(Utf8Path(path).wstring().c_str(), &info);
}
long long ReadSome(int fd, char* buffer, size_t size)
{
    return ::_read(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, 1u << 30)));
}
void CloseFile(int fd)
{
    ::_close(fd);
}
#else
using TStat = struct stat;
bool IsDirectoryMode(mode_t mode)
{
    return S_ISDIR(mode);
}
bool IsRegularMode(mode_t mode)
{
    return S_ISREG(mode);
}
// Without O_NONBLOCK a pipe without a writer would block here, before its kind is known;
// on a regular file the flag changes nothing.
constexpr int ReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
int OpenForReading(const std::string& path, TStat&)
{
    return ::open(path.c_str(), ReadFlags);
}
int FileStatus(int fd, TStat& info)
{
    return ::fstat(fd, &info);
}
int PathStatus(const std::string& path, TStat& info)
{
    return ::stat(path.c_str(), &info);
}
long long ReadSome(int fd, char* buffer, size_t size)
{
    return ::read(fd, buffer, size);
}
void CloseFile(int fd)
{
    ::close(fd);
}
#endif

struct TFdCloser {
    int Fd;
    ~TFdCloser() { CloseFile(Fd); }
};

} // namespace

namespace {

// What a path that could not be opened is: a folder that may not be read, or a socket, is
// still named for what it is.
TFileContents OpenFailure(int error, int statResult, const TStat& kind)
{
    if (statResult == 0) {
        if (IsDirectoryMode(kind.st_mode))
            return Failure(TFileProblem::fpIsDirectory, EISDIR);
        if (!IsRegularMode(kind.st_mode))
            return Failure(TFileProblem::fpNotRegular);
    }
    return Failure(FileProblemOfError(error), error);
}

// Reads what fd has opened, judged by its own status (not by what the name meant a moment
// before), which goes to info.
TFileContents ReadOpened(int fd, const TReadRules& rules, TStat& info)
{
    const TFdCloser closer{fd};
    if (FileStatus(fd, info) != 0) {
        const int error = errno;
        return Failure(TFileProblem::fpOpenFailed, error);
    }
    if (IsDirectoryMode(info.st_mode))
        return Failure(TFileProblem::fpIsDirectory, EISDIR);
    if (!IsRegularMode(info.st_mode))
        return Failure(TFileProblem::fpNotRegular);
    const size_t expected = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
    if (expected > rules.MaxBytes)
        return Failure(TFileProblem::fpTooLarge);

    // A file comes in pieces sized by what it reports and a byte more, which shows that it
    // has ended, so that no large piece is zeroed for nothing; files that report less than
    // they hold (the proc file system says 0) go on in large pieces, up to the limit.
    TFileContents result;
    if (expected < (size_t{1} << 32))
        result.Bytes.reserve(expected + 1);
    for (;;) {
        const size_t old = result.Bytes.size();
        const size_t piece = old <= expected ? std::min(ChunkSize, expected + 1 - old) : ChunkSize;
        result.Bytes.resize(old + piece);
        const long long got = ReadSome(fd, result.Bytes.data() + old, piece);
        if (got < 0) {
            const int error = errno;
            result.Bytes.resize(old);
            if (error == EINTR)
                continue;
            result.Problem = TFileProblem::fpReadFailed;
            result.SystemError = error;
            return result;
        }
        result.Bytes.resize(old + static_cast<size_t>(got));
        if (result.Bytes.size() > rules.MaxBytes)
            return Failure(TFileProblem::fpTooLarge);
        if (got == 0)
            break;
        if (rules.StopAfter &&
            std::memchr(result.Bytes.data() + old, *rules.StopAfter, static_cast<size_t>(got)))
            break;
    }
    return result;
}

} // namespace

TFileContents ReadWholeFile(const std::string& Path, const TReadRules& Rules)
{
#ifndef _WIN32
    if (Rules.TrustedLinksOnly) {
        const TTrustedPlace place(Path);
        if (place.Problem != TFileProblem::fpNone)
            return Failure(place.Problem, place.SystemError);
        return ReadWholeFileAt(place.DirFd, place.Name, Rules);
    }
#endif
    TStat info{};
    errno = 0;
    const int fd = OpenForReading(Path, info);
    if (fd == -2)
        return Failure(TFileProblem::fpNotRegular);
    if (fd < 0) {
        const int error = errno;
        TStat kind{};
        const int statResult = PathStatus(Path, kind);
        return OpenFailure(error, statResult, kind);
    }
    return ReadOpened(fd, Rules, info);
}

#ifndef _WIN32
TFileContents ReadWholeFileAt(int DirFd, const std::string& Name, const TReadRules& Rules,
                              struct stat* Info)
{
    TStat info{};
    const int fd = ::openat(DirFd, Name.c_str(), ReadFlags | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        TStat kind{};
        const int statResult = ::fstatat(DirFd, Name.c_str(), &kind, AT_SYMLINK_NOFOLLOW);
        if (statResult == 0 && S_ISLNK(kind.st_mode))
            return Failure(TFileProblem::fpLinkRefused);
        return OpenFailure(error, statResult, kind);
    }
    TFileContents result = ReadOpened(fd, Rules, info);
    if (Info)
        *Info = info;
    return result;
}
#endif

TFileProblem FileProblemOfError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return TFileProblem::fpNotFound;
    case EACCES:
    case EPERM:
        return TFileProblem::fpAccessDenied;
    case EISDIR:
        return TFileProblem::fpIsDirectory;
    case ENAMETOOLONG:
        return TFileProblem::fpNameTooLong;
    default:
        return TFileProblem::fpOpenFailed;
    }
}

std::string FileProblemMessage(TFileProblem Problem, int SystemError)
{
    switch (Problem) {
    case TFileProblem::fpNone:
        return {};
    case TFileProblem::fpNotFound:
        return "Datei nicht gefunden";
    case TFileProblem::fpAccessDenied:
        return "Zugriff verweigert";
    case TFileProblem::fpIsDirectory:
        return "Das ist ein Ordner, keine Datei";
    case TFileProblem::fpNotRegular:
        return "Das ist keine gewöhnliche Datei";
    case TFileProblem::fpNameTooLong:
        return "Dateiname zu lang";
    case TFileProblem::fpOpenFailed:
        return "Datei kann nicht geöffnet werden (Fehler " + std::to_string(SystemError) + ")";
    case TFileProblem::fpReadFailed:
        return "E/A-Fehler " + std::to_string(SystemError);
    case TFileProblem::fpTooLarge:
        return "Datei zu groß";
    case TFileProblem::fpLinkRefused:
        return "Symbolische Verknüpfung eines anderen Benutzers";
    case TFileProblem::fpOtherOwner:
        return "Datei eines anderen Benutzers";
    }
    return {};
}
