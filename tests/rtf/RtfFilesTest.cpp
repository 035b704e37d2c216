// Loading documents from files and as plain text, and the shipped "Info.rtf" in the
// viewer the info box uses.
#include "rtf/RtfReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>

#include "platform/Errors.h"
#include "tests/rtf/QtPrinters.h"
#include "tests/support/Unprivileged.h"

namespace fs = std::filesystem;

namespace {

// Writes small files into a directory named after the process id, so that parallel runs don't
// collide, and loads them through the reader. A missing file must give false and leave the
// document alone, while something that exists but can't be read must throw EInOutError with a
// German message. Plain text is then loaded straight from bytes to check the choice of encoding.
// The second fixture loads the shipped manual into a read-only viewer, and its tests search that
// document for topics, key captions and layout.
class RtfFiles : public ::testing::Test {
protected:
    fs::path Dir = fs::temp_directory_path() / ("raviz-rtf-" + std::to_string(::getpid()));

    void SetUp() override { fs::create_directories(Dir); }
    void TearDown() override
    {
        // Deleting a file needs write and search permission on its directory, not on the file, so
        // the owner's rights are restored before the removal.
        fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Dir);
    }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = Dir / name;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
};

TEST_F(RtfFiles, MissingFileIsNoErrorAndLeavesTheDocument)
{
    QTextDocument doc;
    doc.setPlainText("vorher");
    EXPECT_FALSE(LoadDocumentFile((Dir / "Info.rtf").string(), doc));
    EXPECT_FALSE(LoadDocumentFile((Dir / "kein-ordner" / "Info.rtf").string(), doc));
    EXPECT_EQ(doc.toPlainText(), "vorher");
}

TEST_F(RtfFiles, RichAndPlainFilesLoad)
{
    QTextDocument doc;
    EXPECT_TRUE(LoadDocumentFile(Write("a.rtf", "{\\rtf1 {\\b Hallo}}"), doc));
    EXPECT_EQ(doc.toPlainText(), "Hallo");
    // CR LF counts as one line end and a lone CR as another, so three lines come out with no empty
    // one between them.
    EXPECT_TRUE(LoadDocumentFile(Write("b.rtf", "Zeile 1\r\nZeile 2\rZeile 3"), doc));
    EXPECT_EQ(doc.toPlainText(), "Zeile 1\nZeile 2\nZeile 3");
    QByteArray bytes;
    // An empty file exists, so the result is true with no bytes, unlike the false for a missing
    // one.
    EXPECT_TRUE(ReadDocumentFile(Write("leer.rtf", ""), bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(RtfFiles, PipesAndDevicesAreNoDocument)
{
    // Opening a pipe without a writer would block the start; /dev/zero would never end.
    const fs::path fifo = Dir / "Info.rtf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo.string(), std::string("/dev/zero")}) {
        QByteArray bytes;
        try {
            ReadDocumentFile(path, bytes);
            // ADD_FAILURE does not leave the test, so the second path is still tried after the
            // first one fails.
            ADD_FAILURE() << path << " was read";
        } catch (const EInOutError& e) {
            EXPECT_TRUE(std::string(e.what()).ends_with("Das ist keine gewöhnliche Datei"))
                << e.what();
        }
    }
}

TEST_F(RtfFiles, UnreadableFileThrowsAGermanMessage)
{
    QByteArray bytes = "vorher";
    // A directory takes the file's name here. The message gives only that name, not the whole
    // path, and the caller's bytes must survive the error.
    fs::create_directories(Dir / "Info.rtf");
    try {
        ReadDocumentFile((Dir / "Info.rtf").string(), bytes);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Die Datei „Info.rtf“ kann nicht gelesen werden: Das ist ein "
                               "Ordner, keine Datei");
    }
    EXPECT_EQ(bytes, "vorher");
}

TEST_F(RtfFiles, FileWithoutReadPermissionThrows)
{
    const std::string locked = Write("gesperrt.rtf", "{\\rtf1 x}");
    fs::permissions(locked, fs::perms::none);
    // Others may pass through the directory but not list it, so the refusal comes from the file's
    // own mode and not from the way to it.
    fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Root may read a file whatever its mode, so the attempt has to run as an ordinary user.
    const std::string message = AsUnprivilegedUser([&]() -> std::string {
        QByteArray bytes;
        try {
            ReadDocumentFile(locked, bytes);
            return "no error";
        } catch (const EInOutError& e) {
            return e.what();
        }
    });
    EXPECT_EQ(message, "Die Datei „gesperrt.rtf“ kann nicht gelesen werden: Zugriff verweigert");
}

TEST(RtfPlainText, Utf8WhenValidElseWindows1252)
{
    QTextDocument doc;
    // The literal is split because a hex escape takes every hex digit that follows: the "e" would
    // otherwise become part of \x9F.
    LoadPlainText("Gr\xC3\xBC\xC3\x9F"
                  "e \xE2\x82\xAC",
                  doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Grüße €"));
    LoadPlainText("\xEF\xBB\xBFmit BOM", doc);
    EXPECT_EQ(doc.toPlainText(), "mit BOM");
    // The byte FC can't occur in UTF-8, so the whole text is read as Windows-1252, where 80 is the
    // euro sign and 84 and 93 are the German quotes.
    LoadPlainText("Gr\xFC\xDF"
                  "e \x80 \x84ja\x93",
                  doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Grüße € „ja“"));
    // One character before the brace is enough to make this plain text, shown with its control
    // words.
    LoadDocument("/{\\rtf1 x}", doc);
    EXPECT_EQ(doc.toPlainText(), "/{\\rtf1 x}");
}

// The shipped manual, as the info box shows it.
class InfoRtf : public ::testing::Test {
protected:
    QTextEdit Viewer;

    void SetUp() override
    {
        Viewer.setReadOnly(true);
        Viewer.resize(365, 209);
        ASSERT_TRUE(LoadDocumentFile(RAVIZ_DATA_DIR "/Info.rtf", *Viewer.document()));
    }

    QTextCursor Find(const QString& text) const
    {
        // The search starts at the top and selects the first match. A miss is recorded but doesn't
        // stop the caller, which then holds a null cursor.
        const QTextCursor cursor = Viewer.document()->find(text);
        EXPECT_FALSE(cursor.isNull()) << text.toStdString();
        return cursor;
    }
};

TEST_F(InfoRtf, IsRichTextThatTheReaderUnderstandsWhole)
{
    QByteArray bytes;
    ASSERT_TRUE(ReadDocumentFile(RAVIZ_DATA_DIR "/Info.rtf", bytes));
    EXPECT_TRUE(IsRichText(bytes));
    const QString text = Viewer.document()->toPlainText();
    // A backslash or brace in the shown text would be markup that leaked through, and U+FFFD marks
    // a character that could not be decoded.
    for (const QChar c : {QChar('\\'), QChar('{'), QChar('}'), QChar(0xFFFD)})
        EXPECT_FALSE(text.contains(c)) << "stray " << QString(c).toStdString();
    for (const char* word : {"Einfügen", "Maßeinheiten", "„Units.txt“", "Längenmaße", "°C"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
}

TEST_F(InfoRtf, CoversTheManualsTopics)
{
    QStringList headings;
    for (QTextBlock b = Viewer.document()->begin(); b.isValid(); b = b.next()) {
        // The length includes the block's separator, so an empty paragraph has length 1 and is no
        // heading. One fragment that isn't bold rules a paragraph out too.
        bool bold = b.length() > 1;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            bold = bold && it.fragment().charFormat().fontWeight() == QFont::Bold;
        if (bold)
            headings << b.text();
    }
    for (const char* heading :
         {"Tasten und Tastatur", "Mantisse und Exponent", "Umrechnen", "Kopieren und Einfügen",
          "Die Stecknadel", "Eigene Einheiten: Units.txt", "Einstellungen"})
        EXPECT_TRUE(headings.contains(QString::fromUtf8(heading))) << heading;
    for (const char* detail :
         {"Raviz.ini", "StayOnTop=False", "Kilometer,km,1000,0", "F2", "F3", "Strg+C", "Strg+V"})
        Find(QString::fromUtf8(detail));
}

TEST_F(InfoRtf, KeyTableMatchesTheKeyboardRouting)
{
    QTextTable* table = Find("Wirkung").currentTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columns(), 3);
    auto cell = [table](int r, int c) {
        QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
        cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
        return cursor.selectedText();
    };
    // Keypad caption -> what one types for it.
    const std::pair<const char*, const char*> routing[] = {
        {"±", "#"}, {"x^y", "^"},         {"V¯", "W"},   {"E", "E"},   {"=", "=, Eingabe"},
        {",", ","}, {"Del", "Rücktaste"}, {"C", "Entf"}, {"CA", "Esc"}};
    for (const auto& [key, typed] : routing) {
        // Whole cells are compared, so "C" doesn't stop at "CA". Without a match the row ends at
        // rows(), and the assertion fails before any cell is read there.
        int row = 1;
        while (row < table->rows() && cell(row, 0) != QString::fromUtf8(key))
            ++row;
        ASSERT_LT(row, table->rows()) << key;
        EXPECT_EQ(cell(row, 1), QString::fromUtf8(typed)) << key;
        QTextCursor first = table->cellAt(row, 0).firstCursorPosition();
        // charFormat() describes the character before the cursor, so stepping over the caption's
        // first character makes that the one checked.
        first.movePosition(QTextCursor::NextCharacter);
        EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold) << key;
    }
}

TEST_F(InfoRtf, FitsTheViewerWidth)
{
    // The scroll bars get their ranges from the laid-out viewport, so the viewer is shown and its
    // events handled first. A horizontal maximum of 0 means that nothing is wider than the view.
    Viewer.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Viewer.horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(Viewer.verticalScrollBar()->maximum(), 0);
}

} // namespace
