// Start-up from outside: starts the game and the floor window alternately on the X server
// in DISPLAY and watches the root window for their first top-level window. The game reads
// no command line, so the X server is the only place to see it come up.
//
// morenky_bench_startup --runs N --cwd DIR --game PROGRAM --floor PROGRAM
//                       [--quit-game PROGRAM --quit-floor PROGRAM] [--settle-ms MS]
#include "Stats.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double TimeoutMs = 20000.0;

double NowMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// A window may be gone before we get to select its events; that is no error here.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

pid_t Start(const std::string& program, const std::string& folder)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        // The real X server, never a platform a caller's shell may have left set; Qt's
        // chatter would only garble the table.
        ::unsetenv("QT_QPA_PLATFORM");
        if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    return pid;
}

struct Sighting {
    double mapMs = 0.0;     // its first top-level window mapped
    double exposeMs = 0.0;  // the first Expose of that window, 0 when it came before we listened
    double peakKb = 0.0;
};

// Runs `program` until its first top-level window is mapped and exposed, lets it paint for
// `settleMs`, then kills it and takes its peak resident memory.
std::optional<Sighting> Watch(Display* display, const std::string& program, const std::string& folder,
                              double settleMs)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    Sighting seen;
    std::set<Window> created;
    const double start = NowMs();
    const pid_t pid = Start(program, folder);
    int status = 0;
    bool exited = false;
    Window mapped = 0;
    while (NowMs() - start < TimeoutMs) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const double at = NowMs() - start;
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                // Exposure is per client: ask for it as soon as the window exists.
                created.insert(event.xcreatewindow.window);
                XSelectInput(display, event.xcreatewindow.window, ExposureMask);
            } else if (event.type == MapNotify && event.xmap.event == root && !mapped &&
                       created.count(event.xmap.window) && !event.xmap.override_redirect) {
                mapped = event.xmap.window;
                seen.mapMs = at;
            } else if (event.type == Expose && created.count(event.xexpose.window) && seen.exposeMs == 0.0) {
                seen.exposeMs = at;
            }
        }
        if (mapped && seen.exposeMs != 0.0)
            break;
        // Without a window manager the X server exposes a window as it maps it; an Expose
        // that came before our selection is lost for good, so the map stands in for it.
        if (mapped && NowMs() - start - seen.mapMs > 200.0)
            break;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        pollfd fd {ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, 5);
    }
    if (!exited) {
        ::usleep(static_cast<useconds_t>(settleMs * 1000.0));
        ::kill(pid, SIGKILL);
    }
    rusage usage {};
    if (!exited && ::wait4(pid, &status, 0, &usage) != pid)
        return std::nullopt;
    if (exited || !mapped) {
        std::fprintf(stderr, "%s: no window (status %d)\n", program.c_str(), status);
        return std::nullopt;
    }
    seen.peakKb = static_cast<double>(usage.ru_maxrss);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return seen;
}

// Runs a program that ends itself at its first paint; the time to its exit.
std::optional<double> RunToExit(const std::string& program, const std::string& folder)
{
    const double start = NowMs();
    const pid_t pid = Start(program, folder);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: failed (status %d)\n", program.c_str(), status);
        return std::nullopt;
    }
    return NowMs() - start;
}

std::string Argument(int argc, char** argv, const char* name, const char* fallback = nullptr)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    if (!fallback) {
        std::fprintf(stderr, "missing %s\n", name);
        std::exit(2);
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = std::atoi(Argument(argc, argv, "--runs", "15").c_str());
    const double settleMs = std::atof(Argument(argc, argv, "--settle-ms", "300").c_str());
    const std::string folder = Argument(argc, argv, "--cwd");
    const std::string game = Argument(argc, argv, "--game");
    const std::string floor = Argument(argc, argv, "--floor");
    const std::string quitGame = Argument(argc, argv, "--quit-game", "");
    const std::string quitFloor = Argument(argc, argv, "--quit-floor", "");

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);

    // One unmeasured run each fills the file system's and the font cache's pages.
    if (!Watch(display, game, folder, 0.0) || !Watch(display, floor, folder, 0.0))
        return 1;

    std::vector<double> gameMs, floorMs, gameKb, floorKb, gameMapMs, floorMapMs;
    int exposes = 0;
    for (int i = 0; i < runs; ++i) {
        const auto a = Watch(display, game, folder, settleMs);
        const auto b = Watch(display, floor, folder, settleMs);
        if (!a || !b)
            return 1;
        exposes += (a->exposeMs != 0.0) + (b->exposeMs != 0.0);
        gameMs.push_back(a->exposeMs != 0.0 ? a->exposeMs : a->mapMs);
        floorMs.push_back(b->exposeMs != 0.0 ? b->exposeMs : b->mapMs);
        gameMapMs.push_back(a->mapMs);
        floorMapMs.push_back(b->mapMs);
        gameKb.push_back(a->peakKb / 1024.0);
        floorKb.push_back(b->peakKb / 1024.0);
    }
    const std::string seen = " (" + std::to_string(exposes) + "/" + std::to_string(2 * runs) + ")";
    PrintRow("1  start to first Expose" + seen + ", ms", gameMs, floorMs, "%.1f", PairedRatio(gameMs, floorMs), 1.25);
    PrintRow("1  start to window mapped, ms", gameMapMs, floorMapMs, "%.1f", PairedRatio(gameMapMs, floorMapMs), 0.0);
    PrintRow("1  peak resident memory, MiB", gameKb, floorKb, "%.1f", PairedRatio(gameKb, floorKb), 1.25);

    if (!quitGame.empty() && !quitFloor.empty()) {
        std::vector<double> quitGameMs, quitFloorMs;
        for (int i = 0; i < runs; ++i) {
            const auto a = RunToExit(quitGame, folder);
            const auto b = RunToExit(quitFloor, folder);
            if (!a || !b)
                return 1;
            quitGameMs.push_back(*a);
            quitFloorMs.push_back(*b);
        }
        PrintRow("1  start to own first paint (quit), ms", quitGameMs, quitFloorMs, "%.1f",
                 PairedRatio(quitGameMs, quitFloorMs), 0.0);
    }
    XCloseDisplay(display);
    return 0;
}
