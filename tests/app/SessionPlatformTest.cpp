// The platform asked for in a session: X11 through XWayland where it is there and the user
// has chosen nothing, Qt's own choice everywhere else.
#include "app/SessionPlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SessionPlatform, XWaylandOnlyWhereTheUserHasNotChosen)
{
    const struct {
        const char *Qpa, *Wayland, *Display, *Expected;
    } rows[] = {
        {nullptr, "wayland-0", ":0", "xcb"},     // Wayland with XWayland
        {"", "wayland-0", ":0", "xcb"},          // an empty choice is none
        {"wayland", "wayland-0", ":0", nullptr}, // the user's choice stands
        {"offscreen", "wayland-0", ":0", nullptr},
        {nullptr, "wayland-0", nullptr, nullptr}, // Wayland only: native
        {nullptr, "wayland-0", "", nullptr},
        {nullptr, nullptr, ":0", nullptr}, // X11 session: Qt's choice is X11 already
        {nullptr, "", ":0", nullptr},
        {nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        const char* chosen = SessionPlatform(row.Qpa, row.Wayland, row.Display);
        EXPECT_EQ(std::string(chosen ? chosen : "-"),
                  std::string(row.Expected ? row.Expected : "-"))
            << (row.Qpa ? row.Qpa : "(unset)") << " / " << (row.Wayland ? row.Wayland : "(unset)")
            << " / " << (row.Display ? row.Display : "(unset)");
    }
}

TEST(SessionPlatform, ADisplayOrAPlatformThatNeedsNone)
{
#if defined(_WIN32) || defined(__APPLE__)
    GTEST_SKIP() << "the system is the display";
#endif
    const struct {
        const char *Qpa, *Wayland, *Display;
        bool Has;
    } rows[] = {
        {nullptr, nullptr, ":0", true},
        {nullptr, "wayland-0", nullptr, true},
        {"xcb", nullptr, ":1", true},
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
        {"xcb", nullptr, nullptr, false},
        {"wayland-egl", nullptr, nullptr, false},
        {"wayland;xcb", nullptr, nullptr, false},
        {"xcb:nograb", nullptr, nullptr, false},
        {"offscreen", nullptr, nullptr, true},
        {"vnc:size=800x600", nullptr, nullptr, true},
        {"wayland;offscreen", nullptr, nullptr, true},
        {";", nullptr, nullptr, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SessionHasDisplay(row.Qpa, row.Wayland, row.Display), row.Has)
            << (row.Qpa ? row.Qpa : "(unset)") << " / " << (row.Wayland ? row.Wayland : "(unset)")
            << " / " << (row.Display ? row.Display : "(unset)");
}

} // namespace
