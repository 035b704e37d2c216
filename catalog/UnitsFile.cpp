// The units file on disk.
#include "catalog/UnitsFile.h"

#include "platform/Errors.h"
#include "platform/ExeDir.h"
#include "platform/FileLocations.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr size_t ChunkSize = 1 << 20;

std::string OpenErrorMessage(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return "Datei nicht gefunden";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case EISDIR:
        return "Datei ist ein Verzeichnis";
    case ENAMETOOLONG:
        return "Dateiname zu lang";
    default:
        return "Datei kann nicht geöffnet werden (Fehler " + std::to_string(err) + ")";
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::FILE* OpenForReading(const fs::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

} // namespace

std::string DefaultUnitsPath()
{
    return UnitsFilePath();
}

TUnitsFileBytes ReadUnitsFile(const std::string& Path)
{
    const fs::path path = Utf8Path(Path);
    std::error_code ec;
    // Opening a directory succeeds on some systems and only reading it fails.
    if (fs::is_directory(path, ec))
        throw EInOutError(OpenErrorMessage(EISDIR));
    // A pipe or a device would block the start or never end (/dev/zero): files only.
    const fs::file_status status = fs::status(path, ec);
    if (!ec && fs::exists(status) && !fs::is_regular_file(status))
        throw EInOutError("Das ist keine gewöhnliche Datei");
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(OpenForReading(path));
    if (!file)
        throw EInOutError(OpenErrorMessage(errno));

    TUnitsFileBytes result;
    // Each piece is zeroed before it is read into; for the shipped file a whole chunk of that
    // took longer than the reading. A file of known size comes in one piece of its size and a
    // byte more, which shows that it has ended; larger ones in chunks as before.
    size_t piece = ChunkSize;
    const auto size = fs::file_size(path, ec);
    if (!ec && size < (size_t{1} << 32)) {
        result.Bytes.reserve(static_cast<size_t>(size) + ChunkSize);
        piece = std::min(ChunkSize, static_cast<size_t>(size) + 1);
    }
    for (;;) {
        const size_t old = result.Bytes.size();
        result.Bytes.resize(old + piece);
        const size_t got = std::fread(result.Bytes.data() + old, 1, piece, file.get());
        result.Bytes.resize(old + got);
        if (std::memchr(result.Bytes.data() + old, '\x1A', got))
            break;
        if (got < piece) {
            result.ReadFailed = std::ferror(file.get()) != 0;
            break;
        }
        piece = ChunkSize;
    }
    return result;
}
