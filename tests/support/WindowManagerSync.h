// Asking the window manager of a real X server what it did, and waiting until it has handled
// everything this program has asked of it so far: for tests that check that a request was
// never sent, where waiting a while would only make the failure less likely to show.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

// The window manager's stacking order of its managed windows, bottom first.
inline QList<WId> ManagedWindows()
{
    QProcess xprop;
    xprop.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    xprop.waitForFinished(5000);
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QList<WId> ids;
    for (const auto& match : QRegularExpression("0x[0-9a-f]+").globalMatch(out))
        ids << match.captured().toULongLong(nullptr, 16);
    return ids;
}

// The window manager takes a client's requests in the order the client sent them: once it
// manages a window shown now, it has handled every earlier request of this program.
inline bool WindowManagerCaughtUp()
{
    QWidget probe;
    probe.resize(1, 1);
    probe.show();
    const WId id = probe.winId();
    return QTest::qWaitFor([&] { return ManagedWindows().contains(id); }, 5000);
}
