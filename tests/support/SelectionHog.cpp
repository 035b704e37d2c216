// A clipboard owner that never answers: it takes the CLIPBOARD selection and then ignores
// every request for it, as a hung program would. It reports on standard output, one line
// each, with milliseconds since its start: "ready" once it owns the selection, "request MS"
// for every request it ignores, "damage MS" whenever the watched window is drawn on, "lost MS"
// when another client takes the selection.
//   SelectionHog WINDOW_ID
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long Elapsed(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    const auto watched = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const auto start = std::chrono::steady_clock::now();
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const auto atomCookie = xcb_intern_atom(c, 0, 9, "CLIPBOARD");
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, atomCookie, nullptr);
    if (!atom)
        return 1;
    const xcb_atom_t clipboard = atom->atom;
    std::free(atom);

    const xcb_window_t owner = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, owner, clipboard, XCB_CURRENT_TIME);

    const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damageExt || !damageExt->present) {
        std::fprintf(stderr, "no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_damage_damage_t damage = xcb_generate_id(c);
    xcb_damage_create(c, damage, watched, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);

    xcb_get_selection_owner_reply_t* now =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    const bool owns = now && now->owner == owner;
    std::free(now);
    if (!owns) {
        std::fprintf(stderr, "could not take the clipboard\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_REQUEST)
            std::printf("request %lld\n", Elapsed(start));
        else if (type == damageExt->first_event + XCB_DAMAGE_NOTIFY)
            std::printf("damage %lld\n", Elapsed(start));
        else if (type == XCB_SELECTION_CLEAR)
            std::printf("lost %lld\n", Elapsed(start));
        std::fflush(stdout);
        std::free(event);
    }
    return 0;
}
