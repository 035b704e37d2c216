// The manual's viewer as assistive tools read it: raised figures said as powers, and the
// offsets of that spoken text kept in step with the document's positions and the caret.
#include "app/InfoViewer.h"

#include "rtf/RtfReader.h"

#include <QAccessible>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString Spoken(const char* rtf)
{
    QTextDocument document;
    LoadDocument(QByteArray(rtf), document);
    return TSpokenText(document).Text();
}

TEST(InfoViewerSpoken, RaisedFiguresAreSaidAsPowers)
{
    struct Row {
        const char* Rtf;
        const char* Said;
    };
    const Row rows[] = {
        {R"({\rtf1\ansi 6,022 \'b7 10{\super 23} tippt man})", "6,022 · 10 hoch 23 tippt man"},
        {R"({\rtf1\ansi 1,5 \'b7 10{\super -7} als})", "1,5 · 10 hoch -7 als"},
        // A word right after the figure is kept apart from it.
        {R"({\rtf1\ansi m{\super 2}s})", "m hoch 2 s"},
        // One run, whatever else changes inside it.
        {R"({\rtf1\ansi x{\super 1{\b 2}}})", "x hoch 12"},
        {R"({\rtf1\ansi 10{\super 3}\par 2{\super 8}.})", "10 hoch 3\n2 hoch 8."},
        {R"({\rtf1\ansi H{\sub 2}O, nichts erhoben})", "H2O, nichts erhoben"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Spoken(row.Rtf), QString::fromUtf8(row.Said)) << row.Rtf;
}

class InfoViewerAccessible : public ::testing::Test {
protected:
    void Load(const char* rtf)
    {
        LoadDocument(QByteArray(rtf), *viewer.document());
        viewer.moveCursor(QTextCursor::Start);
    }
    QAccessibleTextInterface& Text()
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&viewer);
        EXPECT_NE(face, nullptr);
        EXPECT_NE(face->textInterface(), nullptr);
        return *face->textInterface();
    }
    int Caret() const { return viewer.textCursor().position(); }
    void SetCaret(int position)
    {
        QTextCursor cursor = viewer.textCursor();
        cursor.setPosition(position);
        viewer.setTextCursor(cursor);
    }

    TInfoViewer viewer;
};

// "10 hoch 23 x": the document's 2 (position 2) is offset 8; the added words lead to it.
TEST_F(InfoViewerAccessible, OffsetsFollowTheCaretAcrossTheAddedWords)
{
    Load(R"({\rtf1\ansi 10{\super 23} x})");
    QAccessibleTextInterface& text = Text();
    EXPECT_EQ(text.characterCount(), 12);
    EXPECT_EQ(text.text(0, 12), QStringLiteral("10 hoch 23 x"));
    int start = -1;
    int end = -1;
    EXPECT_EQ(text.textAtOffset(9, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("10 hoch 23 x"));
    EXPECT_EQ(start, 0);
    // One run of no attributes over the whole text: a screen reader that joins the runs to
    // read a line gets the line's last character too.
    EXPECT_EQ(text.attributes(5, &start, &end), QString());
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 12);

    struct Row {
        int Position; // the caret in the document
        int Offset;   // as told to assistive tools
        QChar At;
    };
    const Row rows[] = {{0, 0, u'1'}, {2, 8, u'2'}, {3, 9, u'3'}, {5, 11, u'x'}};
    for (const Row& row : rows) {
        SetCaret(row.Position);
        EXPECT_EQ(text.cursorPosition(), row.Offset) << row.Position;
        EXPECT_EQ(text.text(row.Offset, row.Offset + 1), QString(row.At)) << row.Position;
        text.setCursorPosition(row.Offset);
        EXPECT_EQ(Caret(), row.Position) << row.Offset;
    }
    text.setCursorPosition(4); // inside " hoch ": the figure it announces
    EXPECT_EQ(Caret(), 2);
    text.setSelection(0, 8, 10);
    int from = -1;
    int to = -1;
    text.selection(0, &from, &to);
    EXPECT_EQ(viewer.textCursor().selectedText(), QStringLiteral("23"));
    EXPECT_EQ(from, 8);
    EXPECT_EQ(to, 10);
}

TEST_F(InfoViewerAccessible, EveryPositionComesBackFromItsOffsetAndANewTextIsTold)
{
    Load(R"({\rtf1\ansi a{\super 2}b{\super 3}\par\trowd\cellx900 c{\super n}\cell\row d})");
    const TSpokenText& spoken = viewer.Spoken();
    const int end = viewer.document()->characterCount() - 1;
    for (int position = 0; position <= end; ++position)
        EXPECT_EQ(spoken.Position(spoken.Offset(position)), position) << position;
    EXPECT_EQ(spoken.Offset(end), spoken.Text().size());
    EXPECT_EQ(Text().characterCount(), spoken.Text().size());

    Load(R"({\rtf1\ansi neu})");
    EXPECT_EQ(Text().text(0, Text().characterCount()), QStringLiteral("neu"));
}

} // namespace
