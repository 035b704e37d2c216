// keys_bench: the latency of one key in the real main window on the offscreen platform.
// 10,000 keypad presses (mouse down and up on the key) and typed characters, each sent as
// real Qt events and timed until the window has painted again, with both display panels
// repainted every time; then choosing categories, and opening the category list, with a
// generated catalogue of 100,000 units in 1,000 categories. Prints per-event medians,
// 99th percentiles and maxima. A benchmark, run by hand; never part of the tests.
//
//   keys_bench [EVENTS]      (default 10000)
#include "app/Keypad.h"
#include "app/Main.h"
#include "bench/GeneratedUnits.h"
#include "engine/Commands.h"
#include "platform/ExeDir.h"
#include "platform/FileLocations.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/support/RecordingMessageSink.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Counts the paints of the widgets it watches.
class TPaintCounter final : public QObject {
public:
    explicit TPaintCounter(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* w : widgets) {
            w->installEventFilter(this);
            watched.push_back(w);
            counts.push_back(0);
        }
    }
    // The fewest paints any watched widget had.
    long Fewest() const { return *std::min_element(counts.begin(), counts.end()); }
    void Reset() { std::fill(counts.begin(), counts.end(), 0); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (size_t i = 0; i < watched.size(); ++i)
                if (watched[i] == object)
                    ++counts[i];
        return false;
    }

private:
    std::vector<QObject*> watched;
    std::vector<long> counts;
};

struct TFigures {
    double Median = 0, P99 = 0, Max = 0;
};

TFigures FiguresOf(std::vector<double> ms)
{
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    return {at(0.5), at(0.99), ms.back()};
}

void PrintRow(const char* what, size_t count, const std::vector<double>& ms)
{
    const TFigures f = FiguresOf(ms);
    std::printf("  %-34s %7zu  %8.3f  %8.3f  %8.3f\n", what, count, f.Median, f.P99, f.Max);
}

void PrintHeader(const char* title)
{
    std::printf("%s\n  %-34s %7s  %8s  %8s  %8s\n", title, "", "events", "median", "p99",
                "max (ms)");
}

// Every event the window has queued, its repaint included, is handled before this returns.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double TimeMs(const std::function<void()>& action)
{
    const auto start = TClock::now();
    action();
    Settle();
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

// The main window of a folder of its own with the given units file, shown and active.
class TWindowUnderTest {
public:
    explicit TWindowUnderTest(const QByteArray& units)
    {
        QFile file(dir.filePath(QStringLiteral("Units.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(units) != units.size())
            std::abort();
        file.close();
        const TFileLocations here(dir.path().toStdString() + "/", "",
                                  [](const std::string&) { return true; });
        form = std::make_unique<TFormMain>(here);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowExposed(form.get()))
            std::fprintf(stderr, "keys_bench: the window was not exposed\n");
        Settle();
    }
    TFormMain& Form() { return *form; }

private:
    QTemporaryDir dir;
    std::unique_ptr<TFormMain> form;
};

// A keypad key pressed and released with the mouse, through the window, as a user does it.
void PressKey(TVarnButton* key)
{
    QWindow* window = key->window()->windowHandle();
    const QPoint at = key->mapTo(key->window(), key->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}

// A character typed on the keyboard: to the focused control, which the window previews.
void TypeChar(QChar c)
{
    QWidget* target = QApplication::focusWidget();
    const Qt::Key key = c == u'\r'     ? Qt::Key_Return
                        : c.isLetter() ? Qt::Key(Qt::Key_A + (c.toUpper().unicode() - u'A'))
                                       : Qt::Key(c.unicode());
    QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
}

struct TStep {
    char Typed;               // the character typed for it; 0: keypad only
    std::string_view Command; // what it sends: its keypad key is the one with this command
};

// One round of calculating that ends where it began, so that rounds can follow each other
// without end: mantissa and exponent entry, precedence, parentheses, root, sign, delete.
const TStep Round[] = {
    {'2', "2"},         {'(', "("},         {'1', "1"},           {'2', "2"},
    {',', ","},         {'5', "5"},         {'+', "+"},           {'3', "3"},
    {'e', CmdExponent}, {'2', "2"},         {'#', CmdChangeSign}, {')', ")"},
    {'w', CmdSqrt},     {'*', "*"},         {'4', "4"},           {'^', CmdPower},
    {'2', "2"},         {'-', CmdSubtract}, {'6', "6"},           {'7', "7"},
    {'8', "8"},         {0, CmdDelete},     {'9', "9"},           {'/', "/"},
    {'7', "7"},         {'0', "0"},         {',', ","},           {'7', "7"},
    {'\r', CmdEquals},  {0, CmdClearEntry}, {'1', "1"},           {'=', CmdEquals},
    {0, CmdClearAll},
};

// The key of the keypad's table that sends the command.
TVarnButton* KeyFor(TFormMain& form, std::string_view command)
{
    for (const TKeyRow& key : Keypad())
        if (key.Command == command)
            return form.findChild<TVarnButton*>(QLatin1StringView(key.Name));
    std::fprintf(stderr, "keys_bench: no key sends \"%.*s\"\n", static_cast<int>(command.size()),
                 command.data());
    std::exit(1);
}

void KeysRun(const QByteArray& units, int events)
{
    TWindowUnderTest window(units);
    TFormMain& form = window.Form();
    TPaintCounter paints{form.PanelNumber, form.PanelExp};
    std::vector<TVarnButton*> keys;
    for (const TStep& step : Round)
        keys.push_back(KeyFor(form, step.Command));

    std::vector<double> keypad, typed;
    keypad.reserve(static_cast<size_t>(events));
    typed.reserve(static_cast<size_t>(events));
    const int warmUp = std::min(events / 10, 500);
    paints.Reset();
    for (int i = 0; i < warmUp + events; ++i) {
        const size_t at = static_cast<size_t>(i) % std::size(Round);
        const TStep& step = Round[at];
        // Rounds alternate between the keypad and the keyboard.
        const bool byMouse =
            step.Typed == 0 || (static_cast<size_t>(i) / std::size(Round)) % 2 == 0;
        const double ms = TimeMs([&] {
            if (byMouse)
                PressKey(keys[at]);
            else
                TypeChar(QChar(step.Typed));
            // Both panels are painted again for every event, changed or not: the figure is
            // that of the dearest case.
            form.PanelNumber->update();
            form.PanelExp->update();
        });
        if (i == warmUp)
            paints.Reset();
        if (i >= warmUp)
            (byMouse ? keypad : typed).push_back(ms);
    }
    std::vector<double> all = keypad;
    all.insert(all.end(), typed.begin(), typed.end());

    PrintHeader("keys (real units file): from the event to the repainted window");
    PrintRow("keypad presses (down and up)", keypad.size(), keypad);
    PrintRow("typed characters", typed.size(), typed);
    PrintRow("all", all.size(), all);
    std::printf(
        "  paints of each display panel per event: %.2f; display at the end: \"%s\" \"%s\"\n",
        static_cast<double>(paints.Fewest()) / static_cast<double>(events),
        form.PanelNumber->Caption().toUtf8().constData(),
        form.PanelExp->Caption().toUtf8().constData());
}

// Moves through the categories with the arrow keys, as a user does with the list focused:
// each step selects the next category and refills both unit lists.
void CategoryRun(const char* title, const QByteArray& units, int steps)
{
    const auto start = TClock::now();
    TWindowUnderTest window(units);
    const double createMs =
        std::chrono::duration<double, std::milli>(TClock::now() - start).count();
    TFormMain& form = window.Form();
    QComboBox* list = form.ComboBoxCat;
    const int categories = list->count();

    std::vector<double> choose, open, openUnits;
    for (int i = 0; i < steps && categories > 1; ++i) {
        list->setFocus();
        Settle();
        // Down to the end, then up again.
        const bool down = (i / (categories - 1)) % 2 == 0;
        choose.push_back(TimeMs([&] {
            QTest::keyClick(list, down ? Qt::Key_Down : Qt::Key_Up);
            // The choice hands the focus back to the focus sink, and the calculator's
            // display is repainted as well, as in the keys run.
            form.PanelNumber->update();
            form.PanelExp->update();
        }));
    }
    const int opens = std::min(steps, 50);
    for (int i = 0; i < opens; ++i) {
        open.push_back(TimeMs([&] { list->showPopup(); }));
        list->hidePopup();
        Settle();
        openUnits.push_back(TimeMs([&] { form.ComboBoxFrom->showPopup(); }));
        form.ComboBoxFrom->hidePopup();
        Settle();
    }

    PrintHeader(title);
    std::printf("  window built and shown in %.1f ms; %d categories, %d units in the one "
                "shown\n",
                createMs, categories, form.ComboBoxFrom->count());
    PrintRow("choose a category (arrow key)", choose.size(), choose);
    PrintRow("open the category list", open.size(), open);
    PrintRow("open the unit list (von:)", openUnits.size(), openUnits);
}

QByteArray RealUnits()
{
    QFile file(QString::fromStdString(FindFileNoCase(ExeDir(), "Units.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "keys_bench: no Units.txt beside the program\n");
        std::exit(1);
    }
    return file.readAll();
}

// 1,000 categories of 100 units, like the start-up benchmark's; or all of them in one.
QByteArray LargeUnits(int categories = 1000)
{
    return QByteArray::fromStdString(GenerateUnits(100'000, categories));
}

QtMessageHandler PreviousHandler = nullptr;

// The offscreen platform says so every time a list drops down; all else goes through.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (PreviousHandler)
        PreviousHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    PreviousHandler = qInstallMessageHandler(DropPlatformNotices);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int events = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    TApplication app(argc, argv);
    // A message box would wait for a click that never comes.
    TRecordingMessageSink boxes;

    KeysRun(RealUnits(), events);
    std::printf("\n");
    CategoryRun("categories (real units file)", RealUnits(), 200);
    std::printf("\n");
    CategoryRun("categories (100,000 units in 1,000 categories)", LargeUnits(), 2000);
    std::printf("\n");
    CategoryRun("categories (100,000 units in one category)", LargeUnits(1), 50);
    if (!boxes.Boxes.empty())
        std::printf("\nmessage boxes shown: %zu (first: %s)\n", boxes.Boxes.size(),
                    boxes.Boxes.front().Text.toUtf8().constData());
    return 0;
}
