// The platform choice for Wayland sessions, and a start without any display.
#include "app/SessionPlatform.h"

#include <string_view>

namespace {

// An empty variable counts as not set, as it does for Qt.
bool IsSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

// The platforms that talk to a display server named in the environment.
bool NeedsDisplayServer(std::string_view name)
{
    return name == "xcb" || name.starts_with("wayland");
}

} // namespace

const char* const NoDisplayMessage =
    "Raviz braucht eine grafische Oberfläche: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.";

const char* SessionPlatform(const char* qpaPlatform, const char* waylandDisplay,
                            const char* display)
{
    if (IsSet(qpaPlatform) || !IsSet(waylandDisplay) || !IsSet(display))
        return nullptr;
    return "xcb";
}

bool SessionHasDisplay(const char* qpaPlatform, const char* waylandDisplay, const char* display)
{
#if defined(_WIN32) || defined(__APPLE__)
    static_cast<void>(qpaPlatform);
    static_cast<void>(waylandDisplay);
    static_cast<void>(display);
    return true;
#else
    if (IsSet(waylandDisplay) || IsSet(display))
        return true;
    if (!IsSet(qpaPlatform))
        return false;
    // Qt tries the names of a list in turn: one that needs no server is enough.
    std::string_view rest = qpaPlatform;
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        std::string_view entry = rest.substr(0, end);
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty() && !NeedsDisplayServer(entry))
            return true;
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return false;
#endif
}
