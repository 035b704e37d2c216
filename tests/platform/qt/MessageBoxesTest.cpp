// The message box layer: texts, captions and icons as shown, the recorder, the modal guard.
#include "platform/qt/MessageBoxes.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/RecordingMessageSink.h"

#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

// Checks what the message functions hand on, first through a recorder and then through the real
// modal box. While a TRecordingMessageSink lives, boxes land in its list and the calls return
// without a window. Without one the call blocks in a modal box, so a TModalGuard has to exist
// beforehand to inspect and close it. The caption platform_qt_tests is the name of the program
// these tests run in.
TEST(MessageBoxes, ErrorBoxAddsTheFullStopAndNamesTheProgram)
{
    const struct {
        const char* Message;
        const char* Shown;
    } cases[] = {
        {"Datei nicht gefunden", "Datei nicht gefunden."},
        {"'x' ist kein gültiger Gleitkommawert", "'x' ist kein gültiger Gleitkommawert."},
        {"Schon mit Punkt.", "Schon mit Punkt."},
    };
    TRecordingMessageSink sink;
    for (const auto& c : cases)
        ShowErrorBox(QString::fromUtf8(c.Message));
    ASSERT_EQ(sink.Boxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sink.Boxes[i].Text, QString::fromUtf8(cases[i].Shown));
        EXPECT_EQ(sink.Boxes[i].Caption, "platform_qt_tests");
        EXPECT_EQ(sink.Boxes[i].Icon, QMessageBox::Critical);
    }
}

TEST(MessageBoxes, CarriageReturnIsALineBreak)
{
    TRecordingMessageSink sink;
    ShowMessageBox("Zeile 3:\rFaktor fehlt", "Fehler!", QMessageBox::Critical);
    // "\r\n" is one break, and a lone "\r" or "\n" is one too, so "\r\r\n" after "c" makes two.
    ShowMessageBox("a\r\nb\nc\r\r\nd", "Fehler!", QMessageBox::Warning);
    ASSERT_EQ(sink.Boxes.size(), 2u);
    EXPECT_EQ(sink.Boxes[0].Text, "Zeile 3:\nFaktor fehlt");
    EXPECT_EQ(sink.Boxes[0].Caption, "Fehler!");
    EXPECT_EQ(sink.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(sink.Boxes[1].Text, "a\nb\nc\n\nd");
    EXPECT_EQ(sink.Boxes[1].Icon, QMessageBox::Warning);
}

TEST(MessageBoxes, RecordersNestAndRestore)
{
    TRecordingMessageSink outer;
    {
        TRecordingMessageSink inner;
        ShowErrorBox("innen");
        EXPECT_EQ(inner.Texts(), std::vector<QString>{"innen."});
    }
    // The end of the inner recorder brings the outer one back, which must hold this text and not
    // "innen".
    ShowErrorBox("außen");
    EXPECT_EQ(outer.Texts(), std::vector<QString>{QString::fromUtf8("außen.")});
    // SetMessageSink returns the sink it replaces, so setting the same one again reads the current
    // sink and changes nothing.
    EXPECT_EQ(SetMessageSink(&outer), &outer);
}

TEST(MessageBoxes, WithoutARecorderAModalBoxIsShown)
{
    // A recorder still installed would take the box, and the guard would have nothing to see.
    ASSERT_EQ(SetMessageSink(nullptr), nullptr);
    struct {
        QString Text, Title;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons Buttons;
        // Starts as AutoText, so that PlainText below can only have come from the box.
        Qt::TextFormat Format = Qt::AutoText;
    } seen;
    TModalGuard guard([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A failed ASSERT leaves just this callback, not the test; seen then keeps its defaults
        // and the checks below fail as well.
        ASSERT_NE(box, nullptr) << TModalGuard::Describe(modal);
        seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
                box->textFormat()};
    });
    ShowErrorBox("<b>Datei</b>\rnicht gefunden"); // returns once the guard closed it
    EXPECT_EQ(guard.Count(), 1);
    EXPECT_EQ(seen.Text, "<b>Datei</b>\nnicht gefunden.");
    EXPECT_EQ(seen.Title, "platform_qt_tests");
    EXPECT_EQ(seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(seen.Buttons, QMessageBox::Ok);
    // As plain text the tags show as typed; with AutoText Qt would take "<b>" for markup.
    EXPECT_EQ(seen.Format, Qt::PlainText);
}

TEST(ModalGuard, ClosesAnyModalDialog)
{
    std::vector<std::string> reports;
    TModalGuard guard([&](QWidget* modal) { reports.push_back(TModalGuard::Describe(modal)); });
    QDialog dialog;
    dialog.setWindowTitle("Info");
    // exec blocks until the guard closes the dialog, and closing without accepting gives Rejected.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "unexpected modal window QDialog \"Info\"");
}

} // namespace
