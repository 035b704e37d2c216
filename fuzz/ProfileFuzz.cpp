// Fuzz target: the settings file's reader, its text edit and its writer. The input gives a
// section, a key and a value (each a length byte and its bytes) and then the file's content.
// Checked: a read of an integer agrees with the decimal rule; the edit takes exactly the valid
// names, and a batch edit equals its keys set one by one; a write leaves the edited text or,
// refused, the file as it was; what it wrote reads back, changes no other key and keeps every
// other line; no temporary file is left behind.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzTempDir.h"
#include "platform/Profile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Missing = "\x01missing";

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b)
{
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto la = static_cast<char>(a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i]);
        const auto lb = static_cast<char>(b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i]);
        if (la != lb)
            return false;
    }
    return true;
}

bool Has(std::string_view s, std::string_view chars)
{
    return s.find_first_of(chars) != std::string_view::npos;
}

// What the writer promises to accept.
bool ValidNames(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    return !section.empty() && !Has(section, "]\r\n") && !key.empty() && !Has(key, "=\r\n") &&
           key.front() != '[' && key.front() != ';' && key.front() != '#' && !Has(value, "\r\n");
}

// The integer rule once more: an optional sign and decimal digits, inside int.
int ExpectedInt(const std::string& text, int fallback)
{
    if (text == Missing)
        return fallback;
    size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (i == text.size())
        return fallback;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return fallback;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return fallback;
    return static_cast<int>(v);
}

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lines of a text, carriage returns at their ends dropped: the writer ends an open last
// line with the file's own line end, which may be a carriage return and a line feed.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Length of the longest common subsequence of two line lists.
size_t CommonLines(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<size_t> row(b.size() + 1), next(b.size() + 1);
    for (size_t i = a.size(); i-- > 0;) {
        for (size_t j = b.size(); j-- > 0;)
            next[j] = a[i] == b[j] ? row[j + 1] + 1 : std::max(row[j], next[j + 1]);
        std::swap(row, next);
    }
    return row[0];
}

struct TProbe {
    std::string Section, Key;
};

// Names worth asking for: the fixed ones of the program, the written one, and those that
// the file itself seems to hold.
std::vector<TProbe> Probes(const std::string& content, std::string_view section,
                           std::string_view key)
{
    std::vector<TProbe> probes = {{"Settings", "XPos"},
                                  {"Settings", "YPos"},
                                  {"Settings", "StayOnTop"},
                                  {std::string(section), std::string(key)}};
    std::string current;
    for (const std::string& line : Lines(content)) {
        if (probes.size() >= 16)
            break;
        const std::string_view t = Trim(line);
        if (t.starts_with('[') && t.find(']') != std::string_view::npos)
            current = std::string(t.substr(1, t.find(']') - 1));
        else if (const size_t eq = t.find('='); eq != std::string_view::npos && eq > 0)
            probes.push_back({current, std::string(t.substr(0, eq))});
    }
    return probes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TFuzzInput in(Data, Size);
    const bool noFile = in.Byte() & 1;
    const std::string section(in.Sized()), key(in.Sized()), value(in.Sized());
    const std::string content(in.Rest());

    const fs::path dir = FuzzTempDir();
    const std::string path = (dir / "Raviz.ini").string();
    std::error_code ec;
    fs::remove(path, ec);
    if (!noFile)
        std::ofstream(path, std::ios::binary) << content;
    const std::string before = noFile ? std::string() : Content(path);
    FUZZ_CHECK(before == (noFile ? "" : content));

    const std::vector<TProbe> probes = Probes(content, section, key);
    std::vector<std::string> seen;
    for (const TProbe& p : probes) {
        seen.push_back(ProfileReadString(p.Section, p.Key, Missing, path));
        FUZZ_CHECK(ProfileFindInt(p.Section, p.Key, path).value_or(-77) ==
                   ExpectedInt(seen.back(), -77));
        // A stored integer is one that reads the same whatever the default.
        const bool stored =
            seen.back() != Missing && ExpectedInt(seen.back(), 0) == ExpectedInt(seen.back(), 1);
        FUZZ_CHECK(ProfileFindInt(p.Section, p.Key, path).has_value() == stored);
    }

    const std::optional<std::string> edited = ProfileTextWithKeys(before, section, {{key, value}});
    FUZZ_CHECK(edited.has_value() == ValidNames(section, key, value));
    // A batch is its keys set one by one.
    const std::optional<std::string> batch =
        ProfileTextWithKeys(before, section, {{key, value}, {"XPos", "-5"}});
    FUZZ_CHECK(batch.has_value() == edited.has_value());
    if (edited)
        FUZZ_CHECK(batch == ProfileTextWithKeys(*edited, section, {{"XPos", "-5"}}));

    const bool written = ProfileWriteStrings(section, {{key, value}}, path);
    FUZZ_CHECK(written == edited.has_value());
    const std::string after = Content(path);
    if (!written) {
        FUZZ_CHECK(after == before);
        FUZZ_CHECK(fs::exists(path) == !noFile);
    } else {
        FUZZ_CHECK(after == *edited);
        FUZZ_CHECK(ProfileReadString(section, key, Missing, path) == Trim(value));
        for (size_t i = 0; i < probes.size(); ++i) {
            if (SameName(probes[i].Section, section) && SameName(probes[i].Key, key))
                continue;
            FUZZ_CHECK(ProfileReadString(probes[i].Section, probes[i].Key, Missing, path) ==
                       seen[i]);
        }
        // Every old line but the one replaced is still there, in order; at most a line end,
        // a blank line, a section line and the key line are new.
        const auto oldLines = Lines(before), newLines = Lines(after);
        if (oldLines.size() <= 500 && newLines.size() <= 500) {
            const size_t common = CommonLines(oldLines, newLines);
            FUZZ_CHECK(common + 1 >= oldLines.size());
            FUZZ_CHECK(newLines.size() <= common + 3);
        }
    }

    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        FUZZ_CHECK(entry.path().filename() == "Raviz.ini");
        ++files;
    }
    FUZZ_CHECK(files == (written || !noFile ? 1u : 0u));
    return 0;
}
