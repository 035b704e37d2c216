// The rich-text reader on damaged and hostile input: it must neither crash nor hang, and
// must show what it could read.
#include "rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <QUrl>

#include "tests/rtf/QtPrinters.h"

namespace {

QString PlainText(const QByteArray& rtf)
{
    QTextDocument doc;
    EXPECT_TRUE(LoadRichText(rtf, doc));
    return doc.toPlainText();
}

TEST(RtfHostile, AMillionNestedGroups)
{
    const int depth = 1'000'000;
    const QByteArray open(depth, '{'), close(depth, '}');
    EXPECT_EQ(PlainText("{\\rtf1 " + open + "{\\b tief}" + close + " danach}"), "tief danach");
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
    EXPECT_EQ(PlainText("{\\rtf1 a\\bin2147483647 xyz}"), "a");
    EXPECT_EQ(PlainText("{\\rtf1 a\\bin99999999999999999999999 xyz}"), "a");
    EXPECT_EQ(PlainText("{\\rtf1 a\\bin-5 b}"), "ab");
    EXPECT_EQ(PlainText("{\\rtf1 a{\\pict\\pngblip\\bin2147483647 xyz}}"), "a");
}

TEST(RtfHostile, OverlongWordsNumbersAndSkipCounts)
{
    EXPECT_EQ(PlainText("{\\rtf1 a\\" + QByteArray(100000, 'x') + QByteArray(5000, '9') + " b}"),
              "ab");
    EXPECT_EQ(PlainText("{\\rtf1 {\\uc2147483647\\u228 abc}d\\uc-5\\u228 e}"), "ädäe");
    EXPECT_EQ(PlainText("{\\rtf1 a\\"), "a");
    EXPECT_EQ(PlainText("{\\rtf1 a\\'"), "a");
    EXPECT_EQ(PlainText("{\\rtf1 a\\u"), "a");
}

TEST(RtfHostile, ManyCellsStayInABoundedTable)
{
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
    EXPECT_EQ(doc.toPlainText().split('\n', Qt::SkipEmptyParts).size(), 1000);
}

TEST(RtfHostile, ThousandsOfTablesKeepTheirText)
{
    QByteArray rtf = "{\\rtf1 ";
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
    EXPECT_TRUE(doc.toPlainText().endsWith("a4999\tb\np\n"));
}

// Long documents: long tables go on as lines of cells below their first ten thousand cells
// in tables; past a quarter million paragraphs and cells the rest is left out, and the last
// line says so.
TEST(RtfHostile, LongDocumentsKeepTheirStartAndSaySoWhenCut)
{
    auto paragraphs = [](int count) {
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < count; ++i)
            rtf += "p" + QByteArray::number(i) + "\\par\n";
        return rtf + "}";
    };
    auto rows = [](int count) {
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < count; ++i)
            rtf += "\\trowd\\cellx100\\cellx200\\intbl a" + QByteArray::number(i) + "\\cell b" +
                   QByteArray::number(i) + "\\cell\\row\n";
        return rtf + "\\pard Ende\\par}";
    };
    const QString note = QStringLiteral("Die Anleitung ist zu lang: hier steht nur ihr Anfang.");
    const struct {
        QByteArray Rtf;
        QString InTable;   // the last cell in a table, or empty
        QString FirstLine; // the first cell written as a line, or empty
        QString LastShown; // the last text of the document's own that is shown
        bool Cut;
    } cases[] = {
        {paragraphs(1000), "", "", "p999", false},
        {paragraphs(249'999), "", "", "p249998", false},
        {paragraphs(300'000), "", "", "p249999", true},
        {rows(8000), "b4999", "a5000", "Ende", false},
        {rows(200'000), "b4999", "a5000", "b124999", true},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        ASSERT_TRUE(LoadRichText(c.Rtf, doc));
        const QString text = doc.toPlainText();
        const std::string name = c.LastShown.toStdString();
        EXPECT_EQ(text.endsWith(note), c.Cut) << name;
        const QString own = c.Cut ? text.left(text.size() - note.size()).trimmed() : text;
        EXPECT_TRUE(own.trimmed().endsWith(c.LastShown))
            << name << ": " << own.right(30).toStdString();
        if (!c.InTable.isEmpty()) {
            EXPECT_NE(doc.find(c.InTable).currentTable(), nullptr) << name;
            const QTextCursor line = doc.find(c.FirstLine);
            EXPECT_EQ(line.currentTable(), nullptr) << name;
            EXPECT_EQ(line.block().text(), c.FirstLine + "\tb" + c.FirstLine.mid(1));
        }
    }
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
    for (qsizetype n = 5; n <= kRich.size(); ++n) {
        QTextDocument doc;
        ASSERT_TRUE(LoadRichText(kRich.left(n), doc)) << n;
        const QString text = doc.toPlainText();
        // A prefix shows no text that the whole document does not have (single characters
        // aside: a cut \u8364 is \u83, an "S").
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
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
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 300; ++round) {
        QByteArray rtf = "{\\rtf1 ";
        const int length = 50 + static_cast<int>(next() % 400);
        for (int i = 0; i < length; ++i) {
            if (next() % 16 == 0)
                rtf += static_cast<char>(next() % 256);
            else
                rtf += pieces[next() % std::size(pieces)];
        }
        QTextDocument doc;
        ASSERT_TRUE(LoadRichText(rtf, doc)) << round;
        doc.toPlainText();
    }
}

TEST(RtfHostile, EscapesOutOfRange)
{
    const struct {
        const char* Rtf;
        const char* Text;
    } rows[] = {
        {R"({\rtf1 a\'zz b})", "azz b"}, // no hex digit: nothing but the text after it
        {R"({\rtf1 a\'4x b})", "ax b"},  // one digit makes a byte, a control one here
        {R"({\rtf1 a\'-1 b})", "a-1 b"},
        {R"({\rtf1 a\'FFF b})", "a\xC3\xBF"
                                "F b"},
        {R"({\rtf1 a\'00b})", "ab"},                  // a NUL byte shows nothing
        {R"({\rtf1\ansicpg99999 \'e4})", "\xC3\xA4"}, // unknown code pages read as 1252
        {R"({\rtf1\ansicpg-5 \'e4})", "\xC3\xA4"},
        {R"({\rtf1{\fonttbl{\f0\fcharset999 X;}{\f1\cpg-77 Y;}}\f0\'e4\f1\'e4\f99999\'e4})",
         "\xC3\xA4\xC3\xA4\xC3\xA4"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PlainText(row.Rtf).toUtf8(), QByteArray(row.Text)) << row.Rtf;
}

int ImagesIn(const QTextDocument& doc)
{
    int count = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            count += it.fragment().charFormat().isImageFormat();
    return count;
}

TEST(RtfHostile, FiftyMegabytePictures)
{
    // A PNG that claims 20000 x 20000 pixels (1.6 GB decoded) and carries 50 MB of data, and
    // 50 MB that are no picture at all: neither may cost more than the file itself.
    const qsizetype size = 50 << 20;
    QByteArray bomb("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x4E\x20\0\0\x4E\x20\x08\x02\0\0\0\0\0\0\0",
                    33);
    const quint32 dataSize = static_cast<quint32>(size - bomb.size() - 24);
    bomb += QByteArray("\0\0\0\0IDAT", 8);
    for (int shift = 24; shift >= 0; shift -= 8)
        bomb[bomb.size() - 8 + (24 - shift) / 8] = static_cast<char>(dataSize >> shift);
    bomb += QByteArray(dataSize, '\0');
    bomb += QByteArray("\0\0\0\0\0\0\0\0IEND\xAE\x42\x60\x82", 16);
    for (const QByteArray& data : {bomb, QByteArray(size, 'x')}) {
        QTextDocument doc;
        LoadRichText("{\\rtf1 a{\\pict\\pngblip\\bin" + QByteArray::number(data.size()) + " " +
                         data + "}b}",
                     doc);
        EXPECT_EQ(ImagesIn(doc), 0);
        EXPECT_EQ(doc.toPlainText(), "ab");
    }
}

// Pictures are decoded at the size they are shown, and with four million pixels at the most.
TEST(RtfHostile, PicturesAreDecodedAtTheirShownSize)
{
    auto png = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    const qreal scale = std::max(1.0, qGuiApp->devicePixelRatio());
    const struct {
        int Width, Height;
        const char* Goal; // twips, 15 to a pixel
        QSize Decoded;
        qreal TextWidth = 0; // a viewer's, margins included; 0: none
    } rows[] = {
        {3000, 3000, "\\picwgoal1500\\pichgoal1500", (QSizeF(100, 100) * scale).toSize()},
        {4000, 2000, "", QSize(2828, 1414)}, // shown at its own size, past the pixel limit
        {200, 100, "\\picwgoal30000\\pichgoal15000", QSize(200, 100)}, // never enlarged
        {1000, 1000, "", QSize(1000, 1000)},
        // No wider than the viewer's text: 308 less the margins of 4 on either side.
        {4000, 2000, "", (QSizeF(300, 150) * scale).toSize(), 308},
    };
    for (const auto& row : rows) {
        QTextDocument doc;
        doc.setDocumentMargin(4);
        if (row.TextWidth > 0)
            doc.setTextWidth(row.TextWidth);
        LoadRichText("{\\rtf1 {\\pict\\pngblip" + QByteArray(row.Goal) + " " +
                         png(row.Width, row.Height).toHex() + "}}",
                     doc);
        const QImage decoded =
            doc.resource(QTextDocument::ImageResource, QUrl("rtf-picture:1")).value<QImage>();
        EXPECT_EQ(decoded.size(), row.Decoded) << row.Width << "x" << row.Height << row.Goal;
    }
}

// A document that records every resource Qt asks it for: the viewer's document would load
// those from disk or the network.
class TRecordingDocument final : public QTextDocument {
public:
    QStringList Asked;

protected:
    QVariant loadResource(int, const QUrl& name) override
    {
        Asked << name.toString();
        return {};
    }
};

TEST(RtfHostile, NothingIsLoadedFromOutsideTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath("bild.png");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    const QByteArray path = picture.toUtf8();
    const QByteArray url = QUrl::fromLocalFile(picture).toEncoded();
    const QByteArray documents[] = {
        "{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"" + url +
            "\" \\\\* MERGEFORMATINET}{\\fldrslt x}}}",
        "{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \\\\d \"" + path + "\"}{\\fldrslt}}}",
        "{\\rtf1 {\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn pibName}{\\sv " + path +
            "}}{\\sp{\\sn pibFlags}{\\sv 10}}}\\pngblip}}}",
        "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"" + url + "\"}{\\fldrslt Bild}}}",
        "{\\rtf1 <img src=\"" + path + "\"> <a href=\"" + url + "\">x</a>}",
        "<html><img src=\"" + path + "\"><img src=\"bild.png\"></html>",
    };
    for (const QByteArray& rtf : documents) {
        TRecordingDocument doc;
        doc.setMetaInformation(QTextDocument::DocumentUrl,
                               QUrl::fromLocalFile(dir.path() + "/").toString());
        LoadDocument(rtf, doc);
        doc.setTextWidth(365);
        QImage screen(365, 209, QImage::Format_RGB32);
        QPainter painter(&screen);
        doc.drawContents(&painter);
        EXPECT_EQ(ImagesIn(doc), 0) << rtf.constData();
        EXPECT_TRUE(doc.Asked.isEmpty()) << doc.Asked.join(' ').toStdString();
    }
}

} // namespace
