// Fuzz target: the units file reader. The input is the file's bytes, loaded from memory
// (as read whole, and as cut off by a read error) and from a file on disk. Every load must
// give a catalogue the conversion panel can use: each unit in -1 or a real category, names
// trimmed, single-line, comma-free UTF-8, finite numbers, at most one message, and the
// same catalogue whichever way the bytes arrived.
#include "catalog/Units.h"
#include "catalog/UnitsReader.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTempDir.h"
#include "platform/FloatText.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class TCountingReport final : public TUnitsReport {
public:
    void ShowBadLine(const std::string& Text) override
    {
        ++Count;
        FUZZ_CHECK(Text.starts_with("Fehler in \"units.txt\", Zeile "));
    }
    int Count = 0;
};

// Lead and continuation bytes in order; what the reader hands out is decoded text.
bool ValidUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
        if ((c >= 0x80 && c < 0xC0) || c >= 0xF8 || s.size() - i <= n)
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n + 1;
    }
    return true;
}

void CheckName(const std::string& name)
{
    FUZZ_CHECK(ValidUtf8(name));
    FUZZ_CHECK(name.find_first_of(std::string("\r\n\x1A", 3)) == std::string::npos);
}

void CheckField(const std::string& field)
{
    CheckName(field);
    FUZZ_CHECK(field.find(',') == std::string::npos);
    if (!field.empty()) {
        FUZZ_CHECK(static_cast<unsigned char>(field.front()) > 32);
        FUZZ_CHECK(static_cast<unsigned char>(field.back()) > 32);
    }
}

void CheckCatalogue(const TUnits& units, const TCountingReport& report)
{
    FUZZ_CHECK(report.Count <= 1);
    FUZZ_CHECK(DecimalChar == '.');
    const auto categories = static_cast<std::int32_t>(units.Categories().size());
    for (const std::string& c : units.Categories())
        CheckName(c);
    std::vector<int> perCategory(units.Categories().size() + 1);
    for (const TUnit& u : units.UnitList()) {
        FUZZ_CHECK(u.Category >= -1 && u.Category < categories);
        CheckField(u.Name);
        CheckField(u.Note);
        FUZZ_CHECK(std::isfinite(u.Factor));
        FUZZ_CHECK(std::isfinite(u.Offset));
        // The queries find each unit where the panel would look for it.
        const int index = perCategory[static_cast<size_t>(u.Category + 1)]++;
        FUZZ_CHECK(units.UnitAt(u.Category, index) == &u);
        FUZZ_CHECK(units.Factor(u.Category, index) == u.Factor);
    }
    FUZZ_CHECK(!units.Factor(categories, 0));
}

bool Same(const TUnit& a, const TUnit& b)
{
    return a.Category == b.Category && a.Name == b.Name && a.Note == b.Note &&
           a.Factor == b.Factor && a.Offset == b.Offset;
}

bool IsPrefix(const TUnits& part, const TUnits& whole)
{
    const auto& pu = part.UnitList();
    const auto& wu = whole.UnitList();
    if (pu.size() > wu.size() || part.Categories().size() > whole.Categories().size())
        return false;
    for (size_t i = 0; i < pu.size(); ++i)
        if (!Same(pu[i], wu[i]))
            return false;
    for (size_t i = 0; i < part.Categories().size(); ++i)
        if (part.Categories()[i] != whole.Categories()[i])
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);

    TCountingReport report;
    const TUnits units(TUnitsBytes{bytes}, report);
    CheckCatalogue(units, report);

    // A read error withholds the unfinished last line and nothing else, unless that line
    // alone made the text Windows-1252.
    TCountingReport cutReport;
    const TUnits cut(TUnitsBytes{bytes, true}, cutReport);
    CheckCatalogue(cut, cutReport);
    if (TUnitsLineReader(bytes).Encoding() == TUnitsLineReader(bytes, true).Encoding())
        FUZZ_CHECK(IsPrefix(cut, units));

    // From disk too, for one input in eight: reading a file costs more than the rest.
    if (Size % 8 != 0)
        return 0;
    const std::string path = (FuzzTempDir() / "Units.txt").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    std::fclose(f);
    TCountingReport fileReport;
    const TUnits fromFile(path, fileReport);
    CheckCatalogue(fromFile, fileReport);
    FUZZ_CHECK(fileReport.Count == report.Count);
    FUZZ_CHECK(IsPrefix(fromFile, units) && IsPrefix(units, fromFile));
    return 0;
}
