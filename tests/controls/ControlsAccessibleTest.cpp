// What assistive tools get from the program's own controls: the key as a push button whose
// press action is a left click, a display panel's text, the effect label's caption, and every
// hint as a description broken into lines at "@".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include "controls/BevelPanel.h"
#include "controls/ExtLabel.h"
#include "controls/Formctrl.h"
#include "controls/VarnButton.h"

namespace {

QAccessibleInterface* Accessible(QWidget& widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&widget);
    EXPECT_NE(iface, nullptr);
    return iface;
}

TEST(ControlsAccessible, KeyIsAPushButtonNamedByItsSpokenNameOrItsCaption)
{
    TVarnButton key;
    key.SetCaption(QStringLiteral("x^y"));
    QAccessibleInterface* iface = Accessible(key);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("x^y"));
    EXPECT_EQ(iface->text(QAccessible::Description), QString());
    EXPECT_FALSE(iface->state().focusable);

    key.setAccessibleName(QStringLiteral("hoch"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("hoch"));
    // The caption is what the key shows, so it describes a key named otherwise.
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("x^y"));
    key.setAccessibleDescription(QStringLiteral("Potenz"));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("Potenz"));
}

TEST(ControlsAccessible, PressActionIsOneLeftClickOnAnEnabledKey)
{
    TVarnButton key;
    std::string seen;
    key.OnMouseDown = [&](QObject*, TMouseButton button, TShiftState shift, int, int) {
        seen += "down" + std::to_string(button) + (shift & ssLeft ? "L " : " ");
        EXPECT_FALSE(key.Pressed()); // raised before the key's own reaction, as by the mouse
    };
    key.OnMouseUp = [&](QObject*, TMouseButton button, TShiftState, int, int) {
        seen += "up" + std::to_string(button) + " ";
    };
    key.OnPress = [&](QObject*) { seen += "press "; };
    QAccessibleActionInterface* action = Accessible(key)->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(seen, "down0L up0 press ");
    EXPECT_FALSE(key.Pressed());
    EXPECT_EQ(key.BevelOuter(), bvRaised);

    seen.clear();
    action->doAction(QAccessibleActionInterface::toggleAction());
    key.setEnabled(false);
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(seen, "");
}

TEST(ControlsAccessible, DisplayPanelTellsItsTextWithoutTrailingBlanksAndEachChange)
{
    TBevelPanel holder;
    TBevelPanel display(&holder);
    display.SetCaption(QStringLiteral("12 "));
    EXPECT_EQ(Accessible(holder)->role(), QAccessible::Pane);
    EXPECT_EQ(Accessible(holder)->textInterface(), nullptr);

    display.SetCaptionSpoken(true);
    QAccessibleInterface* iface = Accessible(display);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("12"));
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_EQ(text->text(0, 2), QStringLiteral("12"));

    // Its changes are announced on every platform that has assistive tools; the AT-SPI test
    // of the program listens to them.
    display.SetCaption(QStringLiteral("div. by 0 ERROR!"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("div. by 0 ERROR!"));
}

TEST(ControlsAccessible, EffectLabelIsReadAsItsCaptionWithoutTheAcceleratorMark)
{
    TExtLabel label;
    label.SetCaption(QStringLiteral("&Raviz && Co"));
    QAccessibleInterface* iface = Accessible(label);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Raviz & Co"));
    label.SetShowAccelChar(false);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("&Raviz && Co"));
}

TEST(ControlsAccessible, HintsAreDescribedInTheirLinesAndTheTooltipKeepsItsText)
{
    QWidget window;
    auto* early = new QWidget(&window);
    early->setToolTip(QStringLiteral("Informationen über den@Raviz"));
    auto* plain = new QWidget(&window);
    plain->setAccessibleDescription(QStringLiteral("eigene"));
    TFormCtrl hints;
    hints.DescribeHints(&window);
    auto* late = new QWidget(&window);
    late->setToolTip(QStringLiteral("a@b@@c"));

    EXPECT_EQ(early->accessibleDescription(), QStringLiteral("Informationen über den\nRaviz"));
    EXPECT_EQ(early->toolTip(), QStringLiteral("Informationen über den@Raviz"));
    EXPECT_EQ(late->accessibleDescription(), QStringLiteral("a\nb\n\nc"));
    EXPECT_EQ(plain->accessibleDescription(), QStringLiteral("eigene"));
    EXPECT_EQ(Accessible(*late)->text(QAccessible::Description), QStringLiteral("a\nb\n\nc"));

    // Without wrapping the tooltip keeps its "@", and so does the description.
    hints.SetHintWrap(false);
    EXPECT_EQ(hints.HintDescription(QStringLiteral("a@b")), QStringLiteral("a@b"));
    late->setToolTip(QString());
    EXPECT_EQ(late->accessibleDescription(), QString());
}

} // namespace
