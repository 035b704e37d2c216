// The character, paragraph and table-row properties that rich text sets with its control
// words, as the reader keeps them per group and hands them to the document writer.
#pragma once

#include <vector>

#include <QList>
#include <QTextOption>

// Character properties. Fonts and colours are indexes into the document's tables.
struct TRtfCharProps {
    int Font = -1;       // \fN; -1: the document's default font (\deffN)
    int FontSize = 24;   // \fsN, half points
    int Foreground = -1; // \cfN; -1: the viewer's text colour
    int Background = 0;  // \cbN, \highlightN; 0: none
    int Link = -1;       // the hyperlink field this text shows, -1: none
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool Caps = false;
    bool SmallCaps = false;
    bool Hidden = false;    // \v: text that is not shown
    signed char Script = 0; // 1 superscript, -1 subscript

    bool operator==(const TRtfCharProps&) const = default;
};

enum class TRtfAlign : unsigned char { raLeft, raCenter, raRight, raJustify };

// Paragraph properties; lengths in twips (1/1440 inch), as the writer gives them.
struct TRtfParaProps {
    TRtfAlign Align = TRtfAlign::raLeft;
    int LeftIndent = 0;        // \li
    int RightIndent = 0;       // \ri
    int FirstIndent = 0;       // \fi, relative to LeftIndent; negative for a hanging indent
    int SpaceBefore = 0;       // \sb
    int SpaceAfter = 0;        // \sa
    int LineSpacing = 0;       // \sl; 0: single
    bool LineMultiple = false; // \slmult1: LineSpacing is in 240ths of a line
    bool InTable = false;      // \intbl
    QTextOption::TabType NextTabType = QTextOption::LeftTab; // set by \tqr, \tqc, \tqdec
    QList<QTextOption::Tab> Tabs; // positions in twips from the left margin

    bool operator==(const TRtfParaProps&) const = default;
};

// One cell of a table row definition.
struct TRtfCellDef {
    int Right = 0;   // \cellxN: the cell's right edge in twips
    int Shading = 0; // \clcbpatN: background colour index, 0: none
};

// The row definition that \trowd starts and the cells of the next \row follow.
struct TRtfRowDef {
    std::vector<TRtfCellDef> Cells;
    int Left = 0; // \trleft
    int Gap = -1; // \trgaph: half the space between cells; -1: not given
    bool Borders = false;
    TRtfAlign Align = TRtfAlign::raLeft; // \trqc, \trqr
};
