// A folder of the fuzz target's own for the files it writes, in memory where the system
// offers it (every input is written, so a disk would be the bottleneck); removed at exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

inline const std::filesystem::path& FuzzTempDir()
{
    static const std::filesystem::path dir = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "raviz-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(FuzzTempDir(), ignored);
        });
        return fs::path(name);
    }();
    return dir;
}
