// Pasting what no user meant to paste: texts past the paste's limit (up to a hundred
// megabytes, numbers among them), bytes that are no UTF-8, NUL characters and printf
// directives. Each is ignored like any other non-number: the engine keeps its state, no box
// opens, and the display is refreshed. The time each paste takes is printed, not asserted.
// A number up to the limit, blanks around it, still pastes.
#include "tests/app/MainFixture.h"

#include "platform/qt/ClipboardReader.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QWindow>

#include <cstdio>

namespace {

class HostileClipboard : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Open();
        // A value with a pending operation, so that any change of the engine shows.
        Type("2+9,5");
        before = EngineState(form->VarnCalc);
    }

    // Pastes with F3 as the user would and tells how long it took; the engine must be as
    // it was, the display refreshed and no box shown.
    void PasteIgnored(const char* what)
    {
        SCOPED_TRACE(what);
        form->PanelNumber->SetCaption(QStringLiteral("alt"));
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(form->windowHandle(), Qt::Key_F3);
        std::printf("paste of %s: %lld ms\n", what, static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
        EXPECT_EQ(EngineState(form->VarnCalc), before);
        EXPECT_EQ(Number(), "9,5 ");
        EXPECT_TRUE(boxes.Boxes.empty());
        // One paste that went wrong must not make every later row fail as well.
        if (EngineState(form->VarnCalc) != before) {
            form->VarnCalc.ExecCommand("CA");
            Type("2+9,5");
        }
        boxes.Boxes.clear();
    }

    static void SetBytes(const QByteArray& bytes)
    {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain"), bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    std::string before;
};

constexpr qsizetype HundredMB = 100 << 20;

// Each text is made only when its turn comes: together they would hold gigabytes.
QString Blanks(qsizetype n)
{
    return QString(n, u' ');
}

TEST_F(HostileClipboard, HundredMegabytesAreIgnored)
{
    const struct {
        const char* What;
        QString (*Make)();
    } rows[] = {
        // Digits to the very end, where the one wrong character stands.
        {"100 MB of digits and a letter", [] { return QString(HundredMB, u'7') + u'x'; }},
        // A number text in form, but far beyond the extended range.
        {"100 MB of digits", [] { return QString(HundredMB, u'7'); }},
        {"100 MB of blanks around two separators",
         [] { return Blanks(HundredMB / 2) + "1,5.5" + Blanks(HundredMB / 2); }},
        // Numbers in form, but longer than any paste is read.
        {"100 MB of decimals", [] { return "0," + QString(HundredMB, u'5'); }},
        {"100 MB of blanks around 5",
         [] { return Blanks(HundredMB / 2) + u'5' + Blanks(HundredMB / 2); }},
        {"a number of one character past the limit",
         [] { return Blanks(TClipboardReader::MaxText - 1) + "5,"; }},
    };
    for (const auto& row : rows) {
        QGuiApplication::clipboard()->setText(row.Make());
        PasteIgnored(row.What);
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(HostileClipboard, NumbersUpToTheLimitStillPaste)
{
    // The rules take any number of digits after the comma and any number of blanks.
    const struct {
        const char* What;
        QString (*Make)();
        const char* Shown;
    } rows[] = {
        {"decimals up to the limit",
         [] { return "0," + QString(TClipboardReader::MaxText - 2, u'5'); }, "0,555555555555556 "},
        {"blanks around 5 up to the limit",
         [] {
             return Blanks(TClipboardReader::MaxText / 2) + u'5' +
                    Blanks(TClipboardReader::MaxText / 2 - 1);
         },
         "5 "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        QGuiApplication::clipboard()->setText(row.Make());
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(form->windowHandle(), Qt::Key_F3);
        std::printf("paste of %s: %lld ms\n", row.What, static_cast<long long>(clock.elapsed()));
        EXPECT_EQ(Number(), row.Shown);
        EXPECT_TRUE(boxes.Boxes.empty());
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(HostileClipboard, BytesThatAreNoTextOrNoDigitsAreIgnored)
{
    const struct {
        const char* What;
        QByteArray Bytes;
    } rows[] = {
        {"invalid UTF-8", QByteArray("\xff\xfe\x34\x32\x80\xbf")},
        // The digits 4 and 2 written in too many bytes: they must not read as 42.
        {"overlong UTF-8 digits", QByteArray("\xc0\xb4\xc0\xb2")},
        {"a lone continuation byte in a number", QByteArray("4\x80"
                                                            "2")},
        {"full-width digits", QByteArray("\xef\xbc\x94\xef\xbc\x92")},
        {"Arabic-Indic digits", QByteArray("\xd9\xa4\xd9\xa2")},
        {"a no-break space after a number", QByteArray("42\xc2\xa0")},
        {"Latin-1 bytes around a number", QByteArray("\xb1"
                                                     "42\xb2")},
    };
    for (const auto& row : rows) {
        SetBytes(row.Bytes);
        PasteIgnored(row.What);
    }
    // A megabyte of every byte value, and data that does not call itself text at all.
    QByteArray noise(1 << 20, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    SetBytes(noise);
    PasteIgnored("a megabyte of arbitrary bytes");
    auto* binary = new QMimeData;
    binary->setData(QStringLiteral("application/octet-stream"), QByteArray("42"));
    QGuiApplication::clipboard()->setMimeData(binary);
    PasteIgnored("binary data that is no text");
}

TEST_F(HostileClipboard, NulCharactersEndNothingAndAreIgnored)
{
    // Read as a C string, each of these would be 42 or empty.
    const QByteArray rows[] = {
        QByteArray("42\0", 3),
        QByteArray("42\0xyz", 6),
        QByteArray("\0"
                   "42",
                   3),
        QByteArray("4\0"
                   "2",
                   3),
        QByteArray("\0", 1),
        QByteArray(1 << 20, '\0'),
    };
    for (const QByteArray& bytes : rows) {
        SetBytes(bytes);
        PasteIgnored("bytes with NUL");
        QGuiApplication::clipboard()->setText(QString::fromLatin1(bytes));
        PasteIgnored("text with NUL");
    }
}

TEST_F(HostileClipboard, FormatDirectivesAreTextLikeAnyOther)
{
    const char* const rows[] = {
        "%s%n%x", "%s", "%n%n%n%n", "%999999999s", "%1$n", "%p%p%p%p",
        "'%s'",   "%1", "1%n",      "%ls",         "%.*s", "%Lf",
    };
    for (const char* text : rows) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        PasteIgnored(text);
    }
}

} // namespace
