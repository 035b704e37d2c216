// The application object: a failure in an event handler becomes the standard error box and
// the program goes on with the next event.
#include "platform/qt/Application.h"
#include "platform/Errors.h"
#include "platform/FloatText.h"
#include "platform/qt/MessageBoxes.h"
#include "tests/support/RecordingMessageSink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TThrowingWidget : public QWidget {
public:
    std::function<void()> OnPress;
    int Events = 0;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        ++Events;
        if (OnPress)
            OnPress();
    }
    void customEvent(QEvent*) override
    {
        ++Events;
        if (OnPress)
            OnPress();
    }
};

TEST(Application, FailureOfAHandlerIsShownWithAFullStop)
{
    const struct {
        std::function<void()> Throw;
        const char* Shown;
    } cases[] = {
        {[] { throw EZeroDivide(); }, "Gleitkommadivision durch Null."},
        {[] { throw EInvalidOp(); }, "Fehler bei Gleitkomma-Operation."},
        {[] { throw EConvertError(ConvertErrorMessage("1,2,3")); },
         "'1,2,3' ist kein gültiger Gleitkommawert."},
        {[] { throw EInOutError("Datei nicht gefunden"); }, "Datei nicht gefunden."},
        {[] { throw std::runtime_error("anderer Fehler"); }, "anderer Fehler."},
        {[] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher."},
        {[] { throw 42; }, "Unbekannter Fehler."},
    };
    TRecordingMessageSink sink;
    TThrowingWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    for (const auto& c : cases) {
        widget.OnPress = c.Throw;
        QTest::mousePress(&widget, Qt::LeftButton);
        QTest::mouseRelease(&widget, Qt::LeftButton);
    }
    ASSERT_EQ(sink.Boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sink.Boxes[i].Text, QString::fromUtf8(cases[i].Shown));
        EXPECT_EQ(sink.Boxes[i].Caption, ApplicationTitle());
        EXPECT_EQ(sink.Boxes[i].Icon, QMessageBox::Critical);
    }
}

TEST(Application, GoesOnWithTheNextEvent)
{
    TRecordingMessageSink sink;
    TThrowingWidget widget;
    bool fail = true;
    widget.OnPress = [&] {
        if (std::exchange(fail, false))
            throw EZeroDivide();
    };
    // Through the event loop, as the running program gets its events.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.Events, 3);
    EXPECT_EQ(sink.Texts(), std::vector<QString>{"Gleitkommadivision durch Null."});
}

// The default font changes what widgets without a font of their own draw in, and nothing
// that the desktop gave a font: menus, tooltips and message boxes keep the default they had,
// a class the theme named keeps the theme's font.
TEST(Application, DefaultFontLeavesTheDesktopsOwnFontsAlone)
{
    const QFont system = QApplication::font();
    QFont themed = system;
    themed.setPixelSize(23);
    QApplication::setFont(themed, "QPushButton");
    QFont ours(QStringLiteral("Liberation Mono"));
    ours.setPixelSize(17);

    TApplication::SetDefaultFont(ours);
    QWidget plain;
    QMenu menu;
    QMessageBox box;
    QPushButton button;
    // Class fonts come in when a widget is polished, as before it is first shown.
    for (QWidget* widget : std::initializer_list<QWidget*>{&plain, &menu, &box, &button})
        widget->ensurePolished();
    EXPECT_EQ(QApplication::font(), ours);
    EXPECT_EQ(plain.font(), ours);
    EXPECT_EQ(menu.font(), system);
    EXPECT_EQ(box.font(), system);
    EXPECT_EQ(QToolTip::font(), system);
    EXPECT_EQ(button.font(), themed);

    QApplication::setFont(system); // also drops the class fonts again
}

} // namespace
