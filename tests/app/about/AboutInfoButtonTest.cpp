// The info button of the main window offscreen: the box opens modally, the window leaves the
// topmost layer meanwhile and comes back into it with the pin down, and the focus ends on
// the focus sink, whichever way the box is closed.
#include "About.h"
#include "Main.h"

#include "MessageBoxes.h"
#include "Topmost.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A main window and its info box on a folder of the test's own, so that no settings of the
// real program are read or written.
class InfoButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QString::fromStdString(ExeDir() + "Units.txt"),
                                folder.filePath("Units.txt")));
        const std::string dir = folder.path().toStdString() + "/";
        window = std::make_unique<TFormMain>(
            TFileLocations(dir, dir + "config/", [](const std::string&) { return true; }));
        box = std::make_unique<TAboutBox>(dir, window.get());
        AboutBox = box.get();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        box.reset();
        window.reset();
        EXPECT_TRUE(messages.Boxes.empty()) << messages.Texts().front().toStdString();
    }

    // What was true while the box was open.
    struct TWhileOpen {
        bool Ran = false;
        bool Modal = false;
        bool OnTop = true;
        QWidget* Focus = nullptr;
    };

    // Clicks the info button; close runs once the box is open and must close it.
    TWhileOpen ClickInfo(const std::function<void(TAboutBox&)>& close)
    {
        TWhileOpen seen;
        QTimer::singleShot(0, box.get(), [&] {
            if (!QTest::qWaitForWindowExposed(box.get()))
                return;
            seen.Ran = true;
            seen.Modal = QApplication::activeModalWidget() == box.get();
            seen.OnTop = IsStayOnTopRequested(window.get());
            seen.Focus = window->focusWidget();
            close(*box);
        });
        // A box that does not close must not keep the test waiting.
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, box.get(), &QDialog::reject);
        safety.start(5000);
        window->ButtonInfo->click();
        EXPECT_TRUE(safety.isActive()) << "the box did not close by itself";
        return seen;
    }

    QTemporaryDir folder;
    TRecordingMessageSink messages;
    std::unique_ptr<TFormMain> window;
    std::unique_ptr<TAboutBox> box;
};

TEST_F(InfoButtonTest, OpensTheBoxModallyAndRestoresTheTopmostLayerAndTheFocus)
{
    auto key = [](Qt::Key k) {
        return [k](TAboutBox& shown) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &shown;
            QTest::keyClick(target, k);
        };
    };
    struct Row {
        const char* How;
        std::function<void(TAboutBox&)> Close;
    };
    const Row rows[] = {
        {"button", [](TAboutBox& shown) { shown.OKButton->click(); }},
        {"Escape", key(Qt::Key_Escape)},
        {"title bar", [](TAboutBox& shown) { shown.close(); }},
    };
    for (bool pinned : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.How) + (pinned ? ", pin down" : ", pin up"));
            if (window->SpeedButtonStayOnTop->isChecked() != pinned)
                window->SpeedButtonStayOnTop->click();
            ASSERT_EQ(IsStayOnTopRequested(window.get()), pinned);
            window->ButtonInfo->setFocus();

            const TWhileOpen seen = ClickInfo(row.Close);
            ASSERT_TRUE(seen.Ran);
            EXPECT_TRUE(seen.Modal);
            EXPECT_FALSE(seen.OnTop) << "the window stayed above its own box";
            EXPECT_EQ(seen.Focus, window->Edit1);

            EXPECT_FALSE(box->isVisible());
            EXPECT_EQ(IsStayOnTopRequested(window.get()), pinned);
            EXPECT_EQ(window->SpeedButtonStayOnTop->isChecked(), pinned);
            EXPECT_EQ(window->focusWidget(), window->Edit1) << "not back on the focus sink";
        }
    }
}

} // namespace
