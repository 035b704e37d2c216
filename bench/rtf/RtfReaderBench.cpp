// Speed of the rich-text reader: how long the info box's manual takes to build, how fast
// large real documents go, and that depth and hostile input cost no more than their size.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include "rtf/RtfControlWords.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfTokenizer.h"

#include <vector>

namespace {

QByteArray FileBytes(const char* path)
{
    QByteArray bytes;
    ReadDocumentFile(path, bytes);
    return bytes;
}

void Load(benchmark::State& state, const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        state.SkipWithError("no such file");
        return;
    }
    for (auto _ : state) {
        QTextDocument doc;
        LoadDocument(bytes, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void InfoRtf(benchmark::State& state)
{
    Load(state, FileBytes(RAVIZ_DATA_DIR "/Info.rtf"));
}
BENCHMARK(InfoRtf)->Unit(benchmark::kMicrosecond);

// A Word document with tables, lists, fields, pictures and an embedded object (105 kB).
void WordDocument(benchmark::State& state)
{
    Load(state, FileBytes(RAVIZ_RTF_SAMPLES "/rtfpipe-Issue46.rtf"));
}
BENCHMARK(WordDocument)->Unit(benchmark::kMicrosecond);

// The manual's body repeated to a few megabytes of formatted text and tables.
void LargeDocument(benchmark::State& state)
{
    const QByteArray info = FileBytes(RAVIZ_DATA_DIR "/Info.rtf");
    const qsizetype body = info.indexOf("\\viewkind4");
    QByteArray bytes = info.left(body);
    for (int i = 0; i < state.range(0); ++i)
        bytes += info.mid(body, info.size() - body - 3);
    bytes += "}";
    Load(state, bytes);
}
BENCHMARK(LargeDocument)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The control-word lookup alone, over every control word of the Word document in order.
void ControlWordLookup(benchmark::State& state)
{
    const QByteArray bytes = FileBytes(RAVIZ_RTF_SAMPLES "/rtfpipe-Issue46.rtf");
    std::vector<QByteArrayView> names;
    TRtfTokenizer tokens(bytes);
    for (TRtfToken t = tokens.Next(); t.Kind != TRtfTokenKind::tkEnd; t = tokens.Next())
        if (t.Kind == TRtfTokenKind::tkControlWord)
            names.push_back(t.Name);
    if (names.empty()) {
        state.SkipWithError("no control words");
        return;
    }
    for (auto _ : state)
        for (const QByteArrayView name : names)
            benchmark::DoNotOptimize(FindRtfWords(name).data());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(ControlWordLookup)->Unit(benchmark::kMicrosecond);

// Short paragraphs by the hundred thousand: the time grows with their number alone.
void ShortParagraphs(benchmark::State& state)
{
    QByteArray bytes = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        bytes += "x\\par\n";
    Load(state, bytes + "}");
}
BENCHMARK(ShortParagraphs)->Arg(150'000)->Arg(300'000)->Arg(600'000)->Unit(benchmark::kMillisecond);

// Rows of four cells, a million cells at the most.
void TableCells(benchmark::State& state)
{
    QByteArray bytes = "{\\rtf1 ";
    for (int64_t i = 0; i < state.range(0); i += 4)
        bytes += "\\trowd\\cellx1200\\cellx2400\\cellx3600\\cellx4800"
                 "\\intbl 1\\cell 2\\cell 3\\cell 4\\cell\\row\n";
    Load(state, bytes + "}");
}
BENCHMARK(TableCells)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void NestedGroups(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    Load(state, "{\\rtf1 " + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "}");
}
BENCHMARK(NestedGroups)->Arg(1000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
