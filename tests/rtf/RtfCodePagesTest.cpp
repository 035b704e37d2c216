// The code pages of rich text: Windows-1252 reads as the units file reads it, and the pages
// taken from the system's decoders read as Windows reads them.
#include "rtf/RtfCodePages.h"

#include <gtest/gtest.h>

#include "platform/Cp1252.h"
#include "tests/rtf/QtPrinters.h"

namespace {

QString Decode(int codePage, unsigned char byte)
{
    const char c = static_cast<char>(byte);
    return DecodeCodePage(QByteArrayView(&c, 1), codePage);
}

TEST(RtfCodePages, Windows1252IsTheUnitsFilesTable)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(Decode(1252, byte), QString(QChar(static_cast<char16_t>(Cp1252ToUnicode(byte)))))
            << b;
    }
    // A page the system has no decoder for falls back to the same table.
    EXPECT_EQ(Decode(12345, 0x81), QString(QChar(0x81)));
}

TEST(RtfCodePages, BytesThatTellThePagesApart)
{
    const struct {
        int CodePage;
        unsigned char Byte;
        char16_t Expected;
    } rows[] = {
        {1250, 0x9A, u'š'},  {1250, 0x81, 0x0081}, {1250, 0x98, 0x0098}, // undefined as in 1252
        {1251, 0xC0, u'А'},  {1251, 0x98, 0x0098}, {437, 0x84, u'ä'},
        {437, 0xE1, u'ß'},   {437, 0xE6, u'µ'},   // the micro sign, not the Greek letter
        {437, 0x1A, 0x001A}, {437, 0x7F, 0x007F}, // ASCII, not ICU's swapped controls
        {850, 0x9B, u'ø'},   {850, 0xD5, 0x0131},  {850, 0x7F, 0x007F},
        {10000, 0x8A, u'ä'}, {10000, 0xA7, u'ß'},  {10000, 0xDB, u'€'},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Decode(row.CodePage, row.Byte), QString(QChar(row.Expected)))
            << row.CodePage << " " << int(row.Byte);
}

} // namespace
