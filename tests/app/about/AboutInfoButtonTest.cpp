// The info button of the main window offscreen: the box opens modally, the window leaves the
// topmost layer meanwhile and comes back into it with the pin down, and the focus ends on
// the focus sink, whichever way the box is closed.
#include "tests/app/about/InfoButtonFixture.h"

#include "platform/qt/Topmost.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

namespace {

using InfoButtonTest = TInfoButtonFixture;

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

            bool modal = false;
            bool onTop = true;
            QWidget* focus = nullptr;
            ASSERT_TRUE(ClickInfo(
                [&] {
                    modal = QApplication::activeModalWidget() == box.get();
                    onTop = IsStayOnTopRequested(window.get());
                    focus = window->focusWidget();
                },
                row.Close));
            EXPECT_TRUE(modal);
            EXPECT_FALSE(onTop) << "the window stayed above its own box";
            EXPECT_EQ(focus, window->Edit1);

            EXPECT_FALSE(box->isVisible());
            EXPECT_EQ(IsStayOnTopRequested(window.get()), pinned);
            EXPECT_EQ(window->SpeedButtonStayOnTop->isChecked(), pinned);
            EXPECT_EQ(window->focusWidget(), window->Edit1) << "not back on the focus sink";
        }
    }
}

} // namespace
