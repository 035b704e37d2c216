// The requests to end the program that come as POSIX signals (SIGTERM from a logout or a task
// manager, SIGINT, SIGHUP), handed to the event loop so the program can end as a close does.
#pragma once

#include <QObject>

class QSocketNotifier;

// While one exists, SIGTERM, SIGINT and SIGHUP no longer kill the process: each arrives as
// Requested, emitted by the event loop (a modal box's too). A signal that comes before the
// loop runs, or before the object exists but after CatchFromNow, is kept until it does. Where there
// are no such signals (Windows) it never emits; the session's end reaches the program through the
// application's commitDataRequest instead.
class TTerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    // Catches the signals from here on, before there is an event loop (the application object
    // need not exist yet); the first object made afterwards hands them on.
    static void CatchFromNow();
    // Gives the signals their default action back.
    ~TTerminationSignals() override;

    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

signals:
    void Requested(int signalNumber);

private:
    void Drain();

    QSocketNotifier* notifier = nullptr;
};
