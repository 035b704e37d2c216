// The rich-text reader on damaged and hostile input: it must neither crash nor hang, and
// must show what it could read.
#include "RtfReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "QtPrinters.h"

namespace {

// Loads into a fresh document, so no state carries over between cases. A refused load is recorded
// without stopping, and the caller still gets to compare the text.
QString PlainText(const QByteArray& rtf)
{
    QTextDocument doc;
    EXPECT_TRUE(LoadRichText(rtf, doc));
    return doc.toPlainText();
}

TEST(RtfHostile, AMillionNestedGroups)
{
    // Deep enough that a reader recursing once per group would exhaust the stack.
    const int depth = 1'000'000;
    const QByteArray open(depth, '{'), close(depth, '}');
    // The space after the last closing brace is text, while the one after \b only ends the control
    // word.
    EXPECT_EQ(PlainText("{\\rtf1 " + open + "{\\b tief}" + close + " danach}"), "tief danach");
    // Here no group is closed, so the end of input has to finish them all.
    EXPECT_EQ(PlainText("{\\rtf1 " + open + "offen"), "offen");
}

TEST(RtfHostile, GroupsBeyondTheKeptDepthStillCount)
{
    // Otherwise the document would end early, or a destination skipped down there would
    // swallow the text after it.
    const QByteArray open(5000, '{'), close(5000, '}');
    EXPECT_EQ(PlainText("{\\rtf1 a" + open + "{\\*\\geheim x}" + close + "b}"), "ab");
}

TEST(RtfHostile, HugeAndNegativeBinaryLengths)
{
    // The count is the largest signed 32-bit value, so adding it to a position can overflow. It
    // exceeds what is left, so the data takes everything up to the end, closing brace included.
    EXPECT_EQ(PlainText("{\\rtf1 a\\bin2147483647 xyz}"), "a");
    EXPECT_EQ(PlainText("{\\rtf1 a\\bin99999999999999999999999 xyz}"), "a");
    // A negative count means no data. Moving back by it could read the same input forever.
    EXPECT_EQ(PlainText("{\\rtf1 a\\bin-5 b}"), "ab");
    EXPECT_EQ(PlainText("{\\rtf1 a{\\pict\\pngblip\\bin2147483647 xyz}}"), "a");
}

TEST(RtfHostile, OverlongWordsNumbersAndSkipCounts)
{
    EXPECT_EQ(PlainText("{\\rtf1 a\\" + QByteArray(100000, 'x') + QByteArray(5000, '9') + " b}"),
              "ab");
    EXPECT_EQ(PlainText("{\\rtf1 {\\uc2147483647\\u228 abc}d\\uc-5\\u228 e}"), "ädäe");
    // Input that ends inside an escape: after the bare backslash, before the hex digits and before
    // the number.
    EXPECT_EQ(PlainText("{\\rtf1 a\\"), "a");
    EXPECT_EQ(PlainText("{\\rtf1 a\\'"), "a");
    EXPECT_EQ(PlainText("{\\rtf1 a\\u"), "a");
}

TEST(RtfHostile, ManyCellsStayInABoundedTable)
{
    // The row defines a single cell edge but then delivers 1000 cells, so the column count must
    // come from a limit rather than from the input.
    QByteArray rtf = "{\\rtf1\\trowd\\cellx100\\intbl ";
    for (int i = 0; i < 1000; ++i)
        rtf += QByteArray::number(i) + "\\cell ";
    rtf += "\\row}";
    QTextDocument doc;
    LoadRichText(rtf, doc);
    const QTextCursor last = doc.find("999");
    ASSERT_FALSE(last.isNull());
    ASSERT_NE(last.currentTable(), nullptr);
    EXPECT_EQ(last.currentTable()->columns(), 64);
    // Each number must stand on a line of its own. Empty parts are dropped, so blank cells do not
    // count.
    EXPECT_EQ(doc.toPlainText().split('\n', Qt::SkipEmptyParts).size(), 1000);
}

TEST(RtfHostile, ThousandsOfTablesKeepTheirText)
{
    QByteArray rtf = "{\\rtf1 ";
    // The plain paragraph after each row keeps neighbouring rows from joining into one table.
    for (int i = 0; i < 5000; ++i)
        rtf += "\\trowd\\cellx100\\cellx200\\intbl a" + QByteArray::number(i) +
               "\\cell b\\cell\\row\\pard p\\par ";
    rtf += "}";
    QTextDocument doc;
    LoadRichText(rtf, doc);
    ASSERT_NE(doc.find("a0").currentTable(), nullptr);
    // Past the first few hundred, rows are lines of cells: Qt rescans the whole document
    // for every new table.
    EXPECT_EQ(doc.find("a4999").currentTable(), nullptr);
    // The last row has become one line with a tab between its cells. The final newline comes from
    // the empty paragraph that the last \par opens.
    EXPECT_TRUE(doc.toPlainText().endsWith("a4999\tb\np\n"));
}

// A document that uses every construct the reader knows.
const QByteArray kRich =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fcharset2 Symbol;}}{\\colortbl;\\red255\\green0\\blue0;}"
    "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titelzeile}}\\uc1\\pard\\qc\\sa120\\b\\fs28 "
    "Titel\\par"
    "\\pard\\li360\\fi-360\\tx360{\\pntext\\f1\\'b7\\tab}Gr\\'fc\\'dfe \\u8364? {\\i kursiv}\\par"
    "\\trowd\\trgaph60\\clbrdrb\\brdrs\\clcbpat1\\cellx1500\\cellx4500\\pard\\intbl A\\cell"
    " B\\par C\\cell\\row\\pard {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}"
    "{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\footnote\\chftn Fussnote}\\chftn\\line Ende\\par}";

TEST(RtfHostile, EveryTruncationShowsTheTextBeforeIt)
{
    const QString full = PlainText(kRich);
    ASSERT_TRUE(full.contains(QString::fromUtf8("Grüße €")));
    ASSERT_TRUE(full.contains("Link"));
    // Five bytes are just "{\rtf", the shortest prefix tried.
    for (qsizetype n = 5; n <= kRich.size(); ++n) {
        QTextDocument doc;
        ASSERT_TRUE(LoadRichText(kRich.left(n), doc)) << n;
        const QString text = doc.toPlainText();
        // A prefix shows no text that the whole document does not have (single characters
        // aside: a cut \u8364 is \u83, an "S").
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
            // The search is for substrings, so a word cut in the middle, such as "Tite" from
            // "Titelzeile" or "Titel", still passes.
            if (word.size() > 1) {
                ASSERT_TRUE(full.contains(word)) << n << ": " << word.toStdString();
            }
        }
    }
}

// Deterministic junk made of the pieces rich text is built from, to drive the reader
// through odd orders of groups, destinations, tables and escapes.
TEST(RtfHostile, GarbageNeverCrashes)
{
    const char* pieces[] = {"{",          "}",
                            "{",          "}",
                            "\\",         "\\'",
                            "\\'9",       "\\u",
                            "\\u-",       "\\bin",
                            "\\*",        "\\pict",
                            "\\pngblip",  "\\trowd",
                            "\\cellx",    "\\cell",
                            "\\row",      "\\intbl",
                            "\\nestcell", "\\field",
                            "\\fldinst",  "\\fldrslt",
                            "\\fonttbl",  "\\colortbl",
                            "\\f",        "\\fcharset",
                            "\\uc",       "\\par",
                            "\\pard",     "\\line",
                            "\\tab",      "\\plain",
                            "\\b",        "\\v",
                            "\\chftn",    "\\red",
                            ";",          " ",
                            "7",          "-",
                            "x",          "\xe4",
                            "\r\n",       "\\~",
                            "\\\r",       "HYPERLINK \"",
                            "SYMBOL 65"};
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps, so the sequence is the same on every platform. The low bits
        // of such a generator repeat after few steps, hence the shift before the remainders are
        // taken.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        const int length = 50 + static_cast<int>(next() % 400);
        for (int i = 0; i < length; ++i) {
            // About one step in sixteen adds an arbitrary byte, zero included, instead of a piece.
            if (next() % 16 == 0)
                rtf += static_cast<char>(next() % 256);
            else
                rtf += pieces[next() % std::size(pieces)];
        }
        QTextDocument doc;
        // The intact header means even junk must be accepted. The seed runs on across rounds, so
        // repeating a failing round needs the ones before it.
        ASSERT_TRUE(LoadRichText(rtf, doc)) << round;
        doc.toPlainText();
    }
}

} // namespace
