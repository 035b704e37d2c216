// Fonts as the program describes them: a family name, a height in pixels, a style and a
// colour. Families that the system lacks are replaced by installed ones with the same metrics.
#pragma once

#include <QFont>
#include <QString>

#include "platform/qt/Colors.h"

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned; // a combination of TFontStyle bits

enum class TFontQuality { fqDefault, fqAntialiased, fqNonAntialiased };

class TFont {
public:
    // The default font: "MS Sans Serif", 8 points (11 pixels), plain, window-text colour.
    TFont() = default;
    TFont(const QString& name, int height, TFontStyles style = 0, TColor color = clWindowText)
        : Name(name), Height(height), Style(style), Color(color)
    {
    }

    QString Name = QStringLiteral("MS Sans Serif");
    // Negative: the character height in pixels (the em size); positive: the cell height
    // (ascent plus descent); 0: the default height.
    int Height = -11;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
    TFontQuality Quality = TFontQuality::fqDefault;

    // Points at 96 pixels per inch (the program does not scale).
    int Size() const;
    void SetSize(int points);

    bool operator==(const TFont&) const = default;
};

// The installed family used for name: the name itself when installed, else its
// metric-compatible stand-in (Arial, Arial Narrow, Courier New, Times New Roman, MS Sans Serif).
QString SubstituteFamily(const QString& name);

QFont ToQFont(const TFont& font);

// A font description of a Qt font; the family is taken as it stands.
TFont FromQFont(const QFont& font, TColor color);
