// The main window in a folder of its own: a fixture units file, a settings file when a test
// writes one, every message box recorded, and helpers that press keys and type as a user.
#pragma once

#include "app/Main.h"
#include "engine/VarnCalc.h"
#include "platform/FileLocations.h"
#include "platform/FloatText.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/RecordingMessageSink.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

// The example catalogue of the units file's description, with a category without units and
// one whose target unit has the factor 0.
inline const char* const FixtureUnits =
    "; Beispiel\r\n"
    "[Längenmaße]\r\n"
    "Meter,m,1,0\r\n"
    "Kilometer,km,1000,0\r\n"
    "Zoll,in,0.0254,0\r\n"
    "[Temperatur]\r\n"
    "Kelvin,K,1,0\r\n"
    "Grad Celsius,°C,1,-273.15\r\n"
    "Grad Fahrenheit,°F,0.5555555555555556,-255.3722222222222\r\n"
    "[Leer]\r\n"
    "[Kaputt]\r\n"
    "Eins,1,1,0\r\n"
    "Nichts,0,0,0\r\n";

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedDecimalChar = DecimalChar;
    }
    void TearDown() override
    {
        form.reset();
        UnitCatalog.reset();
        DecimalChar = savedDecimalChar;
    }

    std::string Dir() const { return dir.path().toStdString() + "/"; }
    std::string PathOf(const char* name) const { return Dir() + name; }

    void WriteFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(QString::fromStdString(PathOf(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray ReadFile(const char* name) const
    {
        QFile file(QString::fromStdString(PathOf(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The window as the program builds it, with this folder as the program's; shown and
    // active unless asked otherwise. Writes the fixture units first unless there is a file.
    TFormMain& Open(bool show = true)
    {
        if (!QFile::exists(QString::fromStdString(PathOf("Units.txt"))))
            WriteFile("Units.txt", FixtureUnits);
        return OpenAsIs(show);
    }
    TFormMain& OpenAsIs(bool show = true)
    {
        const TFileLocations here(Dir(), "", [](const std::string&) { return true; });
        form = std::make_unique<TFormMain>(here);
        if (show) {
            form->show();
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
        return *form;
    }

    // A click on a control as the mouse makes it: through the window, so that Qt finds the
    // control under the pointer, turns a quick second click into a double click and a
    // right click into a context menu request.
    static void Press(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
    {
        Down(control, button);
        Up(control, button);
    }
    static QPoint At(QWidget* control)
    {
        return control->mapTo(control->window(), control->rect().center());
    }
    static void Down(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(control->window()->windowHandle(), button, Qt::NoModifier, At(control));
    }
    static void Up(QWidget* control, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(control->window()->windowHandle(), button, Qt::NoModifier, At(control));
    }
    // Characters typed on the keyboard; they go to the focused control first.
    static void Type(const QString& text)
    {
        for (const QChar c : text)
            TypeChar(c);
    }
    static void TypeChar(QChar c)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::sendKeyEvent(QTest::Click, target, KeyOf(c), QString(c), Qt::NoModifier);
    }
    static Qt::Key KeyOf(QChar c)
    {
        switch (c.unicode()) {
        case u'\r':
            return Qt::Key_Return;
        case u'\b':
            return Qt::Key_Backspace;
        case u'\t':
            return Qt::Key_Tab;
        case 27:
            return Qt::Key_Escape;
        default:
            return c.isLetter() ? Qt::Key(Qt::Key_A + (c.toUpper().unicode() - u'A'))
                                : Qt::Key(c.unicode());
        }
    }

    QString Number() const { return form->PanelNumber->Caption(); }
    QString Exponent() const { return form->PanelExp->Caption(); }

    QTemporaryDir dir;
    TRecordingMessageSink boxes;
    TModalGuard noDialogs{[](QWidget* w) { ADD_FAILURE() << TModalGuard::Describe(w); }};
    std::unique_ptr<TFormMain> form;
    char savedDecimalChar = '.';
};

// Everything of the engine's state that a command can change, to compare two engines.
inline std::string ExactText(long double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

inline std::string EngineState(const TVarnCalc& calc)
{
    std::string s = calc.MantissaText() + "|" + calc.ExponentText() + "|" +
                    ExactText(calc.Value()) + "|" + std::to_string(calc.State()) + "|" +
                    (calc.ExponentEntry() ? "E" : "-") + "|" + std::to_string(calc.ParenCount()) +
                    "|";
    TValStack values = calc.ValStack();
    while (values.Top() >= 0)
        s += ExactText(values.Pop()) + " ";
    s += "|";
    TOpStack ops = calc.OpStack();
    while (!ops.IsEmpty())
        s += ops.Pop();
    return s;
}
