// Arguments and console streams in UTF-8; on Windows through the wide command line.
#include "platform/CommandLine.h"

#include "platform/ExeDir.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
#ifdef _WIN32
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        std::vector<std::string> args;
        // Index 0 is the program's name, so copying starts at 1, as argv + 1 does in the fallback
        // below.
        for (int i = 1; i < count; ++i)
            args.push_back(Utf8FromWide(wide[i]));
        // Pointers and strings share one block, so a single call frees it, after the last argument
        // is copied.
        LocalFree(wide);
        return args;
    }
#endif
    // With argc 0, argv + 1 would lie past argv + argc, hence the test.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void Utf8Console()
{
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}
