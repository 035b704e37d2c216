// A main window with its info box on a folder of the test's own (no settings of the real
// program are read or written), and a click on the info button (or another way to open the
// box) that a test watches while the box is open and then closes the box.
#pragma once

#include "app/About.h"
#include "app/Main.h"

#include "platform/qt/MessageBoxes.h"
#include "tests/support/RecordingMessageSink.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

class TInfoButtonFixture : public ::testing::Test {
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
        // A window manager that is still starting up (xfwm4 on a busy machine) may frame the
        // first window without giving it the focus; the test's window then asks for it.
        if (!QTest::qWaitForWindowActive(window.get(), 2000))
            window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        box.reset();
        window.reset();
        EXPECT_TRUE(messages.Boxes.empty()) << messages.Texts().front().toStdString();
    }

    // Clicks the info button. Once the box is the active window, whileOpen looks at the state
    // and close must close the box. False when the box never became active.
    bool ClickInfo(const std::function<void()>& whileOpen,
                   const std::function<void(TAboutBox&)>& close)
    {
        return OpenInfo([&] { window->ButtonInfo->click(); }, whileOpen, close);
    }

    // The same for a box that open shows, at once or through events still to come (a click
    // sent through the X server): waits until the box has been shown and closed.
    bool OpenInfo(const std::function<void()>& open, const std::function<void()>& whileOpen,
                  const std::function<void(TAboutBox&)>& close)
    {
        bool opened = false;
        bool finished = false;
        // Looks from whichever loop runs, the test's or the box's own.
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, box.get(), [&] {
            if (!box->isVisible())
                return;
            watch.stop();
            if (!QTest::qWaitForWindowActive(box.get()))
                return;
            opened = true;
            whileOpen();
            close(*box);
        });
        const auto done =
            QObject::connect(box.get(), &QDialog::finished, box.get(), [&] { finished = true; });
        // A box that does not close must not keep the test waiting.
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, box.get(), &QDialog::reject);
        safety.start(15000);
        watch.start();
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 20000)) << "the box never opened";
        QObject::disconnect(done);
        EXPECT_TRUE(safety.isActive()) << "the box did not close by itself";
        return opened;
    }

    QTemporaryDir folder;
    TRecordingMessageSink messages;
    std::unique_ptr<TFormMain> window;
    std::unique_ptr<TAboutBox> box;
};
