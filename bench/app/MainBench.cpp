// Times of the main window's work per event: a key press through the window (command,
// refresh and repaint of the display), a typed character through the key preview, a
// conversion, copy, paste of a short number and of clipboard texts of megabytes, and
// building the whole window with the shipped units file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "app/Main.h"
#include "platform/ExeDir.h"
#include "platform/FileLocations.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/support/RecordingMessageSink.h"

namespace {

// The window of the shipped units beside this program, settings never written.
TFileLocations Here()
{
    return TFileLocations(ExeDir(), "", [](const std::string&) { return true; });
}

struct TShownWindow {
    TRecordingMessageSink boxes;
    TFormMain window{Here()};
    TShownWindow()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::abort();
    }
    ~TShownWindow() { window.hide(); }
};

void KeyPress(benchmark::State& state)
{
    TShownWindow shown;
    TFormMain& f = shown.window;
    QWindow* handle = f.windowHandle();
    const QPoint at = f.VarnButton7->mapTo(&f, QPoint(20, 14));
    int n = 0;
    for (auto _ : state) {
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::sendPostedEvents(); // the display's repaint
        if (++n % 15 == 0)
            f.VarnCalc.ExecCommand("ca");
    }
}
BENCHMARK(KeyPress);

void TypedCharacter(benchmark::State& state)
{
    TShownWindow shown;
    TFormMain& f = shown.window;
    int n = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QApplication::sendEvent(f.Edit1, &press);
        QCoreApplication::sendPostedEvents();
        if (++n % 15 == 0)
            f.VarnCalc.ExecCommand("ca");
    }
}
BENCHMARK(TypedCharacter);

// A letter the preview lets through to the focus sink.
void UnroutedCharacter(benchmark::State& state)
{
    TShownWindow shown;
    TFormMain& f = shown.window;
    int n = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(f.Edit1, &press);
        if (++n % 1000 == 0)
            f.Edit1->clear();
    }
}
BENCHMARK(UnroutedCharacter);

void Convert(benchmark::State& state)
{
    TShownWindow shown;
    TFormMain& f = shown.window;
    f.ComboBoxCat->setCurrentIndex(5); // Temperatur, with its units filled in
    f.ComboBoxCatChange();
    f.ComboBoxFrom->setCurrentIndex(1);
    f.ComboBoxTo->setCurrentIndex(2);
    f.VarnCalc.SetValue(100);
    for (auto _ : state) {
        f.ButtonConvertClick();
        f.ButtonBackClick();
    }
}
BENCHMARK(Convert);

void Copy(benchmark::State& state)
{
    TShownWindow shown;
    shown.window.VarnCalc.SetValue(1.0L / 3);
    for (auto _ : state)
        shown.window.MPCopyClick();
}
BENCHMARK(Copy);

void PasteNumber(benchmark::State& state)
{
    TShownWindow shown;
    QGuiApplication::clipboard()->setText(QStringLiteral("1.234567890123E-45"));
    for (auto _ : state)
        shown.window.MPInsertClick();
}
BENCHMARK(PasteNumber);

// Megabytes on the clipboard: letters (no number from the first character on), a number of
// that many digits (read through to the end), digits with a stray character at the end.
void PasteHuge(benchmark::State& state)
{
    TShownWindow shown;
    const auto size = static_cast<qsizetype>(state.range(0)) << 20;
    QString text;
    switch (state.range(1)) {
    case 0:
        text = QString(size, QChar(u'x'));
        break;
    case 1:
        text = QStringLiteral("0,") + QString(size, QChar(u'7'));
        break;
    default:
        text = QString(size, QChar(u'7')) + QStringLiteral("x");
        break;
    }
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state)
        shown.window.MPInsertClick();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(PasteHuge)
    ->ArgsProduct({{1, 8}, {0, 1, 2}})
    ->ArgNames({"MiB", "kind"})
    ->Unit(benchmark::kMillisecond);

void CreateWindow(benchmark::State& state)
{
    TRecordingMessageSink boxes;
    for (auto _ : state) {
        TFormMain window(Here());
        benchmark::DoNotOptimize(window.ComboBoxCat->count());
    }
    UnitCatalog.reset();
}
BENCHMARK(CreateWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UnitCatalog.reset();
    return 0;
}
