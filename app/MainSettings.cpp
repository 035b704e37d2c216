// The settings file "Raviz.ini": the window's place and the stay-on-top state, read when
// the window is shown and written when it is closed.
#include "app/Main.h"

#include "platform/Profile.h"
#include "platform/qt/Topmost.h"

#include <QToolButton>
#include <QWindow>

#include <climits>

namespace {

const std::string Section = "Settings";

// The integer stored under key, if there is one. A missing or unreadable value gives the
// default, so asking with two different defaults tells whether the file holds a number.
bool ReadEdge(const char* key, const std::string& path, int& value)
{
    const int low = GetPrivateProfileInt(Section, key, INT_MIN, path);
    const int high = GetPrivateProfileInt(Section, key, INT_MAX, path);
    value = low;
    return low == high;
}

} // namespace

void TFormMain::LoadSettings()
{
    const std::string path = locations.SettingsFilePath();
    // Where the windowing system keeps positions to itself, a stored one means nothing.
    if (WindowSystemGivesPositions()) {
        int x = 0, y = 0;
        const bool hasX = ReadEdge("XPos", path, x);
        const bool hasY = ReadEdge("YPos", path, y);
        const bool systemPlacesIt =
            !testAttribute(Qt::WA_Moved) && !(windowHandle() && windowHandle()->isExposed());
        if (hasX && hasY) {
            move(x, y);
        } else if ((hasX || hasY) && systemPlacesIt) {
            // The other edge is the system's choice, known only once the window is placed.
            latePositionPending = true;
            latePositionHasX = hasX;
            latePositionValue = hasX ? x : y;
        } else if (hasX || hasY) {
            move(hasX ? x : pos().x(), hasY ? y : pos().y());
        }
    }
    // Anything but exactly "False" means on, an empty value included.
    const bool onTop = GetPrivateProfileString(Section, "StayOnTop", "False", path) != "False";
    SpeedButtonStayOnTop->setChecked(onTop);
    SetStayOnTop(this, onTop);
}

void TFormMain::ApplyLatePosition()
{
    latePositionPending = false;
    const QPoint placed = pos();
    move(latePositionHasX ? latePositionValue : placed.x(),
         latePositionHasX ? placed.y() : latePositionValue);
}

void TFormMain::SaveSettings()
{
    const std::string path = locations.SettingsFilePath();
    // A failed write loses this run's settings and nothing else: the file is replaced whole
    // or not at all.
    locations.EnsureSettingsDir();
    if (WindowSystemGivesPositions()) {
        WritePrivateProfileString(Section, "XPos", std::to_string(pos().x()), path);
        WritePrivateProfileString(Section, "YPos", std::to_string(pos().y()), path);
    }
    WritePrivateProfileString(Section, "StayOnTop",
                              SpeedButtonStayOnTop->isChecked() ? "True" : "False", path);
}
