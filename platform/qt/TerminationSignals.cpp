// Termination signals through a self-pipe: the handler only writes a byte, which the event
// loop reads through a socket notifier; everything else happens there.
#include "platform/qt/TerminationSignals.h"

#ifndef _WIN32
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
constexpr int Watched[] = {SIGTERM, SIGINT, SIGHUP};

// Written only before the handlers are installed and after they are removed.
volatile sig_atomic_t WriteFd = -1;
int ReadFd = -1;

extern "C" void OnTerminationSignal(int signalNumber)
{
    // Only async-signal-safe calls here; a full pipe drops the byte, but one is there already.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    if (WriteFd >= 0)
        (void)!::write(WriteFd, &byte, 1);
    errno = saved;
}
#endif

} // namespace

void TTerminationSignals::CatchFromNow()
{
#ifndef _WIN32
    if (ReadFd >= 0)
        return;
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
        return; // the signals keep their default action: no worse than before
    ReadFd = fds[0];
    WriteFd = fds[1];
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : Watched)
        ::sigaction(signalNumber, &action, nullptr);
#endif
}

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent)
{
#ifndef _WIN32
    CatchFromNow();
    if (ReadFd < 0)
        return;
    // A signal caught already is in the pipe: the notifier sees it at the loop's first pass.
    notifier = new QSocketNotifier(ReadFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TTerminationSignals::Drain);
#endif
}

TTerminationSignals::~TTerminationSignals()
{
#ifndef _WIN32
    if (ReadFd < 0)
        return;
    for (const int signalNumber : Watched)
        std::signal(signalNumber, SIG_DFL);
    const int writeFd = WriteFd;
    WriteFd = -1;
    delete notifier;
    ::close(writeFd);
    ::close(ReadFd);
    ReadFd = -1;
#endif
}

void TTerminationSignals::Drain()
{
#ifndef _WIN32
    unsigned char bytes[64];
    int last = 0;
    for (;;) {
        const ssize_t n = ::read(ReadFd, bytes, sizeof bytes);
        if (n > 0)
            last = bytes[n - 1];
        else if (!(n < 0 && errno == EINTR))
            break;
    }
    if (last != 0)
        emit Requested(last);
#endif
}
