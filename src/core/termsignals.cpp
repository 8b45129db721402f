#include "core/termsignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {

int g_pipe[2] = {-1, -1};
bool g_requested = false;

void onSignal(int)
{
    // Only async-signal-safe calls here; a full pipe already holds a request.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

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
}

void ReclaimTerminationSignals()
{
    if (g_pipe[0] >= 0)
        takeSignals();
}

bool TerminationRequested() { return g_requested; }
