// Paint and measure times of the controls: one keypad key, the whole keypad of 25 keys,
// the info box's soft-shadowed title (13 text drawings per paint) and an auto-size pass.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "controls/ExtLabel.h"
#include "controls/VarnButton.h"

namespace {

// Gives both key benchmarks the same size, bevel and font, so the keypad's time can be set against
// that of a single key.
void MakeKey(TVarnButton& key, const QString& caption)
{
    key.resize(40, 28);
    key.SetBevelWidth(2);
    key.SetColor(0x00D2AEAF);
    key.SetFont(TFont("Arial", -19, fsBold, clBlack));
    key.SetCaption(caption);
}

void PaintKey(benchmark::State& state)
{
    TVarnButton key;
    MakeKey(key, QStringLiteral("7"));
    QImage image(key.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        // Painter and canvas live for one pass, since Qt allows only one active painter on an
        // image. Their setup is part of the measured time.
        QPainter painter(&image);
        TCanvas canvas(painter);
        key.Paint(canvas);
    }
}
BENCHMARK(PaintKey);

void PaintKeypad(benchmark::State& state)
{
    QWidget panel;
    panel.resize(209, 180);
    for (int i = 0; i < 25; ++i) {
        // The panel owns the keys and deletes them with itself.
        auto* key = new TVarnButton(&panel);
        MakeKey(*key, QString::number(i % 10));
        // Five keys to a row, 40 by 28 pixels each: key 7 is in column 2, row 1, at (84, 60). Key
        // 24 ends at (204, 172), inside the panel.
        key->move(4 + 40 * (i % 5), 32 + 28 * (i / 5));
    }
    QImage image(panel.size(), QImage::Format_RGB32);
    for (auto _ : state)
        panel.render(&image);
}
BENCHMARK(PaintKeypad);

void PaintSoftShadowTitle(benchmark::State& state)
{
    QWidget panel;
    auto* label = new TExtLabel(&panel);
    label->SetFont(TFont("Arial", -19, fsBold | fsItalic, clBlack));
    label->SetCaption(QStringLiteral("Raviz"));
    label->SetTextStyle(tsSoftShadowed);
    label->SetTextHeight(0);
    label->SetTextRadius(3);
    // Created after the setters, so that a size change they cause is reflected in the image.
    QImage image(label->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        TCanvas canvas(painter);
        label->Paint(canvas);
    }
}
BENCHMARK(PaintSoftShadowTitle);

void AutoSizeWrappedLabel(benchmark::State& state)
{
    TExtLabel label;
    label.SetFont(TFont("MS Sans Serif", -13, fsBold, clBlack));
    label.SetCaption(QStringLiteral("Zahl in die umgekehrte Richtung konvertieren, "
                                    "mit Tabulator\tund zweiter\nZeile"));
    label.resize(120, 17);
    label.SetWordWrap(true);
    for (auto _ : state) {
        // Puts the starting size back, otherwise later passes would measure from the size the
        // previous one left.
        label.resize(120, 17);
        label.UpdateAutoSize();
        benchmark::DoNotOptimize(label.height());
    }
}
BENCHMARK(AutoSizeWrappedLabel);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, whose constructor picks the platform. A value set
    // by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need this object first. It also removes the Qt options it knows from argv before the
    // benchmark library parses the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
