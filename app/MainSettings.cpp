// The settings file "Raviz.ini": the window's place and the stay-on-top state, read when
// the window is shown and written when it is closed.
#include "app/Main.h"

#include "app/ScreenFit.h"
#include "platform/Profile.h"
#include "platform/qt/Topmost.h"

#include <QToolButton>
#include <QWindow>

#include <optional>
#include <vector>

namespace {

const std::string Section = "Settings";

// Keeps the window's settings as the window moves or changes its state; the pin reports its
// own changes.
class TSettingsTracker final : public QObject {
public:
    explicit TSettingsTracker(TFormMain* watched) : QObject(watched), form(watched)
    {
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form &&
            (event->type() == QEvent::Move || event->type() == QEvent::WindowStateChange))
            form->RememberSettings();
        return false;
    }

private:
    TFormMain* form;
};

} // namespace

void TFormMain::LoadSettings()
{
    const std::string path = locations.SettingsFilePath();
    // Where the windowing system keeps positions to itself, a stored one means nothing.
    if (WindowSystemGivesPositions()) {
        const std::optional<int> x = PlausibleCoordinate(ProfileFindInt(Section, "XPos", path));
        const std::optional<int> y = PlausibleCoordinate(ProfileFindInt(Section, "YPos", path));
        const bool systemPlacesIt =
            !testAttribute(Qt::WA_Moved) && !(windowHandle() && windowHandle()->isExposed());
        if (x && y) {
            move(FitFrameIntoAreas(QPoint(*x, *y), frameGeometry().size(), AvailableScreenAreas()));
            if (systemPlacesIt) {
                // The frame's true size is known only once the window is mapped: fit it again
                // then, keeping the place just chosen, both edges: a window manager may still be
                // framing the window at its first expose (fluxbox), and the place it shows then
                // is not one to keep.
                latePositionPending = true;
                lateX = pos().x();
                lateY = pos().y();
            }
        } else if ((x || y) && systemPlacesIt) {
            // The other edge is the system's choice, known only once the window is placed.
            latePositionPending = true;
            lateX = x;
            lateY = y;
        } else if (x || y) {
            move(FitFrameIntoAreas(QPoint(x.value_or(pos().x()), y.value_or(pos().y())),
                                   frameGeometry().size(), AvailableScreenAreas()));
        }
    }
    // Anything but exactly "False" means on, an empty value included.
    const bool onTop = ProfileReadString(Section, "StayOnTop", "False", path) != "False";
    // Where the pin cannot work it stays up, and the stored choice is kept for a session
    // where it does.
    storedStayOnTop = onTop;
    if (!WindowSystemKeepsOnTop())
        return;
    SpeedButtonStayOnTop->setChecked(onTop);
    SetStayOnTop(this, onTop);
}

void TFormMain::ApplyLatePosition()
{
    latePositionPending = false;
    const QPoint placed = pos();
    const QPoint stored(lateX.value_or(placed.x()), lateY.value_or(placed.y()));
    move(FitFrameIntoAreas(stored, frameGeometry().size(), AvailableScreenAreas()));
}

std::vector<TProfileEntry> TFormMain::SettingsEntries() const
{
    std::vector<TProfileEntry> entries;
    if (WindowSystemGivesPositions()) {
        const QPoint place = StoredPlace();
        entries.emplace_back("XPos", std::to_string(place.x()));
        entries.emplace_back("YPos", std::to_string(place.y()));
    }
    const bool onTop =
        WindowSystemKeepsOnTop() ? SpeedButtonStayOnTop->isChecked() : storedStayOnTop;
    entries.emplace_back("StayOnTop", onTop ? "True" : "False");
    return entries;
}

void TFormMain::SaveSettings()
{
    // A failed write loses this run's settings and nothing else: the file is replaced whole
    // or not at all.
    locations.EnsureSettingsDir();
    // One replacement of the file for all keys: two instances closing together leave one
    // instance's complete set, never one's place with the other's pin.
    ProfileWriteStrings(Section, SettingsEntries(), locations.SettingsFilePath());
}

void TFormMain::TrackSettings()
{
    new TSettingsTracker(this);
    connect(SpeedButtonStayOnTop, &QToolButton::toggled, this, [this] { RememberSettings(); });
    RememberSettings();
}

void TFormMain::RememberSettings()
{
    rememberedSettings = SettingsEntries();
}

void TFormMain::SaveRememberedSettings()
{
    if (rememberedSettings.empty())
        return;
    locations.EnsureSettingsDir();
    ProfileWriteStrings(Section, rememberedSettings, locations.SettingsFilePath());
}
