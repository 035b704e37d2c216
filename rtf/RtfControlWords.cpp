// The table of control words the rich-text reader knows, and what each one does.
#include "rtf/RtfControlWords.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "rtf/RtfParser.h"

namespace {

// Used on both sides of zero by Twips, and as the upper bound for tab stops and the default tab
// distance. 22 inches at 1440 twips each give the 31680.
constexpr int kMaxTwips = 31680; // 22 inches: the largest page a word processor offers
// TabStop tests the size before it appends, so a paragraph holds at most 64 stops and later ones
// are dropped.
constexpr int kMaxTabStops = 64;
constexpr size_t kMaxCells = 63; // the most cells a row can have in a word processor

// Reads the parameter of an on/off word: \b and \b1 turn the property on, \b0 turns it off.
// HasParam is tested first, so a bare word means "on" whatever Param holds.
bool On(const TRtfToken& t)
{
    return !t.HasParam || t.Param != 0;
}
// Distances keep their sign, because a hanging first line or a row that starts left of the margin
// is negative: \fi-360 stays -360, while \li99999 becomes 31680.
int Twips(const TRtfToken& t)
{
    return std::clamp(t.Param, -kMaxTwips, kMaxTwips);
}

} // namespace

// The handlers; a friend of the parser, whose group state they change.
struct TRtfWords {
    using P = TRtfParser;
    using T = TRtfToken;
    using TDest = TRtfParser::TDest;
    using TPictureKind = TRtfParser::TPictureKind;
    using TPictureDef = TRtfParser::TPictureDef;
    using TColorDef = TRtfParser::TColorDef;

    // document
    template <int CodePage> static void DocumentCodePage(P& p, const T&)
    {
        // The last word read wins. After \ansi\ansicpg1251 the page is 1251, because \ansicpg
        // follows and overwrites the 1252 set here.
        p.DocCodePage = CodePage;
    }
    static void AnsiCodePage(P& p, const T& t)
    {
        // \ansicpg0 and negative numbers leave the page that \ansi, \mac, \pc or \pca chose.
        if (t.Param > 0)
            p.DocCodePage = t.Param;
    }
    // Only the number is kept: \deff stands in the header ahead of the font table, so there is no
    // entry to look up yet.
    static void DefaultFont(P& p, const T& t) { p.DefaultFont = t.Param; }
    static void DefaultTab(P& p, const T& t)
    {
        // A zero or negative distance is ignored, and the document keeps the default it has.
        if (t.Param <= 0)
            return;
        // Qt hands out the text option by value, so it has to be read, changed and set again; the
        // other options of the document are kept that way.
        QTextOption option = p.Doc.defaultTextOption();
        // Twips become pixels at 96 to the inch: 1440 / 15 = 96, so \deftab720 puts a default stop
        // at every 48 pixels.
        option.setTabStopDistance(std::min(t.Param, kMaxTwips) / 15.0);
        p.Doc.setDefaultTextOption(option);
    }
    static void UnicodeSkip(P& p, const T& t) { p.Top().Uc = std::max(0, t.Param); }
    static void Unicode(P& p, const T& t)
    {
        if (t.HasParam)
            p.AddUnicode(t.Param);
    }
    static void Binary(P& p, const T& t)
    {
        // The bytes are taken from the tokenizer before the destination is looked at. They are raw
        // data, and in a skipped group too they must be consumed, or a brace or backslash among
        // them would be read as markup. A bare \bin takes none.
        const QByteArrayView data = p.Tokens.ReadBinary(t.HasParam ? t.Param : 0);
        if (p.Top().Dest == TDest::dPicture)
            p.AppendPictureBytes(data);
        // A \* in front of \bin is used up here and does not carry over to the word after the
        // data.
        p.Starred = false;
    }

    // destinations
    static void FontTable(P& p, const T&)
    {
        // No entry is open until the table's first \f. The handlers with scope wsFontEntry use
        // CurrentFont without a null check, so they may run only after FontEntry has set it.
        p.Top().Dest = TDest::dFontTable;
        p.CurrentFont = nullptr;
    }
    static void ColorTable(P& p, const T&)
    {
        p.Top().Dest = TDest::dColorTable;
        // Colours are numbered by their place in the table, so a second table has to start from an
        // empty list; appended to the first, its colours would get the wrong numbers.
        p.Colors.clear();
        p.CurrentColor = {};
    }
    static void Picture(P& p, const T&)
    {
        p.Top().Dest = TDest::dPicture;
        // Starts from a blank definition, so that the kind, size and scale of the picture before
        // do not carry over to one that leaves them out.
        p.Picture = {};
    }
    static void Field(P& p, const T&)
    {
        p.Fields.emplace_back();
        // The group keeps the field's index rather than a pointer, because the list grows with
        // each further field and may move its elements. The first field gets 0.
        p.Top().Field = static_cast<int>(p.Fields.size()) - 1;
    }
    static void FieldInst(P& p, const T&) { p.Top().Dest = TDest::dFieldInst; }
    static void FieldResult(P& p, const T&) { p.BeginFieldResult(); }
    // The destination is set on the top group only; groups further out keep theirs.
    static void Skip(P& p, const T&) { p.Top().Dest = TDest::dSkip; }

    // font and colour tables
    static void FontEntry(P& p, const T& t)
    {
        // Opens the entry that the following \fcharset, \cpg and family words fill in, then resets
        // it, so that a font number defined twice keeps nothing of its first definition.
        p.CurrentFont = &p.Fonts[t.Param];
        *p.CurrentFont = {};
    }
    static void Charset(P& p, const T& t) { p.CurrentFont->Charset = t.Param; }
    static void FontCodePage(P& p, const T& t) { p.CurrentFont->CodePage = std::max(0, t.Param); }
    template <QFont::StyleHint Hint> static void FontFamily(P& p, const T&)
    {
        p.CurrentFont->Hint = Hint;
    }
    template <int TRtfParser::TColorDef::*Part> static void ColorPart(P& p, const T& t)
    {
        // Keeps each part within a byte: \red300 gives 255 and \green-5 gives 0.
        p.CurrentColor.*Part = std::clamp(t.Param, 0, 255);
    }

    // character formatting
    static void Font(P& p, const T& t) { p.Top().Char.Font = t.Param; }
    static void Plain(P& p, const T&)
    {
        // A reference to the group's own properties, so the assignment of {} below resets them in
        // place. That is why the link has to be copied out first and put back afterwards.
        TRtfCharProps& c = p.Top().Char;
        const int link = c.Link; // a field's result stays a link through \plain
        c = {};
        c.Link = link;
    }
    // The member is a template argument, not a function argument, so each instantiation is a plain
    // function with the signature that the word table's handler pointer expects.
    template <bool TRtfCharProps::*Prop> static void CharToggle(P& p, const T& t)
    {
        p.Top().Char.*Prop = On(t);
    }
    static void UnderlineNone(P& p, const T&) { p.Top().Char.Underline = false; }
    static void FontSize(P& p, const T& t)
    {
        // Sizes are in half-points: \fs24 is 12 points, and the cap of 3276 is 1638 points. Zero
        // and negative sizes leave the current size unchanged.
        if (t.Param > 0)
            p.Top().Char.FontSize = std::min(t.Param, 3276);
    }
    // Keeps the number as given, with no range check here. \cb, \highlight and \chcbpat all write
    // Background, so the last one read decides.
    template <int TRtfCharProps::*Prop> static void CharValue(P& p, const T& t)
    {
        p.Top().Char.*Prop = t.Param;
    }
    // Superscript and subscript share one field and so exclude each other: \super sets 1, and a
    // \sub after it replaces that with -1. \super0 and \sub0 both give 0, whichever of the two was
    // on.
    template <signed char Script> static void CharScript(P& p, const T& t)
    {
        p.Top().Char.Script = On(t) ? Script : 0;
    }
    static void NoSuperSub(P& p, const T&) { p.Top().Char.Script = 0; }

    // paragraphs
    static void Paragraph(P& p, const T&) { p.EndParagraph(); }
    // Replaces the whole set, so table membership, collected tab stops and a pending tab type go
    // back to their initial values along with alignment and indents.
    static void ParagraphDefaults(P& p, const T&) { p.Top().Para = {}; }
    template <TRtfAlign Align> static void ParaAlign(P& p, const T&) { p.Top().Para.Align = Align; }
    template <int TRtfParaProps::*Prop> static void ParaTwips(P& p, const T& t)
    {
        // The sign matters for more than indents: in RTF a negative \sl asks for an exact line
        // height and a positive one for a minimum, so it is passed on.
        p.Top().Para.*Prop = Twips(t);
    }
    // Says how LineSpacing is to be read: with \slmult1 it is a multiple of single spacing, where
    // 240 is one line, so \sl360\slmult1 means one and a half. The two are stored apart, so their
    // order does not matter.
    static void LineMultiple(P& p, const T& t) { p.Top().Para.LineMultiple = On(t); }
    static void InTable(P& p, const T&) { p.Top().Para.InTable = true; }
    // Depth is reduced to inside or outside: \itap0 leaves the table, while \itap1 and \itap2 both
    // count as inside.
    static void TableDepth(P& p, const T& t) { p.Top().Para.InTable = t.Param > 0; }
    static void TabStop(P& p, const T& t)
    {
        TRtfParaProps& para = p.Top().Para;
        // Stops at zero or to the left of it are dropped. The kind comes from the word before:
        // \tqr\tx4320 appends a right-aligned stop at 4320 twips.
        if (para.Tabs.size() < kMaxTabStops && t.Param > 0)
            para.Tabs.append(QTextOption::Tab(std::min(t.Param, kMaxTwips), para.NextTabType));
        // A kind holds for one stop only. It is reset even when the stop was dropped, so that it
        // cannot pass to the next one.
        para.NextTabType = QTextOption::LeftTab;
    }
    template <QTextOption::TabType Type> static void TabKind(P& p, const T&)
    {
        p.Top().Para.NextTabType = Type;
    }

    // characters
    template <char16_t Ch> static void Symbol(P& p, const T&) { p.AddChar(Ch); }
    static void FootnoteMark(P& p, const T&)
    {
        // The counter is raised before use, so the first mark is 1. The number goes in digit by
        // digit, the tenth mark as '1' and then '0', and takes the formatting of the surrounding
        // text.
        for (const QChar ch : QString::number(++p.FootnoteCount))
            p.AddChar(ch.unicode());
    }

    // tables
    static void RowDefaults(P& p, const T&)
    {
        // Without this reset the edges of the new row would be appended to those of the row
        // before. The border target and pending shading go too, as both belong to a definition
        // that is now over.
        p.RowDef = {};
        p.BorderTarget = 0;
        p.CellShading = 0;
    }
    static void Cell(P& p, const T&)
    {
        // Pending text has to go out before the cell is closed, or it would end up in the next
        // one.
        p.FlushRun();
        p.Writer.CellEnd(p.Top().Para);
    }
    static void Row(P& p, const T&)
    {
        // Text still pending belongs to this row and goes out before the row ends. The row
        // definition itself is kept, so a row that follows without its own \trowd uses the same
        // one.
        p.FlushRun();
        QList<QColor> shading;
        // Each defined cell gets an entry, with an invalid QColor for one without shading, so that
        // positions match the cells: shadings 0, 3, 0 give invalid, colour 3, invalid.
        for (const TRtfCellDef& cell : p.RowDef.Cells)
            shading.append(cell.Shading > 0 ? p.Color(cell.Shading) : QColor());
        p.Writer.RowEnd(shading);
    }
    static void CellRight(P& p, const T& t)
    {
        // \cellx closes a cell's definition, so the shading read before it is stored with the
        // edge. In \clcbpat3\cellx2880\cellx5760 the first cell gets shading 3 and the second 0.
        // Cells past the limit are dropped.
        if (p.RowDef.Cells.size() < kMaxCells)
            p.RowDef.Cells.push_back({Twips(t), p.CellShading});
        // Shading applies to one cell; it is cleared even if that cell was dropped.
        p.CellShading = 0;
    }
    static void RowLeft(P& p, const T& t) { p.RowDef.Left = Twips(t); }
    // A gap cannot be negative, so the range here is 0 to kMaxTwips.
    static void RowGap(P& p, const T& t) { p.RowDef.Gap = std::max(0, Twips(t)); }
    template <TRtfAlign Align> static void RowAlign(P& p, const T&) { p.RowDef.Align = Align; }
    static void CellShading(P& p, const T& t) { p.CellShading = t.Param; }
    template <int Target> static void BorderTarget(P& p, const T&) { p.BorderTarget = Target; }
    static void BorderStyle(P& p, const T&)
    {
        // Style words do not say what they style; the side word before them does. \clbrdrt\brdrs
        // turns the borders on, while \brdrb\brdrs, a paragraph border, changes nothing. It is one
        // flag for the whole row, so a single styled side is enough, and it stays set until
        // \trowd.
        if (p.BorderTarget == 1)
            p.RowDef.Borders = true;
    }

    // pictures
    template <TRtfParser::TPictureKind Kind> static void PictureKind(P& p, const T&)
    {
        p.Picture.Kind = Kind;
    }
    template <int TRtfParser::TPictureDef::*Prop> static void PictureValue(P& p, const T& t)
    {
        // Stored as written, without the clamp that paragraph and row distances get.
        p.Picture.*Prop = t.Param;
    }
};

namespace {

using K = TRtfWordKind;
using S = TRtfWordScope;
using W = TRtfWords;
using D = TRtfWordDef;
using TPic = W::TPictureKind;
using TPictureDef = W::TPictureDef;
using TColorDef = W::TColorDef;

// Families of words that all do the same: one entry each, named from a list.
struct TFamily {
    // An entry with its name left empty; kWords copies it once for each name and fills the name
    // in.
    D Like;
    // Only a view, so the list must outlive it; those used here are constants at namespace scope.
    std::span<const std::string_view> Names;
};

constexpr std::string_view kUnderlines[] = {
    "ul",       "uld",       "uldash",     "uldashd", "uldashdd",   "uldb",
    "ulth",     "ulw",       "ulwave",     "ulhwave", "ululdbwave", "ulthd",
    "ulthdash", "ulthdashd", "ulthdashdd", "ulldash", "ulthldash"};
constexpr std::string_view kCellBorders[] = {"clbrdrt", "clbrdrb", "clbrdrl", "clbrdrr", "trbrdrt",
                                             "trbrdrb", "trbrdrl", "trbrdrr", "trbrdrh", "trbrdrv"};
// These must be known even though paragraph borders set nothing: they move the target away from
// the table, so that a style word after them is not counted for the row.
constexpr std::string_view kParaBorders[] = {"brdrt", "brdrb", "brdrl", "brdrr", "brdrbtw", "box"};
constexpr std::string_view kBorderStyles[] = {
    "brdrs",     "brdrth",     "brdrsh",     "brdrdb",      "brdrdot",    "brdrdash",
    "brdrhair",  "brdrdashsm", "brdrdashd",  "brdrdashdd",  "brdrtriple", "brdrwavy",
    "brdrinset", "brdroutset", "brdremboss", "brdrengrave", "brdrframe"};
constexpr std::string_view kOtherPictures[] = {"emfblip",    "wmetafile", "macpict",
                                               "pmmetafile", "dibitmap",  "wbitmap"};
// Destinations whose text is never part of what a viewer shows. Starred ones (\*\name) are
// skipped without being listed.
// the style, list, revision and theme tables and the font table's extras
constexpr std::string_view kSkippedTables[] = {"stylesheet",
                                               "listtable",
                                               "listoverridetable",
                                               "revtbl",
                                               "rsidtbl",
                                               "xmlnstbl",
                                               "pgdsctbl",
                                               "filetbl",
                                               "protusertbl",
                                               "expandedcolortbl",
                                               "latentstyles",
                                               "themedata",
                                               "colorschememapping",
                                               "datastore",
                                               "defchp",
                                               "defpap",
                                               "generator",
                                               "wgrffmtfilter",
                                               "mmathPr",
                                               "fontemb",
                                               "fontfile",
                                               "panose",
                                               "falt",
                                               "fchars",
                                               "lchars"};
// the document's properties
constexpr std::string_view kSkippedInfo[] = {
    "info",      "title",   "subject",   "author",   "operator", "keywords",
    "doccomm",   "company", "buptim",    "creatim",  "printim",  "revtim",
    "hlinkbase", "docvar",  "userprops", "template", "private",  "comment"};
// headers, footers, notes, annotations, index and bookmark marks
constexpr std::string_view kSkippedMargins[] = {
    "header",  "headerl",  "headerr",  "headerf",    "footer",  "footerl",
    "footerr", "footerf",  "footnote", "ftnsep",     "ftnsepc", "ftncn",
    "aftnsep", "aftnsepc", "aftncn",   "annotation", "atnid",   "atnauthor",
    "atndate", "atnref",   "atnicn",   "atrfstart",  "atrfend", "xe",
    "tc",      "txe",      "rxe",      "bkmkstart",  "bkmkend", "fldtitle"};
// objects, shapes, picture alternatives, list numbering and revision history
constexpr std::string_view kSkippedObjects[] = {
    "object",     "objdata",   "shp",        "shpinst", "shprslt",        "shpgrp",
    "shptxt",     "do",        "nonshppict", "blipuid", "picprop",        "listpicture",
    "background", "pn",        "pntxta",     "pntxtb",  "nesttableprops", "oldcprops",
    "oldpprops",  "oldsprops", "oldtprops",  "ud"};

// Skipped destinations are valid in any scope because they also stand inside other destinations.
// \falt, for one, sits in a font entry, where its text could otherwise be taken for part of the
// font's name.
constexpr TFamily kFamilies[] = {
    {{{}, K::rkToggle, S::wsText, W::CharToggle<&TRtfCharProps::Underline>}, kUnderlines},
    {{{}, K::rkFlag, S::wsText, W::BorderTarget<1>}, kCellBorders},
    {{{}, K::rkFlag, S::wsText, W::BorderTarget<0>}, kParaBorders},
    {{{}, K::rkFlag, S::wsText, W::BorderStyle}, kBorderStyles},
    {{{}, K::rkFlag, S::wsPicture, W::PictureKind<TPic::pkOther>}, kOtherPictures},
    {{{}, K::rkDestination, S::wsAnywhere, W::Skip}, kSkippedTables},
    {{{}, K::rkDestination, S::wsAnywhere, W::Skip}, kSkippedInfo},
    {{{}, K::rkDestination, S::wsAnywhere, W::Skip}, kSkippedMargins},
    {{{}, K::rkDestination, S::wsAnywhere, W::Skip}, kSkippedObjects},
};

// Order is free here, since kWords sorts the entries. A name may appear again only with another
// scope, as \f does: in the font table it opens an entry, in text it selects a font. A null
// handler marks a word that is known but has nothing to change.
constexpr std::array kSingleWords = {
    // document
    D{"ansi", K::rkFlag, S::wsText, W::DocumentCodePage<1252>},
    D{"mac", K::rkFlag, S::wsText, W::DocumentCodePage<10000>},
    D{"pc", K::rkFlag, S::wsText, W::DocumentCodePage<437>},
    D{"pca", K::rkFlag, S::wsText, W::DocumentCodePage<850>},
    D{"ansicpg", K::rkValue, S::wsText, W::AnsiCodePage},
    D{"deff", K::rkValue, S::wsText, W::DefaultFont},
    D{"deftab", K::rkValue, S::wsText, W::DefaultTab},
    D{"uc", K::rkValue, S::wsText, W::UnicodeSkip},
    D{"u", K::rkValue, S::wsText, W::Unicode},
    D{"bin", K::rkBinary, S::wsAnywhere, W::Binary},
    // destinations
    D{"fonttbl", K::rkDestination, S::wsText, W::FontTable},
    D{"colortbl", K::rkDestination, S::wsText, W::ColorTable},
    D{"pict", K::rkDestination, S::wsText, W::Picture},
    D{"field", K::rkDestination, S::wsText, W::Field},
    D{"fldinst", K::rkOptionalDestination, S::wsText, W::FieldInst},
    D{"fldrslt", K::rkDestination, S::wsText, W::FieldResult},
    // its content is read as if the group were not there
    D{"shppict", K::rkOptionalDestination, S::wsText, nullptr},
    // font table
    D{"f", K::rkValue, S::wsFontTable, W::FontEntry},
    D{"fcharset", K::rkValue, S::wsFontEntry, W::Charset},
    D{"cpg", K::rkValue, S::wsFontEntry, W::FontCodePage},
    D{"froman", K::rkFlag, S::wsFontEntry, W::FontFamily<QFont::Serif>},
    D{"fswiss", K::rkFlag, S::wsFontEntry, W::FontFamily<QFont::SansSerif>},
    D{"fmodern", K::rkFlag, S::wsFontEntry, W::FontFamily<QFont::Monospace>},
    D{"fscript", K::rkFlag, S::wsFontEntry, W::FontFamily<QFont::Cursive>},
    D{"fdecor", K::rkFlag, S::wsFontEntry, W::FontFamily<QFont::Decorative>},
    D{"fnil", K::rkFlag, S::wsFontEntry, nullptr}, // the hint an entry starts with
    D{"ftech", K::rkFlag, S::wsFontEntry, nullptr},
    // colour table
    D{"red", K::rkValue, S::wsColorTable, W::ColorPart<&TColorDef::Red>},
    D{"green", K::rkValue, S::wsColorTable, W::ColorPart<&TColorDef::Green>},
    D{"blue", K::rkValue, S::wsColorTable, W::ColorPart<&TColorDef::Blue>},
    // character formatting
    D{"f", K::rkValue, S::wsText, W::Font},
    D{"plain", K::rkFlag, S::wsText, W::Plain},
    D{"b", K::rkToggle, S::wsText, W::CharToggle<&TRtfCharProps::Bold>},
    D{"i", K::rkToggle, S::wsText, W::CharToggle<&TRtfCharProps::Italic>},
    D{"ulnone", K::rkFlag, S::wsText, W::UnderlineNone},
    D{"strike", K::rkToggle, S::wsText, W::CharToggle<&TRtfCharProps::Strike>},
    D{"striked", K::rkToggle, S::wsText, W::CharToggle<&TRtfCharProps::Strike>},
    D{"caps", K::rkToggle, S::wsText, W::CharToggle<&TRtfCharProps::Caps>},
    D{"scaps", K::rkToggle, S::wsText, W::CharToggle<&TRtfCharProps::SmallCaps>},
    D{"v", K::rkToggle, S::wsText, W::CharToggle<&TRtfCharProps::Hidden>},
    D{"fs", K::rkValue, S::wsText, W::FontSize},
    D{"cf", K::rkValue, S::wsText, W::CharValue<&TRtfCharProps::Foreground>},
    D{"cb", K::rkValue, S::wsText, W::CharValue<&TRtfCharProps::Background>},
    D{"highlight", K::rkValue, S::wsText, W::CharValue<&TRtfCharProps::Background>},
    D{"chcbpat", K::rkValue, S::wsText, W::CharValue<&TRtfCharProps::Background>},
    D{"super", K::rkToggle, S::wsText, W::CharScript<1>},
    D{"sub", K::rkToggle, S::wsText, W::CharScript<-1>},
    D{"nosupersub", K::rkFlag, S::wsText, W::NoSuperSub},
    // paragraphs; a page, section or column break is a paragraph end in a continuous viewer
    D{"par", K::rkSymbol, S::wsText, W::Paragraph},
    D{"page", K::rkSymbol, S::wsText, W::Paragraph},
    D{"sect", K::rkSymbol, S::wsText, W::Paragraph},
    D{"column", K::rkSymbol, S::wsText, W::Paragraph},
    D{"pard", K::rkFlag, S::wsText, W::ParagraphDefaults},
    D{"ql", K::rkFlag, S::wsText, W::ParaAlign<TRtfAlign::raLeft>},
    D{"qc", K::rkFlag, S::wsText, W::ParaAlign<TRtfAlign::raCenter>},
    D{"qr", K::rkFlag, S::wsText, W::ParaAlign<TRtfAlign::raRight>},
    D{"qj", K::rkFlag, S::wsText, W::ParaAlign<TRtfAlign::raJustify>},
    D{"qd", K::rkFlag, S::wsText, W::ParaAlign<TRtfAlign::raJustify>},
    D{"li", K::rkValue, S::wsText, W::ParaTwips<&TRtfParaProps::LeftIndent>},
    D{"ri", K::rkValue, S::wsText, W::ParaTwips<&TRtfParaProps::RightIndent>},
    D{"fi", K::rkValue, S::wsText, W::ParaTwips<&TRtfParaProps::FirstIndent>},
    D{"sb", K::rkValue, S::wsText, W::ParaTwips<&TRtfParaProps::SpaceBefore>},
    D{"sa", K::rkValue, S::wsText, W::ParaTwips<&TRtfParaProps::SpaceAfter>},
    D{"sl", K::rkValue, S::wsText, W::ParaTwips<&TRtfParaProps::LineSpacing>},
    D{"slmult", K::rkToggle, S::wsText, W::LineMultiple},
    D{"intbl", K::rkFlag, S::wsText, W::InTable},
    D{"itap", K::rkValue, S::wsText, W::TableDepth},
    D{"tx", K::rkValue, S::wsText, W::TabStop},
    D{"tb", K::rkValue, S::wsText, W::TabStop},
    D{"tqr", K::rkFlag, S::wsText, W::TabKind<QTextOption::RightTab>},
    D{"tqdec", K::rkFlag, S::wsText, W::TabKind<QTextOption::RightTab>},
    D{"tqc", K::rkFlag, S::wsText, W::TabKind<QTextOption::CenterTab>},
    // special characters
    D{"line", K::rkSymbol, S::wsText, W::Symbol<0x2028>},
    D{"tab", K::rkSymbol, S::wsText, W::Symbol<u'\t'>},
    D{"emdash", K::rkSymbol, S::wsText, W::Symbol<0x2014>},
    D{"endash", K::rkSymbol, S::wsText, W::Symbol<0x2013>},
    D{"emspace", K::rkSymbol, S::wsText, W::Symbol<0x2003>},
    D{"enspace", K::rkSymbol, S::wsText, W::Symbol<0x2002>},
    D{"qmspace", K::rkSymbol, S::wsText, W::Symbol<0x2005>},
    D{"bullet", K::rkSymbol, S::wsText, W::Symbol<0x2022>},
    D{"lquote", K::rkSymbol, S::wsText, W::Symbol<0x2018>},
    D{"rquote", K::rkSymbol, S::wsText, W::Symbol<0x2019>},
    D{"ldblquote", K::rkSymbol, S::wsText, W::Symbol<0x201C>},
    D{"rdblquote", K::rkSymbol, S::wsText, W::Symbol<0x201D>},
    D{"zwj", K::rkSymbol, S::wsText, W::Symbol<0x200D>},
    D{"zwnj", K::rkSymbol, S::wsText, W::Symbol<0x200C>},
    D{"ltrmark", K::rkSymbol, S::wsText, W::Symbol<0x200E>},
    D{"rtlmark", K::rkSymbol, S::wsText, W::Symbol<0x200F>},
    D{"chftn", K::rkSymbol, S::wsText, W::FootnoteMark},
    // tables; nested tables are shown as paragraphs
    D{"trowd", K::rkFlag, S::wsText, W::RowDefaults},
    D{"cell", K::rkSymbol, S::wsText, W::Cell},
    D{"row", K::rkSymbol, S::wsText, W::Row},
    D{"nestcell", K::rkSymbol, S::wsText, W::Paragraph},
    D{"nestrow", K::rkSymbol, S::wsText, W::Paragraph},
    D{"cellx", K::rkValue, S::wsText, W::CellRight},
    D{"trleft", K::rkValue, S::wsText, W::RowLeft},
    D{"trgaph", K::rkValue, S::wsText, W::RowGap},
    D{"trqc", K::rkFlag, S::wsText, W::RowAlign<TRtfAlign::raCenter>},
    D{"trqr", K::rkFlag, S::wsText, W::RowAlign<TRtfAlign::raRight>},
    D{"trql", K::rkFlag, S::wsText, W::RowAlign<TRtfAlign::raLeft>},
    D{"clcbpat", K::rkValue, S::wsText, W::CellShading},
    // no border: what a cell has until a style is given
    D{"brdrnone", K::rkFlag, S::wsText, nullptr},
    D{"brdrnil", K::rkFlag, S::wsText, nullptr},
    D{"brdrtbl", K::rkFlag, S::wsText, nullptr},
    // pictures
    D{"pngblip", K::rkFlag, S::wsPicture, W::PictureKind<TPic::pkPng>},
    D{"jpegblip", K::rkFlag, S::wsPicture, W::PictureKind<TPic::pkJpeg>},
    D{"picw", K::rkValue, S::wsPicture, W::PictureValue<&TPictureDef::Width>},
    D{"pich", K::rkValue, S::wsPicture, W::PictureValue<&TPictureDef::Height>},
    D{"picwgoal", K::rkValue, S::wsPicture, W::PictureValue<&TPictureDef::GoalWidth>},
    D{"pichgoal", K::rkValue, S::wsPicture, W::PictureValue<&TPictureDef::GoalHeight>},
    D{"picscalex", K::rkValue, S::wsPicture, W::PictureValue<&TPictureDef::ScaleX>},
    D{"picscaley", K::rkValue, S::wsPicture, W::PictureValue<&TPictureDef::ScaleY>},
};

// Evaluated at compile time, as it must be to give kWords its array size; names added to a family
// list are counted without further edits.
constexpr size_t FamilySize()
{
    size_t n = 0;
    for (const TFamily& family : kFamilies)
        n += family.Names.size();
    return n;
}

// All entries, sorted so that those of one name stand together.
constexpr auto kWords = [] {
    // The size is exactly what the two steps below write. A spare element would keep an empty name
    // and enter the lookup as a word of its own.
    std::array<D, kSingleWords.size() + FamilySize()> words{};
    auto out = std::copy(kSingleWords.begin(), kSingleWords.end(), words.begin());
    for (const TFamily& family : kFamilies)
        for (const std::string_view name : family.Names) {
            *out = family.Like;
            // Names the entry just copied, then moves on to the next free one.
            out++->Name = name;
        }
    // Sorting by name makes the entries of one name a contiguous run, which a slot can describe
    // with a start and a count. Scope as second key puts true duplicates side by side.
    std::sort(words.begin(), words.end(), [](const D& a, const D& b) {
        return a.Name < b.Name || (a.Name == b.Name && a.Scope < b.Scope);
    });
    return words;
}();

constexpr bool NoDuplicates()
{
    // Comparing neighbours is enough, because the sort puts equal pairs of name and scope next to
    // each other.
    for (size_t i = 1; i < kWords.size(); ++i)
        if (kWords[i - 1].Name == kWords[i].Name && kWords[i - 1].Scope == kWords[i].Scope)
            return false;
    return true;
}
static_assert(NoDuplicates(), "a word is listed twice for the same scope");

// Every control word of a document is looked up: an open-addressing hash of the names,
// built at compile time, needs no allocation and rarely more than one comparison.
constexpr std::uint32_t NameHash(std::string_view name)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr size_t kSlotCount = 1024; // a power of two, about four slots per name
// Keeping the table less than half full guarantees empty slots, which the probing loops in kSlots
// and Find need in order to end. The second limit lets entry numbers and counts fit the 16-bit
// fields of TSlot.
static_assert(kWords.size() < kSlotCount / 2 && kWords.size() < 0xFFFF);

// One name with all its scopes: the slot of "f" has a Count of 2. A slot stores no name, so Find
// compares with the entry that First points to.
struct TSlot {
    std::uint16_t First = 0; // the name's first entry in kWords
    std::uint16_t Count = 0; // 0: an empty slot
};

constexpr auto kSlots = [] {
    std::array<TSlot, kSlotCount> table{};
    // Moves from name to name, not from entry to entry: i advances by the length of the run at the
    // end of the body.
    for (size_t i = 0; i < kWords.size();) {
        size_t n = 1;
        while (i + n < kWords.size() && kWords[i + n].Name == kWords[i].Name)
            ++n;
        // With a power of two the mask equals the remainder of a division by 1024, giving a slot
        // from 0 to 1023.
        size_t slot = NameHash(kWords[i].Name) & (kSlotCount - 1);
        // A slot taken by another name sends this one to the next, wrapping from 1023 to 0. Find
        // has to probe in the same order, or it would miss names that were moved.
        while (table[slot].Count != 0)
            slot = (slot + 1) & (kSlotCount - 1);
        table[slot] = {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(n)};
        i += n;
    }
    return table;
}();

constexpr std::span<const D> Find(std::string_view key)
{
    // Probes from the name's own slot until it meets the name or an empty slot. An empty one
    // proves the name absent, since kSlots would have put it there and nothing is ever removed.
    for (size_t slot = NameHash(key) & (kSlotCount - 1); kSlots[slot].Count != 0;
         slot = (slot + 1) & (kSlotCount - 1)) {
        const TSlot& s = kSlots[slot];
        // Different names can share a slot, so the hash alone decides nothing. The comparison is
        // exact and case-sensitive, as RTF control words are.
        if (kWords[s.First].Name == key)
            return {kWords.begin() + s.First, s.Count};
    }
    return {};
}

constexpr bool EveryWordIsFound()
{
    for (const D& word : kWords) {
        const std::span<const D> found = Find(word.Name);
        // Finding the right name is not enough: the entry itself has to lie within the returned
        // span, which shows that the run covers all scopes of the name.
        if (found.empty() || found.front().Name != word.Name || &word < found.data() ||
            &word >= found.data() + found.size())
            return false;
    }
    // Samples of what must not match: the empty name, a known word with a letter added, and a
    // wrong case. \f has to return both its entries.
    return Find("").empty() && Find("ulx").empty() && Find("B").empty() && Find("f").size() == 2;
}
// Runs in the compiler, so a table and a lookup that disagree stop the build instead of losing
// words at run time.
static_assert(EveryWordIsFound());

} // namespace

// Takes the name without its backslash and returns one entry per scope, or an empty span for an
// unknown word; the caller picks by scope. The span points into a constant table and stays valid
// for the whole run, whatever happens to the bytes of the name.
std::span<const TRtfWordDef> FindRtfWords(QByteArrayView name)
{
    // Views the same bytes without a copy; the length is passed along, so the name needs no
    // terminating zero.
    return Find(std::string_view(name.data(), static_cast<size_t>(name.size())));
}
