// The rich-text reader on small hand-made documents: the text each construct yields, the
// formats it sets, tables and pictures.
#include "rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include "tests/rtf/QtPrinters.h"

namespace {

// Feeds short RTF strings to LoadRichText and inspects the QTextDocument it fills. The
// parameterised cases compare plain text only; the later tests look up a marker word with Find and
// read the character, block or table format at that place. Picture tests encode a small image,
// embed it as hex or binary data and count the image fragments that come out. Lengths in the RTF
// are twips, and the expected pixel values follow from 15 twips to a pixel.
QString PlainText(const QByteArray& rtf)
{
    QTextDocument doc;
    EXPECT_TRUE(LoadRichText(rtf, doc));
    return doc.toPlainText();
}

// The text without Qt's mapping of no-break spaces and line separators.
QString RawText(const QByteArray& rtf)
{
    // Unlike toPlainText(), toRawText() leaves U+00A0 and U+2028 as they are, so the tests can
    // tell them from a blank and a paragraph end.
    QTextDocument doc;
    EXPECT_TRUE(LoadRichText(rtf, doc));
    return doc.toRawText();
}

// The match is selected and the cursor stands at its end, so charFormat() gives the format of the
// last matched character. The search ignores case and takes the first hit, so a marker word must
// not occur earlier in the document, even inside another word.
QTextCursor Find(const QTextDocument& doc, const QString& text)
{
    const QTextCursor cursor = doc.find(text);
    EXPECT_FALSE(cursor.isNull()) << text.toStdString();
    return cursor;
}

// One row of the table below: Name becomes part of the test's name and so may hold only letters
// and digits and must be unique.
struct TTextCase {
    const char* Name;
    const char* Rtf;
    const char* Text; // UTF-8
};

// googletest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const TTextCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RtfText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(RtfText, GivesThePlainText)
{
    const TTextCase& c = GetParam();
    // Compared as UTF-8 bytes, so the expected strings can stand in the table as ordinary
    // literals.
    EXPECT_EQ(PlainText(c.Rtf).toStdString(), c.Text);
}

// A table starts with a line of its own in the plain text (Qt's frame mark).
// clang-format off
const TTextCase kTextCases[] = {
    {"DelimiterSpaceBelongsToTheWord", R"({\rtf1 {\b fett}\b0 normal\i  kursiv})", "fettnormal kursiv"},
    {"ParagraphsAndLines", R"({\rtf1 eins\par zwei\line drei})", "eins\nzwei\ndrei"},
    {"BackslashAtLineEndIsAParagraph", "{\\rtf1 eins\\\r\nzwei}", "eins\nzwei"},
    {"LineEndsInTheSourceAreIgnored", "{\\rtf1 zu\r\nsam\nmen}", "zusammen"},
    {"TabWordAndRawTab", "{\\rtf1 a\\tab b\tc}", "a\tb\tc"},
    {"EscapedSpecials", R"({\rtf1 \{x\}\\})", "{x}\\"},
    {"Cp1252ByDefault", R"({\rtf1\ansi Gr\'fc\'dfe \'80 \'84ja\'93})", "Grüße € „ja“"},
    {"AnsiCodePage1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", "Привет"},
    {"AnsiCodePage1250", R"({\rtf1\ansi\ansicpg1250 \'e8\'9a\'9e})", "čšž"},
    {"MacRoman", R"({\rtf1\mac \'8a\'9a\'a7})", "äöß"},
    {"DosCodePage437", R"({\rtf1\pc \'84\'94\'e1})", "äöß"},
    {"DosCodePage850", R"({\rtf1\pca \'8e\'99\'9a})", "ÄÖÜ"},
    {"FontCharsetWins", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}{\f2\fcharset204 Arial Cyr;}}\f0\'e8\f1\'e8\f2\'e8})", "èčи"},
    {"FontCodePageWins", R"({\rtf1\ansi{\fonttbl{\f0\fcharset0\cpg1251 X;}}\f0\'c0})", "А"},
    {"DoubleByteCharset", R"({\rtf1\ansi{\fonttbl{\f0\fcharset134 SimSun;}}\f0\'d6\'d0\'b9\'fa})", "中国"},
    {"DefaultFontGivesTheCodePage", R"({\rtf1\ansi\deff1{\fonttbl{\f0 A;}{\f1\fcharset238 B;}}\'e8\plain\'e8})", "čč"},
    {"SymbolFont", R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\f1 abp\'b7\f0 abp})", "αβπ•abp"},
    {"WingdingsBullet", R"({\rtf1{\fonttbl{\f1\fcharset2 Wingdings;}}\f1\'a7\'fc})", "▪✔"},
    {"UnicodeSkipsOneFallback", R"({\rtf1 \u8364?\u8364 xy})", "€€y"},
    {"UnicodeSkipsHexFallback", R"({\rtf1 Stra\u223\'dfe})", "Straße"},
    {"Uc2SkipsTwo", R"({\rtf1\uc2 \u12354\'82\'a0!})", "あ!"},
    {"Uc0SkipsNothing", R"({\rtf1\uc0 \u228 a})", "äa"},
    {"UcIsScopedToItsGroup", R"({\rtf1 {\uc2\u228 xy}\u228 xy})", "ääy"},
    {"SkippingStopsAtAGroup", R"({\rtf1\uc3 {\u228 a}b})", "äb"},
    {"SkippedControlWordCounts", R"({\rtf1 \u8804\tab x})", "≤x"},
    {"NegativeUnicode", R"({\rtf1 \u-3913?})", "\uF0B7"},
    {"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
    {"LoneSurrogatesAreReplaced", R"({\rtf1 \u-10179?x\u-8704?})", "\uFFFDx\uFFFD"},
    {"OutOfRangeUnicode", R"({\rtf1 \u99999999999 x\u-70000 y.})", "\uFFFD\uFFFD."},
    {"BrokenHexEscapeIsDropped", R"({\rtf1 a\'zzb\'4})", "azzb"},
    {"DashesQuotesBullets", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})", "—–•‘’“”"},
    {"FootnoteMarkWithoutItsText", R"({\rtf1 Text\chftn{\footnote\chftn  geheim} weiter})", "Text1 weiter"},
    {"HiddenText", R"({\rtf1 sicht{\v versteckt}bar\v  weg\v0 !})", "sichtbar!"},
    {"FieldShowsItsResult", R"({\rtf1 {\field{\*\fldinst HYPERLINK "https://example.org"}{\fldrslt Beispiel}} und {\field{\fldinst PAGE}{\fldrslt 3}}})", "Beispiel und 3"},
    {"SymbolFieldWithoutResult", R"({\rtf1 ({\field{\*\fldinst SYMBOL 183 \\f "Symbol" \\s 12}{\fldrslt }})})", "(•)"},
    {"ListTextIsKept", R"({\rtf1{\*\pn\pnlvlblt{\pntxtb X}}{\pntext\bullet\tab}Eins\par{\listtext 2.\tab}Zwei})", "•\tEins\n2.\tZwei"},
    {"OldListDestinationIsSkipped", R"({\rtf1{\pn\pnlvlblt{\pntxtb X}}Text})", "Text"},
    {"DestinationsDoNotLeak",
     R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
     R"({\info{\title Titel}{\author Autor}}{\header Kopf}{\footer Fuss}{\*\generator Prog;})"
     R"({\*\unbekannt geheim}{\object\objemb{\*\objdata 0102}{\result Ergebnis}})"
     R"({\shp{\*\shpinst{\sp{\sn x}{\sv y}}}{\shprslt Ersatz}}{\pict\wmetafile8 0102}sichtbar})",
     "sichtbar"},
    {"StarredTextDestinationInTheMiddle", R"({\rtf1 a{\*\bkmkstart Marke}b})", "ab"},
    {"BinarySkipsItsBytes", "{\\rtf1 a\\bin5 }}{\\zb}", "ab"},
    {"ClosingBraceEndsTheDocument", R"({\rtf1 drin}draussen})", "drin"},
    {"UnclosedDocumentShowsItsText", R"({\rtf1 {\b eins {\i zwei)", "eins zwei"},
    {"TableCellsAreLines", R"({\rtf1\trowd\cellx1000\cellx2000\intbl A\cell B\cell\row\intbl C\cell D\cell\row\pard Nach})", "\nA\nB\nC\nD\nNach"},
    {"MoreCellsThanDefinedKeepTheirText", R"({\rtf1\trowd\cellx9000\intbl A\cell B\cell C\cell\row})", "\nA\nB\nC\n"},
    {"NestedCellsBecomeParagraphs", R"({\rtf1\trowd\cellx4000\intbl\itap2 x\nestcell y\nestcell{\*\nesttableprops\trowd\cellx100\nestrow}\itap1\cell\row})", "\nx\ny\n\n"},
    {"PageAndSectionBreaks", R"({\rtf1 a\page b\sect c})", "a\nb\nc"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Constructs, RtfText, ::testing::ValuesIn(kTextCases),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST(RtfText, SpacesAndHyphensKeepTheirKind)
{
    // The space after a control word belongs to the word, but these escapes are control symbols or
    // follow each other directly, so each character in the result comes from an escape or a
    // letter.
    EXPECT_EQ(RawText(R"({\rtf1 a\~b\-c\_d\emspace\enspace\qmspace})"),
              QString::fromUtf8("a\u00A0b\u00ADc\u2011d\u2003\u2002\u2005"));
    // \line stays in the same paragraph as U+2028; toPlainText() would show it as \n, just like
    // \par.
    EXPECT_EQ(RawText(R"({\rtf1 a\line b})"), QString::fromUtf8("a\u2028b"));
}

TEST(RtfText, DocumentsThatAreNotRichTextAreLeftAlone)
{
    QTextDocument doc;
    doc.setPlainText("vorher");
    // The signature must be complete and at the very first byte: an empty text, a leading slash or
    // blank, and the cut-off {\rt are all refused.
    for (const char* text : {"", "Hallo", "/{\\rtf1 x}", " {\\rtf1 x}", "{\\rt"})
        EXPECT_FALSE(LoadRichText(text, doc)) << text;
    // A refused text leaves the previous content in place, so the caller can still load it some
    // other way.
    EXPECT_EQ(doc.toPlainText(), "vorher");
    EXPECT_TRUE(IsRichText("{\\rtf1 x}"));
    EXPECT_TRUE(LoadRichText("{\\rtf1 neu}", doc));
    // A successful load replaces the old content and does not append to it.
    EXPECT_EQ(doc.toPlainText(), "neu");
}

TEST(RtfFormat, CharacterFormats)
{
    QTextDocument doc;
    // The colour table starts with an empty entry 0, so red is 1, blue 2 and yellow 3. Nearly
    // every marker word sits in its own group, so its format ends there and does not reach the
    // next word.
    LoadRichText(
        R"({\rtf1{\fonttbl{\f0\froman Times New Roman;}{\f1\fmodern Courier New;}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;\red255\green255\blue0;})"
        R"(\f0\fs24 normal {\b fett} {\i kursiv} {\ul unter}{\ulnone  ohne} {\strike durch} )"
        R"({\fs40 gross} {\f1 fest} {\cf1 rot} {\cb3 gelbgrund} {\highlight3 markiert} )"
        R"({\super hoch} {\sub tief} {\caps versal} {\b\i\plain schlicht} {\b\b0 aus}})",
        doc);
    const QTextCharFormat normal = Find(doc, "normal").charFormat();
    // \fs counts half points: 24 gives 12 pt, and the 40 further down gives 20 pt.
    EXPECT_EQ(normal.fontPointSize(), 12);
    EXPECT_EQ(normal.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(normal.fontStyleHint(), QFont::Serif);
    EXPECT_FALSE(normal.font().bold());
    // Without \cf no colour is set at all, which leaves the choice to the viewer; an explicit
    // black would not follow its palette.
    EXPECT_EQ(normal.foreground().style(), Qt::NoBrush);
    EXPECT_EQ(Find(doc, "fett").charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(Find(doc, "kursiv").charFormat().fontItalic());
    EXPECT_TRUE(Find(doc, "unter").charFormat().fontUnderline());
    EXPECT_FALSE(Find(doc, "ohne").charFormat().fontUnderline());
    EXPECT_TRUE(Find(doc, "durch").charFormat().fontStrikeOut());
    EXPECT_EQ(Find(doc, "gross").charFormat().fontPointSize(), 20);
    EXPECT_EQ(Find(doc, "fest").charFormat().fontFamilies().toStringList(),
              QStringList{"Courier New"});
    EXPECT_EQ(Find(doc, "fest").charFormat().fontStyleHint(), QFont::Monospace);
    EXPECT_EQ(Find(doc, "rot").charFormat().foreground().color(), QColor(255, 0, 0));
    // \cb and \highlight both end up as the background, here with the yellow of entry 3.
    EXPECT_EQ(Find(doc, "gelbgrund").charFormat().background().color(), QColor(255, 255, 0));
    EXPECT_EQ(Find(doc, "markiert").charFormat().background().color(), QColor(255, 255, 0));
    EXPECT_EQ(Find(doc, "hoch").charFormat().verticalAlignment(),
              QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(Find(doc, "tief").charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(Find(doc, "versal").charFormat().fontCapitalization(), QFont::AllUppercase);
    const QTextCharFormat plain = Find(doc, "schlicht").charFormat();
    // \plain takes back the \b and \i set before it in the same group.
    EXPECT_NE(plain.fontWeight(), QFont::Bold);
    EXPECT_FALSE(plain.fontItalic());
    // \b0 switches bold off, so a parameter of 0 must not be treated like the bare word.
    EXPECT_NE(Find(doc, "aus").charFormat().fontWeight(), QFont::Bold);
}

TEST(RtfFormat, ColourZeroIsTheTablesFirstEntry)
{
    QTextDocument doc;
    // The semicolon right after \colortbl closes an empty entry 0, so \cf0 means no colour. Index
    // 9 lies beyond the table and is treated the same way.
    LoadRichText(R"({\rtf1{\colortbl;\red255\green0\blue0;}{\cf0 auto}{\cf1 rot}{\cf9 fehlt}})",
                 doc);
    EXPECT_EQ(Find(doc, "auto").charFormat().foreground().style(), Qt::NoBrush);
    EXPECT_EQ(Find(doc, "fehlt").charFormat().foreground().style(), Qt::NoBrush);
    // Without the leading semicolon the first colour is entry 0 itself, so \cf0 is a real colour
    // here.
    LoadRichText(R"({\rtf1{\colortbl\red0\green128\blue0;}{\cf0 gruen}})", doc);
    EXPECT_EQ(Find(doc, "gruen").charFormat().foreground().color(), QColor(0, 128, 0));
}

TEST(RtfFormat, LinksAreMarkedButCarryNoAction)
{
    QTextDocument doc;
    LoadRichText(
        R"({\rtf1 {\field{\*\fldinst{HYPERLINK "https://example.org/a b"}}{\fldrslt{Seite}}}})",
        doc);
    const QTextCharFormat link = Find(doc, "Seite").charFormat();
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "https://example.org/a b");
    EXPECT_TRUE(link.fontUnderline());
}

TEST(RtfFormat, ParagraphFormats)
{
    QTextDocument doc;
    LoadRichText(R"({\rtf1\pard\qc mitte\par\pard\qr rechts\par\pard\qj block\par)"
                 R"(\pard\li720\ri360\fi-360\sb240\sa120 einzug\par)"
                 R"(\pard\sl360\slmult1 zeilen\par\pard\tx1440\tqr\tx2880 tabs\par)"
                 R"({\qc gruppe\par}nachher\par\pard\qc erst\pard zuletzt})",
                 doc);
    EXPECT_EQ(Find(doc, "mitte").blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(Find(doc, "rechts").blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(Find(doc, "block").blockFormat().alignment(), Qt::AlignJustify);
    const QTextBlockFormat indented = Find(doc, "einzug").blockFormat();
    EXPECT_EQ(indented.alignment(), Qt::AlignLeft);
    // 720 twips / 15 = 48 px; likewise 360 gives 24, 240 gives 16 and 120 gives 8.
    EXPECT_EQ(indented.leftMargin(), 48);
    EXPECT_EQ(indented.rightMargin(), 24);
    // A negative first-line indent is kept as it is: the first line starts at 48 - 24 = 24 px.
    EXPECT_EQ(indented.textIndent(), -24);
    EXPECT_EQ(indented.topMargin(), 16);
    EXPECT_EQ(indented.bottomMargin(), 8);
    // With \slmult1 the value is a multiple of a single line of 240: 360 / 240 = 150 percent.
    EXPECT_EQ(Find(doc, "zeilen").blockFormat().lineHeight(), 150);
    EXPECT_EQ(Find(doc, "zeilen").blockFormat().lineHeightType(),
              QTextBlockFormat::ProportionalHeight);
    const QList<QTextOption::Tab> tabs = Find(doc, "tabs").blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    // 1440 / 15 = 96 px and 2880 / 15 = 192 px.
    EXPECT_EQ(tabs[0].position, 96);
    EXPECT_EQ(tabs[1].position, 192);
    // \tqr applies to the \tx that follows it, so the second stop is right-aligned.
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    // A paragraph's properties end with its group, and the last \pard before the
    // paragraph's end decides.
    EXPECT_EQ(Find(doc, "nachher").blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_EQ(Find(doc, "zuletzt").blockFormat().alignment(), Qt::AlignLeft);
}

TEST(RtfFormat, HangingIndentHasATabWhereTheLinesBegin)
{
    QTextDocument doc;
    // The RTF sets no \tx, so the stop must be derived from the indents. \fi comes before \li
    // here, so the value can only be worked out once both are known.
    LoadRichText(R"({\rtf1\pard\fi-360\li720{\pntext\bullet\tab}Punkt\par})", doc);
    const QList<QTextOption::Tab> tabs = Find(doc, "Punkt").blockFormat().tabPositions();
    // Fatal, because tabs[0] on an empty list would be out of range.
    ASSERT_FALSE(tabs.isEmpty());
    EXPECT_EQ(tabs[0].position, 24); // from the first line's start at 24 px to 48 px
}

TEST(RtfTable, BuildsATextTable)
{
    QTextDocument doc;
    LoadRichText(
        R"({\rtf1{\colortbl;\red200\green200\blue200;}vor\par)"
        R"(\trowd\trgaph60\clbrdrb\brdrs\clcbpat1\cellx1500\cellx4500)"
        R"(\pard\intbl\b Taste\b0\cell Wirkung\cell\row)"
        R"(\trowd\trgaph60\cellx1500\cellx4500\pard\intbl 0\cell Ziffer\par zweite\cell\row)"
        R"(\pard nach})",
        doc);
    const QTextCursor cell = Find(doc, "Taste");
    QTextTable* table = cell.currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // The bottom border of a single cell is enough to give the whole table a border.
    EXPECT_EQ(table->format().border(), 1);
    // \trgaph60 / 15 = 4 px.
    EXPECT_EQ(table->format().cellPadding(), 4);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx gives the right edge of a cell, not its width: 1500 / 15 = 100 px, then (4500 - 1500)
    // / 15 = 200 px.
    EXPECT_EQ(widths[0].rawValue(), 100);
    EXPECT_EQ(widths[1].rawValue(), 200);
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(200, 200, 200));
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "Wirkung");
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), "Ziffer");
    // The \par inside the cell starts a second block there, so the first and last cursor positions
    // lie in different blocks.
    EXPECT_EQ(table->cellAt(1, 1).lastCursorPosition().block().text(), "zweite");
    EXPECT_EQ(Find(doc, "vor").currentTable(), nullptr);
    // \pard without \intbl leaves the table, so the text after the last \row is an ordinary
    // paragraph again.
    EXPECT_EQ(Find(doc, "nach").currentTable(), nullptr);
}

TEST(RtfTable, StrayTableWordsOutsideATable)
{
    // \row and \cellx without cell text build no table. The blanks after \cellx100 and \row only
    // end those words, so single spaces remain between the letters.
    EXPECT_EQ(PlainText(R"({\rtf1 a \row\cellx100 b \trowd\row c})"), "a b c");
    // A \cell without \intbl or a row definition still separates the texts, and neither is lost.
    EXPECT_EQ(PlainText(R"({\rtf1 a\cell b})"), "a\n\nb");
}

QByteArray Hex(const QByteArray& bytes)
{
    return bytes.toHex();
}

// Gives the bytes of an 8 x 6 pixel image in the named format. The picture tests derive their
// expected sizes from these dimensions.
QByteArray Encoded(const char* format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Fails when Qt has no writer for the format, which would otherwise show up later as a picture
    // that the reader skipped.
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// Counts image fragments by walking the blocks. If size is given it receives the dimensions of the
// last image found, and it stays untouched when there is none.
int ImageCount(const QTextDocument& doc, QSizeF* size = nullptr)
{
    int count = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            ++count;
            const QTextImageFormat image = f.toImageFormat();
            // The format only holds a name; the image itself must be stored in the document under
            // it, or nothing could be drawn.
            EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl(image.name())).isNull());
            if (size)
                *size = QSizeF(image.width(), image.height());
        }
    }
    return count;
}

TEST(RtfPicture, PngAndJpegAreShownAtTheirGoalSize)
{
    for (const char* format : {"PNG", "JPG"}) {
        QTextDocument doc;
        const QByteArray kind = QByteArray(format) == "PNG" ? "\\pngblip" : "\\jpegblip";
        // The reader must take one of the two alternatives: \shppict is shown and the \nonshppict
        // copy skipped, so the count is 1 and not 2. The \blipuid group in the middle also holds
        // hex digits, which must not get into the picture data, and the line break before the data
        // must be ignored.
        LoadRichText("{\\rtf1 a{\\*\\shppict{\\pict" + kind + "\\picw8\\pich6\\picwgoal1500" +
                         "\\pichgoal900{\\*\\blipuid 0011}\n" + Hex(Encoded(format)) +
                         "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}",
                     doc);
        QSizeF size;
        EXPECT_EQ(ImageCount(doc, &size), 1) << format;
        // The goal size wins over the 8 x 6 pixels: 1500 / 15 = 100 and 900 / 15 = 60.
        EXPECT_EQ(size, QSizeF(100, 60)) << format;
        // An image takes up one character in the text, U+FFFC, at the place where the picture
        // stood.
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("a\uFFFCb"));
    }
}

TEST(RtfPicture, OwnSizeScaledAndBinaryData)
{
    QTextDocument doc;
    const QByteArray png = Encoded("PNG");
    // The length after \bin must be exact, as the raw bytes may contain braces or backslashes that
    // are not markup. One space ends the word and is not part of the data.
    LoadRichText("{\\rtf1{\\pict\\pngblip\\picscalex50\\picscaley200\\bin" +
                     QByteArray::number(png.size()) + " " + png + "}}",
                 doc);
    QSizeF size;
    EXPECT_EQ(ImageCount(doc, &size), 1);
    // Without a goal size the image's own pixels are scaled: 8 x 50 % = 4 and 6 x 200 % = 12.
    EXPECT_EQ(size, QSizeF(4, 12));
}

TEST(RtfPicture, OtherAndBrokenPicturesAreSkipped)
{
    QTextDocument doc;
    LoadRichText(
        R"({\rtf1 a{\pict\emfblip 0102}{\pict\pngblip 89504e470d0a1a0aFFFF}{\pict\jpegblip}b})",
        doc);
    EXPECT_EQ(ImageCount(doc), 0);
    // A skipped picture leaves no placeholder and no trace of its hex digits, so a and b meet.
    EXPECT_EQ(doc.toPlainText(), "ab");
}

} // namespace
