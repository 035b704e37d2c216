// The hint controller: "@" line breaks, the hint colour, switching hints off, and the hook's
// lifetime, through real tooltip events.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "controls/Formctrl.h"
#include "tests/support/RenderHelpers.h"

namespace {

// Gives each test a visible control with a hint containing one "@", and asks for that hint with a
// tooltip event sent to the control. A test creates its controllers itself, so it decides which of
// them exist when the event arrives.
class HintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tooltip is shared by the whole application and hides with a delay. One left by an
        // earlier test would falsify the visibility checks, hence the wait.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
        control.resize(80, 30);
        control.setToolTip(QStringLiteral("Informationen über den@Raviz"));
        ShowAndWait(control);
    }

    // Asks for the control's hint as the pointer resting on it would.
    void HoverHint()
    {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), control.mapToGlobal(QPoint(5, 5)));
        // Delivered before the call returns, so the tests can look at the tooltip right after it.
        QApplication::sendEvent(&control, &event);
    }

    // The colour covering most of the shown tooltip: its background.
    static TColor TooltipBackground()
    {
        // QToolTip gives no access to its window, so the window is found by the object name Qt
        // assigns to it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() != QLatin1String("qtooltip_label") || !widget->isVisible())
                continue;
            const QImage image = widget->grab().toImage();
            std::map<TColor, int> counts;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ++counts[PixelAt(image, x, y)];
            return std::max_element(counts.begin(), counts.end(),
                                    [](auto& a, auto& b) { return a.second < b.second; })
                ->first;
        }
        // No tooltip is showing. The value matches neither of the colours the tests expect, so the
        // comparison fails.
        return -1;
    }

    QWidget control;
};

} // namespace

TEST(Formctrl, StartsWrappingWithAPaleYellowAndShowing)
{
    TFormCtrl ctrl;
    EXPECT_TRUE(ctrl.HintWrap());
    EXPECT_EQ(ctrl.HintColor(), 0x0080FFFF);
    EXPECT_TRUE(ctrl.ShowHints());
    EXPECT_EQ(ctrl.WrapChar(), u'@');
    EXPECT_EQ(TFormCtrl::Current(), &ctrl);
}

TEST(Formctrl, HandlerBreaksAtEveryWrapCharAndAlwaysSetsColourAndShowFlag)
{
    const struct {
        bool wrap;
        bool show;
        const char* text;
        const char* expected;
    } cases[] = {
        {true, true, "eins@zwei@drei", "eins\rzwei\rdrei"},
        {true, true, "ohne Umbruch", "ohne Umbruch"},
        {false, false, "eins@zwei", "eins@zwei"},
    };
    for (const auto& c : cases) {
        TFormCtrl ctrl;
        ctrl.SetHintWrap(c.wrap);
        ctrl.SetShowHints(c.show);
        ctrl.SetHintColor(0x00CEFFFF);
        QString text = QString::fromUtf8(c.text);
        // Starts as true so that the row with hints off proves the handler writes the flag.
        bool canShow = true;
        THintInfo info;
        ctrl.ShowHintHandler(text, canShow, info);
        EXPECT_EQ(text, QString::fromUtf8(c.expected));
        EXPECT_EQ(canShow, c.show);
        EXPECT_EQ(info.HintColor, 0x00CEFFFF);
    }
    // The handler breaks lines with a carriage return, while Qt wants a line feed. A CR LF pair
    // must become one break, not two.
    EXPECT_EQ(HintDisplayText(QStringLiteral("a\rb\r\nc")), "a\nb\nc");
}

TEST_F(HintTest, TooltipShowsTheLinesOnTheHintColour)
{
    TFormCtrl ctrl;
    ctrl.SetHintColor(0x00CEFFFF);
    HoverHint();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Informationen über den\nRaviz"));
    // A TColor holds blue in its high byte and red in its low one, so 0x00CEFFFF is red 255, green
    // 255, blue 206.
    EXPECT_EQ(TooltipBackground(), Gdi::Rgb(255, 255, 206));

    ctrl.SetHintColor(Gdi::Rgb(200, 230, 255));
    HoverHint();
    EXPECT_EQ(TooltipBackground(), Gdi::Rgb(200, 230, 255));
}

TEST_F(HintTest, ShowHintsOffShowsNoHint)
{
    TFormCtrl ctrl;
    ctrl.SetShowHints(false);
    HoverHint();
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(HintTest, LastControllerHandlesHintsAndADestroyedOneIsNeverCalled)
{
    TFormCtrl first;
    // With hints off in the first controller, a visible tooltip can only mean that the second one
    // handled the event.
    first.SetShowHints(false);
    auto second = std::make_unique<TFormCtrl>();
    HoverHint();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Informationen über den\nRaviz"));

    second.reset();
    // The first controller is not reinstated. Qt shows the raw text again, "@" included, whereas
    // the first would have suppressed the hint.
    EXPECT_EQ(TFormCtrl::Current(), nullptr);
    HoverHint();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Informationen über den@Raviz"));
}
