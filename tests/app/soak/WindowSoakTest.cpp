// The real main window under a long seeded stream of random user input: keypad presses with
// every mouse button, typed characters, list picks, conversions, copies and pastes of random
// clipboard texts, clear-all now and then. After every step the display must show a number or
// an error text, never "inf" or "nan", and only the floating-point fault box may have opened.
//
// RAVIZ_SOAK_EVENTS sets the number of steps (a million for the long run by hand),
// RAVIZ_SOAK_SEED the seed; a failure prints both and the last steps, so it can be replayed.
#include "tests/app/MainFixture.h"

#include "app/Keypad.h"
#include "engine/NumberText.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QWindow>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Steps in the run that ctest makes: about ten seconds in the normal build and in the Debug
// build with the sanitizers. The resident set means nothing under the address sanitizer,
// whose quarantine keeps freed memory; its leak check at the end stands in for it there.
#if defined(__SANITIZE_ADDRESS__)
constexpr long DefaultEvents = 40'000;
constexpr bool MemoryIsMeaningful = false;
#else
constexpr long DefaultEvents = 100'000;
constexpr bool MemoryIsMeaningful = true;
#endif
constexpr std::uint64_t DefaultSeed = 20240611;

// Growth of the resident set after the warm-up that counts as a leak rather than as caches
// filling up.
constexpr long LeakLimitBytes = 20L << 20;

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end && *end == '\0' && value > 0) ? value : fallback;
}

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes the allocator has handed out and not got back: unlike the resident set, not blurred
// by freed pages the allocator keeps.
long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

double MiB(long bytes)
{
    return static_cast<double>(bytes) / (1 << 20);
}

// "-" and digits, with one "," among or after them in the mantissa; the exponent has at most
// three digits (from a thousand on, the engine shows the overflow error instead).
bool IsNumberText(const QString& text, bool mantissa)
{
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-')
        ++i;
    int digits = 0;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u',' && mantissa && !comma && digits > 0)
            comma = true;
        else
            return false;
    }
    return digits > 0 && (mantissa || digits <= 3);
}

// What is wrong with the two panels' captions, or empty.
QString DisplayFault(const QString& number, const QString& exponent)
{
    for (const QString* caption : {&number, &exponent}) {
        const QString& c = *caption;
        if (c.size() < 2 || !c.endsWith(u' ') || c[c.size() - 2] == u' ')
            return QStringLiteral("does not end in exactly one blank");
        if (c.contains(QStringLiteral("inf"), Qt::CaseInsensitive) ||
            c.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
            return QStringLiteral("shows a non-number");
    }
    const QString n = number.chopped(1), e = exponent.chopped(1);
    if (number == QStringLiteral("overflow ERROR! ") ||
        number == QStringLiteral("div. by 0 ERROR! "))
        return e == QStringLiteral("(CA)") ? QString() : QStringLiteral("error without (CA)");
    if (!IsNumberText(n, true) || !IsNumberText(e, false))
        return QStringLiteral("is neither a number nor an error text");
    return {};
}

// Characters typed on the keyboard: those the calculator takes and a spread of others, none
// of them Tab, so that the focus never wanders to the close or info button.
constexpr char16_t RoutedChars[] = u"#()*+,-/0123456789=^\rEeWw";
constexpr char16_t UnroutedChars[] = u".cC aAxzZ\b\x1b!?$%&;:<>'\"[]{}|~_@\u00e4\u00f6\u00fc"
                                     u"\u00df\u20ac\u00a7\u00b0\u00b5\u00b2";

// The offscreen platform says for every popup that it cannot grab the keyboard or raise a
// window; a hundred thousand of those would bury the run's figures.
QtMessageHandler PreviousMessageHandler = nullptr;

void QuietPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (PreviousMessageHandler)
        PreviousMessageHandler(type, context, text);
}

class WindowSoak : public MainWindow {
protected:
    // A category whose factors and offsets drive conversions beyond the extended range and
    // into the smallest values, next to the fixture's zero factor and empty category.
    static QByteArray SoakUnits()
    {
        return QByteArray(FixtureUnits) + "[Riesig]\r\n"
                                          "Eins,1,1,0\r\n"
                                          "Gross,G,1e4900,0\r\n"
                                          "Klein,k,1e-4900,0\r\n"
                                          "Weit,w,1,1e4930\r\n";
    }

    void SetUp() override
    {
        PreviousMessageHandler = qInstallMessageHandler(QuietPlatformMessages);
        MainWindow::SetUp();
        WriteFile("Units.txt", SoakUnits());
        Open();
        // No info box may ever block the run, should a click reach the button after all.
        form->ShowInfoBox = [this] { ++infoBoxes; };
        window = form->windowHandle();
        keys = form->PanelCalculator->findChildren<TVarnButton*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(keys.size(), Keypad().size());
        ASSERT_TRUE(boxes.Boxes.empty());
        // What the user's inputs reached, to show that the run got everywhere.
        for (QComboBox* list : {form->ComboBoxCat, form->ComboBoxFrom, form->ComboBoxTo})
            QObject::connect(list, &QComboBox::activated, [this] { ++reached["list picks"]; });
        QObject::connect(form->ButtonConvert, &QPushButton::clicked,
                         [this] { ++reached["umrechnen"]; });
        QObject::connect(form->ButtonBack, &QPushButton::clicked, [this] { ++reached["zurück"]; });
        QObject::connect(form->MPCopy, &QAction::triggered, [this] { ++reached["copies"]; });
        QObject::connect(form->MPInsert, &QAction::triggered, [this] { ++reached["pastes"]; });
        QObject::connect(form->PopupMenuNumber, &QMenu::aboutToShow,
                         [this] { ++reached["menu opened"]; });
    }

    void TearDown() override
    {
        MainWindow::TearDown();
        qInstallMessageHandler(PreviousMessageHandler);
    }

    int Uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(int percent) { return Uniform(100) < percent; }
    template <size_t N> QChar OneOf(const char16_t (&chars)[N])
    {
        return QChar(chars[Uniform(static_cast<int>(N) - 1)]);
    }

    QPoint RandomPointIn(QWidget* control)
    {
        const QPoint local(1 + Uniform(control->width() - 2), 1 + Uniform(control->height() - 2));
        return control->mapTo(form.get(), local);
    }
    Qt::MouseButton RandomButton()
    {
        const int r = Uniform(10);
        return r < 8 ? Qt::LeftButton : r < 9 ? Qt::RightButton : Qt::MiddleButton;
    }

    void Note(const QString& what)
    {
        recent[static_cast<size_t>(step) % recent.size()] = QString::number(step) + ": " + what;
    }

    // One keypad key: a click, now and then a double click, or a press dragged elsewhere.
    void PressKey()
    {
        TVarnButton* key = keys[Uniform(static_cast<int>(keys.size()))];
        const Qt::MouseButton button = RandomButton();
        const QPoint at = RandomPointIn(key);
        const int how = Uniform(100);
        Note(QStringLiteral("mouse %1 on %2 (%3)")
                 .arg(int(button))
                 .arg(key->Caption())
                 .arg(how < 4   ? "double"
                      : how < 8 ? "drag"
                                : "click"));
        if (how < 4) {
            QTest::mouseDClick(window, button, Qt::NoModifier, at);
        } else if (how < 8) {
            const QPoint to = RandomPointIn(keys[Uniform(static_cast<int>(keys.size()))]);
            QTest::mousePress(window, button, Qt::NoModifier, at);
            QTest::mouseMove(window, to);
            QTest::mouseRelease(window, button, Qt::NoModifier, to);
        } else {
            QTest::mouseClick(window, button, Qt::NoModifier, at);
        }
    }

    // A character as the keyboard layout delivers it, to whatever holds the focus; now and
    // then with Shift, with AltGr reported as Ctrl+Alt, or as a Ctrl shortcut.
    void TypeCharacter()
    {
        const QChar c = Chance(70) ? OneOf(RoutedChars) : OneOf(UnroutedChars);
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        const int r = Uniform(100);
        if (r < 10)
            mods = Qt::ShiftModifier;
        else if (r < 13)
            mods = Qt::ControlModifier | Qt::AltModifier;
        else if (r < 15)
            mods = Qt::ControlModifier;
        Note(QStringLiteral("type %1 mods %2").arg(int(c.unicode())).arg(int(mods)));
        QTest::sendKeyEvent(QTest::Click, window, KeyOf(c), QString(c), mods);
    }

    // The user picks in one of the three lists: with the mouse, clicking the list open and
    // then the item, or pressing on the list and letting go on the item; with the arrow keys
    // and Enter in the dropped-down list; or with the arrow keys on the closed list.
    void PickFromList()
    {
        QComboBox* const lists[] = {form->ComboBoxCat, form->ComboBoxFrom, form->ComboBoxTo};
        QComboBox* list = lists[Uniform(3)];
        const int how = Uniform(4);
        Note(QStringLiteral("pick in %1 (%2 items) by %3")
                 .arg(list == form->ComboBoxCat ? "category" : "unit")
                 .arg(list->count())
                 .arg(how));
        if (how == 3) {
            list->setFocus(Qt::TabFocusReason);
            const Qt::Key moves[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End,
                                     Qt::Key_PageDown};
            for (int n = 1 + Uniform(3); n > 0; --n)
                QTest::keyClick(window, moves[Uniform(5)]);
            return;
        }
        const QPoint opening = RandomPointIn(list);
        if (how == 0)
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, opening);
        else
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, opening);
        QAbstractItemView* view = list->view();
        if (view->isVisible() && list->count() > 0) {
            // The list takes a release as a pick only once the pointer has moved away from
            // where it opened, so the opening click itself picks nothing.
            QWidget* popup = view->window();
            const QModelIndex item = list->model()->index(Uniform(list->count()), 0);
            const QPoint at = view->viewport()->mapTo(popup, view->visualRect(item).center());
            QTest::mouseMove(popup->windowHandle(), at);
            if (how == 0) {
                QTest::mouseRelease(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            } else if (how == 1) {
                QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            } else {
                for (int n = Uniform(4); n > 0; --n)
                    QTest::keyClick(window, Chance(50) ? Qt::Key_Down : Qt::Key_Up);
                QTest::keyClick(window, Chance(50) ? Qt::Key_Return : Qt::Key_Escape);
            }
        } else if (how == 0) {
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, opening);
        }
        if (view->isVisible())
            QTest::keyClick(window, Qt::Key_Escape);
    }

    void ClickConversion()
    {
        const bool back = Chance(50);
        Note(back ? QStringLiteral("zurück") : QStringLiteral("umrechnen"));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          RandomPointIn(back ? form->ButtonBack : form->ButtonConvert));
    }

    // Copy or paste by F2 or F3, by the usual shortcuts, or through the popup menu of either
    // display panel.
    void UseClipboardItem(bool paste)
    {
        const int how = Uniform(3);
        Note(QStringLiteral("%1 by %2").arg(paste ? "paste" : "copy").arg(how));
        if (how == 0) {
            QTest::keyClick(window, paste ? Qt::Key_F3 : Qt::Key_F2);
        } else if (how == 1) {
            QTest::keyClick(window, paste ? Qt::Key_V : Qt::Key_C, Qt::ControlModifier);
        } else {
            TBevelPanel* panel = Chance(50) ? form->PanelNumber : form->PanelExp;
            QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, RandomPointIn(panel));
            QMenu* menu = form->PopupMenuNumber;
            if (!menu->isVisible())
                return;
            const QRect item = menu->actionGeometry(paste ? form->MPInsert : form->MPCopy);
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, item.center());
        }
    }

    void Copy()
    {
        UseClipboardItem(false);
        const QString copied = QGuiApplication::clipboard()->text();
        if (copied.contains(QStringLiteral("inf"), Qt::CaseInsensitive) ||
            copied.contains(QStringLiteral("nan"), Qt::CaseInsensitive))
            Fail(QStringLiteral("copied '%1'").arg(copied));
    }

    // A clipboard text a user could have there: numbers in every spelling the paste takes
    // or refuses, the last copy, garbage, format directives, nothing or a picture.
    void FillClipboard()
    {
        QClipboard* board = QGuiApplication::clipboard();
        const int r = Uniform(100);
        if (r < 35) {
            std::uniform_real_distribution<double> mantissa(-10, 10);
            const long double x = static_cast<long double>(mantissa(rng)) *
                                  std::pow(10.0L, static_cast<long double>(Uniform(80) - 40));
            std::string text = GeneralFormat(x, 2 + Uniform(17));
            if (Chance(30))
                text = std::string(static_cast<size_t>(Uniform(3)), ' ') + text +
                       std::string(static_cast<size_t>(Uniform(3)), ' ');
            board->setText(QString::fromStdString(text));
        } else if (r < 45) {
            const char* const extremes[] = {"1e4000", "-1e4000", "1e-4000", "1e5000", "1e-5000",
                                            "-0",     "0,",      ",5",      "1E",     "9e999",
                                            "inf",    "-nan",    "1.5.5",   "1,5e3",  "0x1p3"};
            board->setText(QString::fromLatin1(extremes[Uniform(std::size(extremes))]));
        } else if (r < 55) {
            // Back what the last copy put there: the round trip.
            board->setText(board->text());
        } else if (r < 85) {
            QString garbage;
            for (int n = Uniform(24); n > 0; --n)
                garbage += QChar(char16_t(Chance(80) ? 1 + Uniform(126) : 128 + Uniform(0xD000)));
            board->setText(garbage);
        } else if (r < 92) {
            const char* const formats[] = {"%s", "%n", "%s%n%x%p", "%999999999d", "%1$s", "%%"};
            board->setText(QString::fromLatin1(formats[Uniform(std::size(formats))]));
        } else if (r < 96) {
            board->clear();
        } else if (r < 98) {
            QImage picture(2, 2, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            board->setImage(picture);
        } else {
            auto* data = new QMimeData;
            QByteArray bytes;
            for (int n = 1 + Uniform(32); n > 0; --n)
                bytes += char(Uniform(256));
            data->setData(QStringLiteral("text/plain"), bytes);
            board->setMimeData(data);
        }
    }

    void Paste()
    {
        FillClipboard();
        UseClipboardItem(true);
    }

    // A long run of typed calculator characters, heavy on parentheses and operators, to
    // fill the engine's stacks beyond what ordinary use reaches.
    void TypeBurst()
    {
        constexpr char16_t burst[] = u"((((((((+*^2345,e#w";
        const int length = 100 + Uniform(200);
        Note(QStringLiteral("burst of %1").arg(length));
        for (int n = 0; n < length; ++n) {
            const QChar c = OneOf(burst);
            QTest::sendKeyEvent(QTest::Click, window, KeyOf(c), QString(c), Qt::NoModifier);
        }
    }

    void ClearAll()
    {
        Note(QStringLiteral("CA"));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          RandomPointIn(form->VarnButtonClearAll));
    }

    void RandomStep()
    {
        const int r = Uniform(100);
        if (r < 45) {
            ++steps["keypad presses"];
            PressKey();
        } else if (r < 75) {
            ++steps["typed characters"];
            TypeCharacter();
        } else if (r < 81) {
            ++steps["list picks"];
            PickFromList();
        } else if (r < 87) {
            ++steps["conversions"];
            ClickConversion();
        } else if (r < 92) {
            ++steps["copies"];
            Copy();
        } else if (r < 99) {
            ++steps["pastes"];
            Paste();
        } else if (Chance(70)) {
            ++steps["clear-all"];
            ClearAll();
        } else {
            ++steps["typed bursts"];
            TypeBurst();
        }
    }

    void Fail(const QString& what)
    {
        if (failed)
            return;
        failed = true;
        std::string last;
        for (size_t i = 1; i <= recent.size(); ++i)
            if (const QString& s = recent[(static_cast<size_t>(step) + i) % recent.size()];
                !s.isEmpty())
                last += "  " + s.toStdString() + "\n";
        ADD_FAILURE() << "step " << step << " of seed " << seed << ": " << what.toStdString()
                      << "\nlast steps:\n"
                      << last;
    }

    // After every step: the display, and every box that opened.
    void CheckStep()
    {
        const QString number = Number(), exponent = Exponent();
        const QString fault = DisplayFault(number, exponent);
        if (!fault.isEmpty())
            Fail(QStringLiteral("display '%1' '%2' %3").arg(number, exponent, fault));
        bool faultBox = false;
        for (const TMessageBoxInfo& box : boxes.Boxes) {
            ++boxTexts[box.Text.toStdString()];
            if (box.Text == QStringLiteral("Fehler bei Gleitkomma-Operation.") ||
                box.Text == QStringLiteral("Gleitkommadivision durch Null."))
                faultBox = true;
            else
                Fail(QStringLiteral("box '%1' '%2'").arg(box.Caption, box.Text));
        }
        boxes.Boxes.clear();
        // A fault ends its handler before the refresh, and what the engine did up to the
        // fault shows only at the next refresh; otherwise the panels hold the engine's texts.
        const bool same = number.toStdString() == form->VarnCalc.MantissaText() &&
                          exponent.toStdString() == form->VarnCalc.ExponentText();
        if (faultBox)
            staleAfterFault = !same;
        else if (same)
            staleAfterFault = false;
        else if (!staleAfterFault)
            Fail(QStringLiteral("display '%1' '%2' is not the engine's").arg(number, exponent));
        deepestOperands = std::max(deepestOperands, form->VarnCalc.ValStack().Top() + 1);
        deepestOperators = std::max(deepestOperators, form->VarnCalc.OpStack().Top() + 1);
        if (!form->isVisible())
            Fail(QStringLiteral("the window closed"));
        if (infoBoxes != 0)
            Fail(QStringLiteral("the info box opened"));
    }

    QWindow* window = nullptr;
    QList<TVarnButton*> keys;
    std::mt19937_64 rng;
    std::uint64_t seed = 0;
    long step = 0;
    std::array<QString, 12> recent;
    std::map<std::string, long> boxTexts;
    std::map<std::string, long> steps, reached;
    int infoBoxes = 0;
    int deepestOperands = 0, deepestOperators = 0;
    bool staleAfterFault = false;
    bool failed = false;
};

TEST_F(WindowSoak, RandomInputKeepsTheDisplayANumberOrAnErrorAndOnlyFaultBoxesOpen)
{
    const long events = EnvNumber("RAVIZ_SOAK_EVENTS", DefaultEvents);
    seed = static_cast<std::uint64_t>(EnvNumber("RAVIZ_SOAK_SEED", DefaultSeed));
    rng.seed(seed);
    const long warmUp = std::max(events / 10, std::min(events, 2000L));

    QElapsedTimer clock;
    clock.start();
    const long rssStart = ResidentBytes(), heapStart = HeapInUse();
    long rssWarm = rssStart, heapWarm = heapStart;
    for (step = 0; step < events && !failed; ++step) {
        RandomStep();
        // Paints, the guard's look for dialogs and objects deleted later, as the event loop
        // would run them between a user's inputs.
        QCoreApplication::processEvents();
        if (step % 64 == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CheckStep();
        if (step + 1 == warmUp) {
            rssWarm = ResidentBytes();
            heapWarm = HeapInUse();
        }
    }
    const long rssEnd = ResidentBytes(), heapEnd = HeapInUse();
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;

    std::printf("soak: %ld steps, seed %llu, %.1f s (%.0f steps/s)\n", step,
                static_cast<unsigned long long>(seed), seconds,
                static_cast<double>(step) / seconds);
    std::printf("soak: resident %.1f MiB at the start, %.1f after %ld steps, %.1f at the end\n",
                MiB(rssStart), MiB(rssWarm), warmUp, MiB(rssEnd));
    if (MemoryIsMeaningful)
        std::printf("soak: heap in use %.1f MiB at the start, %.1f after the warm-up, %.1f at "
                    "the end\n",
                    MiB(heapStart), MiB(heapWarm), MiB(heapEnd));
    for (const auto& [what, count] : steps)
        std::printf("soak: steps of %s %ld\n", what.c_str(), count);
    for (const auto& [what, count] : reached)
        std::printf("soak: %s reached %ld times\n", what.c_str(), count);
    std::printf("soak: deepest stacks %d operands, %d operators\n", deepestOperands,
                deepestOperators);
    std::printf("soak: focus sink holds %lld characters\n",
                static_cast<long long>(form->Edit1->text().size()));
    if (boxTexts.empty())
        std::printf("soak: no message box\n");
    for (const auto& [text, count] : boxTexts)
        std::printf("soak: box '%s' %ld times\n", text.c_str(), count);
    std::fflush(stdout);

    if (MemoryIsMeaningful && step == events) {
        EXPECT_LT(rssEnd - rssWarm, LeakLimitBytes) << "the resident set keeps growing";
    }
}

} // namespace
