// Start-up benchmark: how long a program takes from being spawned to the
// mapping of its main window on the X display, and how much resident memory
// it holds after two seconds of idling.
//
//   startup_bench [--runs N] [--idle MS] --title TITLE -- PROGRAM [ARGS...]
//
// The root window's SubstructureNotify events are selected before the
// program is spawned, so no MapNotify can be missed; the wait is on the X
// connection itself, never a sleep-and-poll. A top-level window counts when
// its _NET_WM_PID is the spawned process (where it has one) and its name is
// TITLE (where one is given).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Handed to posix_spawn so the spawned program inherits this process's environment, DISPLAY
// included.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Defaults are 15 runs, 2000 ms idle before memory is read, and 20000 ms to wait for the window;
// an empty title means window names are not checked.
struct Options {
    int runs = 15;
    int idleMs = 2000;
    int timeoutMs = 20000;
    std::string title;
    std::vector<std::string> command;
};

void usage()
{
    std::fprintf(stderr, "usage: startup_bench [--runs N] [--idle MS] --title TITLE -- PROGRAM [ARGS...]\n");
    std::exit(2);
}

// Words before "--" must be options, each taking a value, and everything after "--" is the
// command; for example "--runs 5 -- /bin/prog -x" gives 5 runs and the command {"/bin/prog",
// "-x"}.
Options parse(int argc, char **argv)
{
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        // Checked before the option is matched, so a last word with no value after it, known
        // option or not, ends in usage.
        if (i + 1 >= argc)
            usage();
        if (a == "--runs")
            o.runs = std::atoi(argv[++i]);
        else if (a == "--idle")
            o.idleMs = std::atoi(argv[++i]);
        else if (a == "--timeout")
            o.timeoutMs = std::atoi(argv[++i]);
        else if (a == "--title")
            o.title = argv[++i];
        else
            usage();
    }
    for (; i < argc; ++i)
        o.command.emplace_back(argv[i]);
    // atoi gives 0 for a non-number, so "--runs abc" is refused here.
    if (o.command.empty() || o.runs < 1)
        usage();
    return o;
}

// Reads one 32-bit CARDINAL; Xlib hands format-32 data back as an array of long, hence the
// unsigned long read. A missing or malformed property gives an empty result.
std::optional<long> windowPid(Display *dpy, Window w)
{
    // Interned once, against the first display passed in; main only ever passes one.
    static const Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = long(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

// Prefers the UTF-8 _NET_WM_NAME (up to 1024 32-bit units, 4096 bytes) and falls back to the
// legacy WM_NAME only when that gave nothing.
std::string windowName(Display *dpy, Window w)
{
    static const Atom netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    std::string name;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(dpy, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
        && data && type == utf8 && format == 8)
        name.assign(reinterpret_cast<char *>(data), count);
    if (data)
        XFree(data);
    if (name.empty()) {
        char *legacy = nullptr;
        if (XFetchName(dpy, w, &legacy) && legacy) {
            name = legacy;
            XFree(legacy);
        }
    }
    return name;
}

// Resident set size in kB from /proc/PID/status, or -1.
long residentKb(pid_t pid)
{
    // The VmRSS value follows the "VmRSS:" tag in kB, and strtol skips the spaces before it; a
    // process already gone gives -1.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Returning 0 lets Xlib carry on after errors such as BadWindow instead of ending the program.
int ignoreXErrors(Display *, XErrorEvent *) { return 0; }

struct Run {
    double mapMs;
    double rssMb;
};

// Spawns the command, waits for its window to map, idles, reads its memory and ends it. An empty
// result means it could not start, exited first or timed out.
std::optional<Run> runOnce(Display *dpy, const Options &o)
{
    // Drop whatever an earlier run left in the queue.
    XSync(dpy, False);
    // Events from the previous run, such as its windows being unmapped, are thrown away so they
    // cannot be taken for this run's window.
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }

    std::vector<char *> argv;
    for (const std::string &a : o.command)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    // Taken before the spawn, so the spawn's own cost is part of the measured time.
    const Clock::time_point t0 = Clock::now();
    // posix_spawn takes argv[0] as a path with no PATH search and returns the error number instead
    // of setting errno.
    if (const int err = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ)) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(err));
        return std::nullopt;
    }

    const int fd = ConnectionNumber(dpy);
    std::optional<double> mapped;
    while (!mapped) {
        while (!mapped && XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            // Only top-level windows are reported to the root; override-redirect windows such as
            // menus are skipped.
            if (e.type != MapNotify || e.xmap.event != DefaultRootWindow(dpy) || e.xmap.override_redirect)
                continue;
            // Read as the event is taken, before the property round trips below add to the time.
            const Clock::time_point t = Clock::now();
            const Window w = e.xmap.window;
            const std::optional<long> owner = windowPid(dpy, w);
            // A window that carries a pid must belong to the child. A window with none is accepted
            // only when a title is given, and then only by its name.
            if (owner ? *owner != pid : o.title.empty())
                continue;
            if (!o.title.empty() && windowName(dpy, w) != o.title)
                continue;
            mapped = std::chrono::duration<double, std::milli>(t - t0).count();
        }
        if (mapped)
            break;
        const double waited = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (waited > o.timeoutMs) {
            std::fprintf(stderr, "no main window within %d ms\n", o.timeoutMs);
            break;
        }
        int status = 0;
        // WNOHANG reaps a child that has already exited without blocking on one still running.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before it showed a window\n");
            return std::nullopt;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval tv{0, 100000}; // wake up now and then only to notice a dead program
        // Sleeps until X data arrives or 100 ms pass; the result is not needed because the loop
        // checks XPending again.
        select(fd + 1, &readable, nullptr, nullptr, &tv);
    }

    std::optional<Run> result;
    if (mapped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(o.idleMs));
        const long kb = residentKb(pid);
        // A kb of -1 shows as about -0.001 MB.
        result = Run{*mapped, kb / 1024.0};
    }
    // The blocking wait reaps the child so no zombie is left behind for the next run.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return result;
}

struct Summary {
    double median, min, max;
};

// Takes its own copy to sort. An even count averages the middle two, for example 1, 2, 3, 4 gives
// 2.5. Callers never pass an empty vector.
Summary summarise(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

} // namespace

int main(int argc, char **argv)
{
    const Options o = parse(argc, argv);
    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open the X display (DISPLAY=%s)\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors); // a window may be gone before its properties are read
    // Selected before any spawn, and XSync makes the server apply it first, so no child's
    // MapNotify can come before the selection.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    std::vector<double> times, memory;
    for (int i = 0; i < o.runs; ++i) {
        const std::optional<Run> r = runOnce(dpy, o);
        // One failed run ends the benchmark with status 1 and no summary.
        if (!r) {
            XCloseDisplay(dpy);
            return 1;
        }
        std::printf("run %2d: mapped after %7.1f ms, resident %6.1f MB\n", i + 1, r->mapMs, r->rssMb);
        // Flushed so each run's line appears at once even when stdout is a pipe.
        std::fflush(stdout);
        times.push_back(r->mapMs);
        memory.push_back(r->rssMb);
    }
    const Summary t = summarise(times);
    const Summary m = summarise(memory);
    std::printf("%s: %d runs\n", o.command.front().c_str(), o.runs);
    std::printf("  launch to main window mapped: median %.1f ms (min %.1f, max %.1f)\n", t.median, t.min, t.max);
    std::printf("  resident after %d ms idle:   median %.1f MB (min %.1f, max %.1f)\n", o.idleMs, m.median, m.min, m.max);
    XCloseDisplay(dpy);
    return 0;
}
