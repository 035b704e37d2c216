// The platform choice for Wayland sessions.
#include "app/SessionPlatform.h"

namespace {

// An empty variable counts as not set, as it does for Qt.
bool IsSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

} // namespace

const char* SessionPlatform(const char* qpaPlatform, const char* waylandDisplay,
                            const char* display)
{
    if (IsSet(qpaPlatform) || !IsSet(waylandDisplay) || !IsSet(display))
        return nullptr;
    return "xcb";
}
