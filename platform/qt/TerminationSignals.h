// The requests to end the program that come as POSIX signals (SIGTERM from a logout or a task
// manager, SIGINT, SIGHUP), handed to the event loop so the program can end as a close does.
#pragma once

#include <QObject>

class QSocketNotifier;

// While one exists, SIGTERM, SIGINT and SIGHUP no longer kill the process: each arrives as
// Requested, emitted by the event loop. A signal that comes before the loop runs is kept
// until it does. Where there are no such signals (Windows) it never emits; the session's
// end reaches the program through the application's commitDataRequest instead.
class TTerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    // Gives the signals their default action back.
    ~TTerminationSignals() override;

    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

signals:
    void Requested(int signalNumber);

private:
    void Drain();

    int readFd = -1;
    QSocketNotifier* notifier = nullptr;
};
