// startup_probe: starts a program on the X display of $DISPLAY and measures, from the exec,
// when its first top-level window is mapped and when that window first shows drawn content
// (on the clock, and as processor time of the program), then the program's resident and
// proportional memory once it has settled. Prints one line of figures and ends the program.
//
//   startup_probe [--settle MS] [--timeout MS] PROGRAM [ARG...]
//
// The server must have no other clients that map windows (a private Xvfb): the first window
// mapped as a child of the root is taken to be the program's. Without a window manager that
// is the program's own window, not a frame.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>

extern char** environ;

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct TMemory {
    long RssKiB = -1;
    long PssKiB = -1;
};

// The processor time all threads of the process have had so far, in milliseconds: unlike the
// time on the clock, it hardly depends on what else the machine is doing.
double ReadCpuMs(pid_t pid)
{
    double ns = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            double onCpu = 0;
            if (in >> onCpu)
                ns += onCpu;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

// smaps_rollup has both totals in one small read; a process that is gone has neither.
TMemory ReadMemory(pid_t pid)
{
    TMemory m;
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long value = 0;
    std::string unit;
    while (in >> key) {
        if (key == "Rss:" && in >> value >> unit)
            m.RssKiB = value;
        else if (key == "Pss:" && in >> value >> unit)
            m.PssKiB = value;
        else
            in.ignore(1 << 16, '\n');
    }
    return m;
}

struct TOptions {
    int SettleMs = 2000;
    int TimeoutMs = 10000;
    char** Program = nullptr;
};

[[noreturn]] void Usage()
{
    std::fprintf(stderr, "usage: startup_probe [--settle MS] [--timeout MS] PROGRAM [ARG...]\n");
    std::exit(2);
}

TOptions ParseOptions(int argc, char** argv)
{
    TOptions o;
    int i = 1;
    while (i < argc && argv[i][0] == '-') {
        const std::string arg = argv[i++];
        if (arg == "--")
            break;
        if (i >= argc)
            Usage();
        if (arg == "--settle")
            o.SettleMs = std::atoi(argv[i++]);
        else if (arg == "--timeout")
            o.TimeoutMs = std::atoi(argv[i++]);
        else
            Usage();
    }
    if (i >= argc)
        Usage();
    o.Program = argv + i;
    return o;
}

struct TFreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using TEvent = std::unique_ptr<xcb_generic_event_t, TFreeDeleter>;

class TProbe {
public:
    explicit TProbe(const TOptions& given) : options(given) {}
    ~TProbe()
    {
        if (connection)
            xcb_disconnect(connection);
    }

    int Run()
    {
        if (!Connect())
            return 1;
        const double start = NowMs();
        if (!Spawn())
            return 1;
        const bool seen = WaitForFirstFrame(start);
        if (seen) {
            Settle();
            memory = ReadMemory(child);
        }
        Stop();
        if (!seen)
            return 1;
        std::printf("map_ms=%.2f paint_ms=%.2f map_cpu_ms=%.2f paint_cpu_ms=%.2f rss_kib=%ld "
                    "pss_kib=%ld window=%dx%d\n",
                    mapMs, paintMs, mapCpuMs, paintCpuMs, memory.RssKiB, memory.PssKiB, windowWidth,
                    windowHeight);
        return 0;
    }

private:
    bool Connect()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "startup_probe: cannot open display %s\n",
                         std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)");
            return false;
        }
        // The program must not inherit our connection.
        fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
            return false;
        }
        damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            connection, xcb_damage_query_version(connection, 1, 1), nullptr));

        // New top-level windows and their mapping are reported as events on the root.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
        if (error) {
            std::free(error);
            std::fprintf(stderr, "startup_probe: cannot watch the root window\n");
            return false;
        }
        return true;
    }

    bool Spawn()
    {
        const int rc =
            posix_spawnp(&child, options.Program[0], nullptr, nullptr, options.Program, environ);
        if (rc != 0) {
            std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", options.Program[0],
                         std::strerror(rc));
            return false;
        }
        return true;
    }

    // Every top-level window gets a damage record when it is created, before the program can
    // draw into it, so its first drawing cannot slip past.
    void Watch(xcb_window_t window)
    {
        const xcb_damage_damage_t damage = xcb_generate_id(connection);
        xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        damageOf[damage] = window;
        xcb_flush(connection);
    }

    bool WaitForFirstFrame(double start)
    {
        const double deadline = start + options.TimeoutMs;
        std::optional<xcb_window_t> mapped;
        while (true) {
            while (TEvent event{xcb_poll_for_event(connection)}) {
                const double at = NowMs();
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                    if (e->parent == root && !e->override_redirect)
                        Watch(e->window);
                } else if (type == XCB_MAP_NOTIFY && !mapped) {
                    const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                    if (e->event == root && !e->override_redirect) {
                        mapped = e->window;
                        mapMs = at - start;
                        mapCpuMs = ReadCpuMs(child);
                        ReadSize(e->window);
                    }
                } else if (type == damageEvent && mapped) {
                    const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                    if (damageOf.count(e->damage) && damageOf[e->damage] == *mapped) {
                        paintMs = at - start;
                        paintCpuMs = ReadCpuMs(child);
                        return true;
                    }
                }
            }
            if (xcb_connection_has_error(connection)) {
                std::fprintf(stderr, "startup_probe: the X connection broke\n");
                return false;
            }
            if (ChildEnded()) {
                std::fprintf(stderr, "startup_probe: %s ended before its window was drawn\n",
                             options.Program[0]);
                return false;
            }
            const double left = deadline - NowMs();
            if (left <= 0) {
                std::fprintf(stderr, "startup_probe: no window drawn within %d ms\n",
                             options.TimeoutMs);
                return false;
            }
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            // Short waits, so that a program that ends is noticed soon.
            poll(&fd, 1, std::min(50, static_cast<int>(left) + 1));
        }
    }

    void ReadSize(xcb_window_t window)
    {
        if (auto* g =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)) {
            windowWidth = g->width;
            windowHeight = g->height;
            std::free(g);
        }
    }

    // Start-up work that ends after the first frame (fonts, caches, lazy parts) still counts:
    // memory is read once it has stayed the same for half a second, or after the settle time
    // at the latest.
    void Settle()
    {
        const double until = NowMs() + options.SettleMs;
        long last = -1;
        int steady = 0;
        while (NowMs() < until && !ChildEnded() && steady < 5) {
            usleep(100'000);
            const long rss = ReadMemory(child).RssKiB;
            steady = rss == last ? steady + 1 : 0;
            last = rss;
        }
    }

    bool ChildEnded()
    {
        if (ended)
            return true;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            ended = true;
        return ended;
    }

    void Stop()
    {
        if (child <= 0 || ChildEnded())
            return;
        kill(child, SIGTERM);
        for (int i = 0; i < 100 && !ChildEnded(); ++i)
            usleep(10'000);
        if (!ChildEnded()) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }

    TOptions options;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
    std::unordered_map<xcb_damage_damage_t, xcb_window_t> damageOf;
    pid_t child = 0;
    bool ended = false;
    double mapMs = 0;
    double paintMs = 0;
    double mapCpuMs = 0;
    double paintCpuMs = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    TMemory memory;
};

} // namespace

int main(int argc, char** argv)
{
    const TOptions options = ParseOptions(argc, argv);
    return TProbe(options).Run();
}
