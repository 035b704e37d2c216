// The executable's directory, found portably.
#include "platform/ExeDir.h"

#include "platform/AsciiCase.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

std::filesystem::path Utf8Path(const std::string& utf8)
{
    // The copy into char8_t selects the path constructor that reads its input as UTF-8.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string ExeDir()
{
    std::error_code ec;
#ifdef _WIN32
    std::wstring buf(32768, L'\0');
    const DWORD len = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (len == 0)
        return {};
    // Cuts the buffer to the characters written; the zeros behind them would otherwise become part
    // of the path.
    buf.resize(len);
    fs::path exe = fs::canonical(fs::path(buf), ec);
    if (ec)
        exe = fs::path(buf);
#else
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec)
        return {};
#endif
    auto dir = exe.parent_path().u8string();
    std::string out(dir.begin(), dir.end());
    // Callers append file names directly, so "/usr/bin" becomes "/usr/bin/", while a root "/"
    // already ends in a separator and stays.
    if (out.empty() || (out.back() != '/' && out.back() != '\\'))
        out += static_cast<char>(fs::path::preferred_separator);
    return out;
}

std::string FindFileNoCase(const std::string& dir, const std::string& name)
{
    const std::string exact = dir + name;
    std::error_code ec;
    if (fs::exists(Utf8Path(exact), ec))
        return exact;
    // An empty dir searches the working directory, yet the result gets no "./". A folder that
    // cannot be opened or read on sets ec, which ends the search without throwing and leaves the
    // exact name as the answer.
    for (fs::directory_iterator it(Utf8Path(dir.empty() ? "." : dir), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto u8 = it->path().filename().u8string();
        const std::string fname(u8.begin(), u8.end());
        if (AsciiEqualNoCase(fname, name))
            return dir + fname;
    }
    return exact;
}

#ifdef _WIN32
std::string Utf8FromWide(const wchar_t* w)
{
    if (w == nullptr)
        return {};
    // Given length -1, the count includes the final zero: "Ü" yields 3, two bytes and the zero,
    // cut to 2 below. So 1 means empty text and 0 a failure.
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}
#endif
