// Start-up as the user sees it, measured from outside the program: starts a program, watches
// the X server for its window to be mapped and for the window's contents to change (the Damage
// extension), and once the window has stayed unchanged for a while reports one line:
//
//   mapped 41.8 ms complete 44.9 ms paints 3 cpu 37.2 ms pss 23870 kB rss 41210 kB threads 3
//   libraries 74
//
// mapped: from just before the program was started to its window's MapNotify; complete: to
// the last change of the window's contents before the quiet; paints: how many separate
// bursts of drawing that took (a burst ends at 2 ms without damage); cpu: user + system time
// of the program and its children until the last paint; pss, rss, threads and libraries (shared
// objects mapped): of the program and its children once the window is quiet. The program is
// then ended by its process id (SIGTERM, SIGKILL if it does not go within 3 s).
//
//   startup_probe [--quiet-ms 500] [--trace] program [argument...]
//
// --trace also prints each damage rectangle with its time, to see what a second paint redraws.
// The window is the first one mapped that carries the program's process id (_NET_WM_PID).
// bench/startup_outside.sh runs it for the launcher and a bare Qt window, alternately.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent of a process, from /proc/PID/stat (the name in parentheses may hold spaces).
int parentOf(int pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string state;
    int parent = -1;
    fields >> state >> parent;
    return parent;
}

// The program and every process below it.
std::vector<int> processTree(int root)
{
    std::map<int, std::vector<int>> children;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            const int pid = std::atoi(entry->d_name);
            if (pid > 0)
                children[parentOf(pid)].push_back(pid);
        }
        closedir(proc);
    }
    std::vector<int> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const int child : children[tree[i]])
            tree.push_back(child);
    return tree;
}

std::vector<std::string> tasksOf(int pid)
{
    std::vector<std::string> tasks;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                tasks.push_back(folder + "/" + entry->d_name);
        closedir(dir);
    }
    return tasks;
}

// CPU time in ms of the tree: each thread's run time in nanoseconds (schedstat), finer than
// the 10 ms ticks of /proc/PID/stat; the ticks of threads that already ended are added from
// the difference between the process's stat total and its live threads' stat totals.
double cpuMs(const std::vector<int>& tree)
{
    const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    double total = 0;
    for (const int pid : tree) {
        double live = 0;
        double liveTicks = 0;
        for (const std::string& task : tasksOf(pid)) {
            std::istringstream schedstat(readFile(task + "/schedstat"));
            double runNs = 0;
            schedstat >> runNs;
            live += runNs / 1e6;
            const std::string stat = readFile(task + "/stat");
            const auto close = stat.rfind(')');
            if (close == std::string::npos)
                continue;
            std::istringstream fields(stat.substr(close + 2));
            std::string field;
            double utime = 0;
            double stime = 0;
            for (int i = 3; i <= 13; ++i)
                fields >> field;
            fields >> utime >> stime;
            liveTicks += utime + stime;
        }
        const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
        const auto close = stat.rfind(')');
        double processTicks = liveTicks;
        if (close != std::string::npos) {
            std::istringstream fields(stat.substr(close + 2));
            std::string field;
            double utime = 0;
            double stime = 0;
            for (int i = 3; i <= 13; ++i)
                fields >> field;
            fields >> utime >> stime;
            processTicks = utime + stime;
        }
        total += live + std::max(0.0, processTicks - liveTicks) * tick;
    }
    return total;
}

// One field of /proc/PID/smaps_rollup ("Pss:", "Rss:"), summed over the tree.
long rollupKb(const std::vector<int>& tree, std::string_view field)
{
    long total = 0;
    for (const int pid : tree) {
        std::istringstream rollup(readFile("/proc/" + std::to_string(pid) + "/smaps_rollup"));
        for (std::string line; std::getline(rollup, line);)
            if (line.rfind(field, 0) == 0)
                total += std::atol(line.c_str() + field.size());
    }
    return total;
}

long threads(const std::vector<int>& tree)
{
    long total = 0;
    for (const int pid : tree)
        total += static_cast<long>(tasksOf(pid).size());
    return total;
}

// Shared objects mapped: distinct files whose name holds ".so".
long libraries(const std::vector<int>& tree)
{
    long total = 0;
    for (const int pid : tree) {
        std::set<std::string> files;
        std::istringstream maps(readFile("/proc/" + std::to_string(pid) + "/maps"));
        for (std::string line; std::getline(maps, line);) {
            const auto slash = line.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string file = line.substr(slash);
            const auto base = file.rfind('/');
            if (file.find(".so", base) != std::string::npos)
                files.insert(file);
        }
        total += static_cast<long>(files.size());
    }
    return total;
}

xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t value = XCB_ATOM_NONE;
    if (reply)
        value = reply->atom;
    std::free(reply);
    return value;
}

std::optional<std::uint32_t> windowPid(xcb_connection_t* x, xcb_window_t window,
                                       xcb_atom_t netWmPid)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<std::uint32_t> pid;
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

void endProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int waited = 0; waited < 300; ++waited) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    double quietMs = 500;
    bool trace = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--quiet-ms" && first + 1 < argc)
            quietMs = std::atof(argv[++first]);
        else if (arg == "--trace")
            trace = true;
        else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: startup_probe [--quiet-ms 500] [--trace] program [arg...]\n");
        return 2;
    }

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup_probe: no X server\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) {
        std::fprintf(stderr, "startup_probe: the X server has no Damage extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const std::uint8_t damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_atom_t netWmPid = atom(x, "_NET_WM_PID");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &rootMask);
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const double start = nowMs();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[first], &files, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[first],
                     std::strerror(errno));
        return 1;
    }

    // Every top-level window made from now on is watched for its own map and its damage;
    // the program's is told by its process id at the map.
    std::map<xcb_window_t, xcb_damage_damage_t> watched;
    xcb_window_t window = XCB_WINDOW_NONE;
    double mapped = -1;
    double lastPaint = -1;
    double burstEnd = -1;
    int paints = 0;
    double cpuAtLastPaint = 0;
    std::vector<int> tree{pid};
    const double giveUp = start + 20000;
    const int fd = xcb_get_file_descriptor(x);
    for (;;) {
        xcb_flush(x);
        const double now = nowMs();
        const double since = window != XCB_WINDOW_NONE ? std::max(mapped, lastPaint) : now;
        if (window != XCB_WINDOW_NONE && now - since >= quietMs)
            break;
        if (now >= giveUp) {
            std::fprintf(stderr, "startup_probe: %s showed no window\n", argv[first]);
            endProgram(pid);
            return 1;
        }
        if (window == XCB_WINDOW_NONE && waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "startup_probe: %s ended without a window\n", argv[first]);
            return 1;
        }
        const double wait = window != XCB_WINDOW_NONE ? since + quietMs - now : 50;
        pollfd readable{fd, POLLIN, 0};
        poll(&readable, 1, static_cast<int>(wait) + 1);
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            const double at = nowMs();
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == root && !created->override_redirect) {
                    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(x, created->window, XCB_CW_EVENT_MASK, &mask);
                    const xcb_damage_damage_t damage = xcb_generate_id(x);
                    xcb_damage_create(x, damage, created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    watched[created->window] = damage;
                    // A busy machine may let the program map the window before the probe
                    // watched it: then it counts as mapped now.
                    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                        x, xcb_get_window_attributes(x, created->window), nullptr);
                    if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED &&
                        window == XCB_WINDOW_NONE &&
                        windowPid(x, created->window, netWmPid) ==
                            static_cast<std::uint32_t>(pid)) {
                        window = created->window;
                        mapped = nowMs();
                        if (trace)
                            std::printf("%8.1f ms found mapped 0x%x\n", mapped - start, window);
                    }
                    std::free(attributes);
                }
            } else if (type == XCB_MAP_NOTIFY && window == XCB_WINDOW_NONE) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == map->window && watched.count(map->window) &&
                    windowPid(x, map->window, netWmPid) == static_cast<std::uint32_t>(pid)) {
                    window = map->window;
                    mapped = at;
                    if (trace)
                        std::printf("%8.1f ms mapped 0x%x\n", at - start, window);
                }
            } else if (type == damageNotify) {
                const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (window != XCB_WINDOW_NONE && damage->drawable == window) {
                    if (at - burstEnd > 2 || paints == 0)
                        ++paints;
                    burstEnd = at;
                    lastPaint = at;
                    tree = processTree(pid);
                    cpuAtLastPaint = cpuMs(tree);
                    if (trace)
                        std::printf("%8.1f ms damage %dx%d+%d+%d\n", at - start, damage->area.width,
                                    damage->area.height, damage->area.x, damage->area.y);
                }
            }
            std::free(event);
        }
    }
    tree = processTree(pid);
    if (lastPaint < 0)
        cpuAtLastPaint = cpuMs(tree);
    std::printf("mapped %.1f ms complete %.1f ms paints %d cpu %.1f ms pss %ld kB rss %ld kB "
                "threads %ld libraries %ld\n",
                mapped - start, (lastPaint < 0 ? mapped : lastPaint) - start, paints,
                cpuAtLastPaint, rollupKb(tree, "Pss:"), rollupKb(tree, "Rss:"), threads(tree),
                libraries(tree));
    std::fflush(stdout);
    for (const auto& [watchedWindow, damage] : watched)
        xcb_damage_destroy(x, damage);
    xcb_disconnect(x);
    endProgram(pid);
    return 0;
}
