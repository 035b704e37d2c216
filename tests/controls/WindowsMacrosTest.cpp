// The controls' headers next to the macros that the Windows system headers define: if one of
// our names were one of these, this file would not compile.
#define RGB(r, g, b) windows_RGB_macro
#define GetRValue(rgb) windows_GetRValue_macro
#define GetGValue(rgb) windows_GetGValue_macro
#define GetBValue(rgb) windows_GetBValue_macro
#define DrawText DrawTextW
#define TextOut TextOutW
#define DT_TOP windows_DT_macro
#define DT_LEFT windows_DT_macro
#define DT_CENTER windows_DT_macro
#define DT_RIGHT windows_DT_macro
#define DT_VCENTER windows_DT_macro
#define DT_BOTTOM windows_DT_macro
#define DT_WORDBREAK windows_DT_macro
#define DT_SINGLELINE windows_DT_macro
#define DT_EXPANDTABS windows_DT_macro
#define DT_NOCLIP windows_DT_macro
#define DT_CALCRECT windows_DT_macro
#define DT_NOPREFIX windows_DT_macro

#include <gtest/gtest.h>

#include "controls/BevelPanel.h"
#include "controls/ControlTypes.h"
#include "controls/ExtLabel.h"
#include "controls/Formctrl.h"
#include "controls/PanelFrame.h"
#include "controls/VarnButton.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"

// The calls themselves, under the macros, reach our functions with their usual results.
TEST(WindowsMacros, LeaveTheDrawingHelpersAlone)
{
    EXPECT_EQ(Gdi::Rgb(1, 2, 3), 0x030201);
    EXPECT_EQ(Gdi::RedOf(0x030201) + Gdi::GreenOf(0x030201) + Gdi::BlueOf(0x030201), 6);
    TCanvas canvas;
    TRect rect{0, 0, 100, 0};
    EXPECT_GT(
        Gdi::DrawFormattedText(canvas, QStringLiteral("W"), rect, Gdi::dtCalcRect | Gdi::dtCenter),
        0);
    EXPECT_EQ(AlignmentFlag(taRightJustify), Gdi::dtRight);
}
