// Font lookup with metric-compatible stand-ins, and the conversion to Qt fonts.
#include "platform/qt/Fonts.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

namespace {

constexpr int DefaultPixelHeight = 11;

struct Substitute {
    const char* name;
    const char* standIn;
};

// Liberation fonts share the advance widths of the fonts they replace, so layouts made for
// those keep their line breaks and fit. The old bitmap sans has no such twin; at its usual
// small sizes Liberation Sans comes closest.
constexpr Substitute Substitutes[] = {
    {"Arial", "Liberation Sans"},         {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier New", "Liberation Mono"},   {"Times New Roman", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
};

// Whether the font database lists a family of this name, in any case. Asked of the list
// itself: QFontDatabase::hasFamily first runs each name through fontconfig's substitution
// rules, which is slow for the program's handful of names at every start. A plain
// scan of the few dozen names: a case-folded set of them cost the start more to build than
// all of the window's lookups together.
bool IsListed(const QString& name)
{
    static const QStringList listed = QFontDatabase::families();
    return std::any_of(listed.begin(), listed.end(), [&](const QString& family) {
        return family.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString LookUpFamily(const QString& name)
{
    if (IsListed(name))
        return name;
    for (const Substitute& s : Substitutes) {
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0 &&
            IsListed(QLatin1String(s.standIn)))
            return QLatin1String(s.standIn);
    }
    return name;
}

// Positive heights give the cell; the em is the share of it that ascent and descent leave.
int PixelSizeForCellHeight(const QFont& font, int cellHeight)
{
    QFont probe(font);
    constexpr int probeSize = 100;
    probe.setPixelSize(probeSize);
    const QFontMetricsF metrics(probe);
    const qreal cell = metrics.ascent() + metrics.descent();
    if (cell <= 0)
        return cellHeight;
    return std::max(1, static_cast<int>(std::lround(cellHeight * probeSize / cell)));
}

} // namespace

int TFont::Size() const
{
    const int pixels = Height == 0 ? DefaultPixelHeight : std::abs(Height);
    return static_cast<int>(std::lround(pixels * 72.0 / 96.0));
}

void TFont::SetSize(int points)
{
    Height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QString SubstituteFamily(const QString& name)
{
    // Font database queries are slow enough to matter on every paint of every key.
    static QHash<QString, QString> cache;
    auto it = cache.constFind(name);
    if (it == cache.constEnd())
        it = cache.insert(name, LookUpFamily(name));
    return it.value();
}

QFont ToQFont(const TFont& font)
{
    QFont result(SubstituteFamily(font.Name));
    result.setStyleHint(QFont::SansSerif);
    result.setBold((font.Style & fsBold) != 0);
    result.setItalic((font.Style & fsItalic) != 0);
    result.setUnderline((font.Style & fsUnderline) != 0);
    result.setStrikeOut((font.Style & fsStrikeOut) != 0);
    // The layouts were made for text output that does not kern.
    result.setKerning(false);
    if (font.Quality == TFontQuality::fqNonAntialiased)
        result.setStyleStrategy(QFont::NoAntialias);
    else if (font.Quality == TFontQuality::fqAntialiased)
        result.setStyleStrategy(QFont::PreferAntialias);
    if (font.Height < 0)
        result.setPixelSize(-font.Height);
    else if (font.Height > 0)
        result.setPixelSize(PixelSizeForCellHeight(result, font.Height));
    else
        result.setPixelSize(DefaultPixelHeight);
    return result;
}

TFont FromQFont(const QFont& font, TColor color)
{
    TFont result;
    result.Name = font.family();
    if (font.pixelSize() > 0)
        result.Height = -font.pixelSize();
    else
        result.SetSize(static_cast<int>(std::lround(font.pointSizeF())));
    result.Style = (font.bold() ? fsBold : 0u) | (font.italic() ? fsItalic : 0u) |
                   (font.underline() ? fsUnderline : 0u) | (font.strikeOut() ? fsStrikeOut : 0u);
    result.Color = color;
    if (font.styleStrategy() & QFont::NoAntialias)
        result.Quality = TFontQuality::fqNonAntialiased;
    return result;
}
