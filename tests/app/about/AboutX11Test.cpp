// The info button under a real X server with a window manager (run by
// tests/tools/with-xvfb-wm.sh): while the box is open the main window is not in the
// window manager's "above" layer; with the pin down it is again once the box is closed, by its
// button, by Escape typed on the keyboard or by the window manager's close (Alt+F4).
#include "About.h"
#include "Main.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool HasAboveState(WId id)
{
    return Run("xprop", {"-id", QString::number(id), "_NET_WM_STATE"})
        .contains("_NET_WM_STATE_ABOVE");
}

// Typed as a user types, through the X server, so that the window manager's bindings apply.
void TypeKeys(const QString& keys)
{
    QProcess::execute("xdotool", {"key", "--clearmodifiers", keys});
}

class AboutX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server, see tests/tools/with-xvfb-wm.sh";
        ASSERT_TRUE(QFile::copy(QString::fromStdString(ExeDir() + "Units.txt"),
                                folder.filePath("Units.txt")));
        const std::string dir = folder.path().toStdString() + "/";
        window = std::make_unique<TFormMain>(
            TFileLocations(dir, dir + "config/", [](const std::string&) { return true; }));
        box = std::make_unique<TAboutBox>(dir, window.get());
        AboutBox = box.get();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        mainId = window->winId();
    }

    void TearDown() override
    {
        box.reset();
        window.reset();
        EXPECT_TRUE(messages.Boxes.empty());
    }

    void SetPin(bool down)
    {
        if (window->SpeedButtonStayOnTop->isChecked() != down)
            window->SpeedButtonStayOnTop->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return HasAboveState(mainId) == down; }, 5000));
    }

    // Clicks the info button; close runs once the box has the keyboard and must close it.
    // True when the main window had left the above layer by then.
    bool ClickInfo(const std::function<void(TAboutBox&)>& close)
    {
        bool ran = false;
        bool leftAbove = false;
        QTimer::singleShot(0, box.get(), [&] {
            if (!QTest::qWaitForWindowActive(box.get()))
                return;
            ran = true;
            leftAbove = QTest::qWaitFor([&] { return !HasAboveState(mainId); }, 5000);
            close(*box);
        });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, box.get(), &QDialog::reject);
        safety.start(15000);
        window->ButtonInfo->click();
        EXPECT_TRUE(ran) << "the box never became the active window";
        EXPECT_TRUE(safety.isActive()) << "the box did not close by itself";
        return leftAbove;
    }

    QTemporaryDir folder;
    TRecordingMessageSink messages;
    std::unique_ptr<TFormMain> window;
    std::unique_ptr<TAboutBox> box;
    WId mainId = 0;
};

TEST_F(AboutX11, PinnedWindowLeavesTheAboveLayerWhileTheBoxIsOpen)
{
    struct Row {
        const char* How;
        std::function<void(TAboutBox&)> Close;
    };
    const Row rows[] = {
        {"button", [](TAboutBox& shown) { shown.OKButton->click(); }},
        {"Escape", [](TAboutBox&) { TypeKeys("Escape"); }},
        {"window manager", [](TAboutBox&) { TypeKeys("alt+F4"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.How);
        SetPin(true);
        EXPECT_TRUE(ClickInfo(row.Close)) << "the main window stayed above its box";
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return HasAboveState(mainId); }, 5000))
            << "the pinned window did not come back into the above layer";
        EXPECT_EQ(window->focusWidget(), window->Edit1);
        EXPECT_TRUE(window->isVisible()) << "closing the box closed more than the box";
    }
}

TEST_F(AboutX11, UnpinnedWindowStaysOutOfTheAboveLayer)
{
    SetPin(false);
    EXPECT_TRUE(ClickInfo([](TAboutBox& shown) { shown.OKButton->click(); }));
    QTest::qWait(300); // time for a wrongly sent request to reach the window manager
    EXPECT_FALSE(HasAboveState(mainId));
    EXPECT_EQ(window->focusWidget(), window->Edit1);
}

} // namespace
