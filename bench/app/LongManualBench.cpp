// long_manual_bench: the info box with long generated manuals on the offscreen platform: how
// long reading the rich text takes, and how long until the shown box answers its event loop
// again (the layout of what it shows included). Prints seconds per case. A benchmark, run by
// hand; never part of the tests.
//
//   long_manual_bench [PARAGRAPHS [CELLS]]   (default 600000 and 1000000)
#include "app/About.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBoxes.h"
#include "rtf/RtfReader.h"
#include "tests/support/RecordingMessageSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

double Since(TClock::time_point start)
{
    return std::chrono::duration<double>(TClock::now() - start).count();
}

QByteArray Head()
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n";
}

// Paragraphs of one letter each: the shortest a manual can have.
QByteArray Paragraphs(long count)
{
    QByteArray bytes = Head();
    for (long i = 0; i < count; ++i)
        bytes += "x\\par\n";
    return bytes + "}";
}

// Rows of four cells with a number in each.
QByteArray Cells(long count)
{
    QByteArray bytes = Head();
    const QByteArray row = "\\trowd\\cellx1200\\cellx2400\\cellx3600\\cellx4800\n";
    for (long i = 0; i < count; i += 4) {
        bytes += row;
        for (int c = 0; c < 4; ++c)
            bytes += "\\intbl " + QByteArray::number(static_cast<qlonglong>(i + c)) + "\\cell";
        bytes += "\\row\n";
    }
    return bytes + "\\pard x\\par}";
}

void Measure(const char* name, const QByteArray& bytes)
{
    const TClock::time_point readStart = TClock::now();
    {
        QTextDocument doc;
        LoadDocument(bytes, doc);
    }
    const double read = Since(readStart);

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Info.rtf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    const TClock::time_point shownStart = TClock::now();
    TAboutBox box(dir.path().toStdString() + "/");
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        std::abort();
    bool answered = false;
    QTimer::singleShot(0, &box, [&answered] { answered = true; });
    while (!answered)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const double shown = Since(shownStart);
    std::printf("%-28s %8.1f MB  read %7.2f s  shown and answering %7.2f s  (%d blocks)\n", name,
                static_cast<double>(bytes.size()) / 1e6, read, shown,
                box.RichEdit1->document()->blockCount());
    box.hide();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    TRecordingMessageSink boxes;
    const long paragraphs = argc > 1 ? std::atol(argv[1]) : 600000;
    const long cells = argc > 2 ? std::atol(argv[2]) : 1000000;
    if (paragraphs > 0)
        Measure((std::to_string(paragraphs) + " paragraphs").c_str(), Paragraphs(paragraphs));
    if (cells > 0)
        Measure((std::to_string(cells) + " table cells").c_str(), Cells(cells));
    return 0;
}
