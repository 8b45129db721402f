#include "core/termsignals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {

int g_pipe[2] = {-1, -1};
bool g_requested = false;
// A request written to the pipe that the event loop has not taken yet.
volatile sig_atomic_t g_unserved = 0;
// The process is ending: no event loop will take a request any more.
volatile sig_atomic_t g_ending = 0;
bool g_orderly = false;
bool g_exitWatched = false;
void (*g_cleanup)() = nullptr;

void onSignal(int sig)
{
    // Nothing would read the pipe: the program is ending, or busy since the first request.
    if (g_ending || g_unserved)
        ::_exit(128 + sig);
    g_unserved = 1;
    // Only async-signal-safe calls here; a full pipe already holds a request.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void endAtOnce(bool cleanup)
{
    if (g_orderly)
        return;
    g_ending = 1;
    // A close that hangs must not keep the process: the alarm ends it.
    std::signal(SIGALRM, SIG_DFL);
    ::alarm(5);
    if (cleanup && g_cleanup)
        g_cleanup();
    std::fflush(nullptr);
    ::_exit(1);
}

// exit() handlers run last registered first. The one registered after the first attach runs
// before the handlers and destructors of the database engine (loaded by that attach) and of the
// connection list, so it can still close the connection; the one registered at start-up covers a
// program that never attached.
void onExitAfterAttach() { endAtOnce(true); }
void onExitBeforeAttach() { endAtOnce(false); }

void takeSignals()
{
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void onRequest()
{
    char buf[16];
    while (::read(g_pipe[0], buf, sizeof buf) > 0) {
    }
    g_requested = true;
    g_unserved = 0;
    // Ends the main loop and every nested one (modal windows, message boxes); a loop started later
    // returns at once, so start-up goes on to its clean-up.
    QCoreApplication::exit(0);
}

}  // namespace

void InstallTerminationSignals()
{
    if (g_pipe[0] < 0) {
        if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* watch = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(watch, &QSocketNotifier::activated, watch, &onRequest);
    }
    takeSignals();
    if (!g_exitWatched) {
        g_exitWatched = true;
        std::atexit(onExitBeforeAttach);
    }
}

void ReclaimTerminationSignals()
{
    if (g_pipe[0] < 0)
        return;
    takeSignals();
    static bool afterAttach = false;
    if (!afterAttach) {
        afterAttach = true;
        std::atexit(onExitAfterAttach);
    }
}

bool TerminationRequested() { return g_requested; }

void SetEndAtOnceCleanup(void (*cleanup)()) { g_cleanup = cleanup; }

void MarkOrderlyEnd()
{
    g_orderly = true;
    g_ending = 1;
}
