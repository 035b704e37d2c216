// A watch for modal windows in tests: a dialog that nobody expected is reported and closed
// instead of blocking the test until it times out.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

// While it lives, looks every few milliseconds (in any event loop, nested ones included) for
// QApplication::activeModalWidget(); hands each modal window it finds to report once and then
// closes it (a dialog is rejected, so its exec() returns). With gtest:
//
//     TModalGuard guard([](QWidget* w) { ADD_FAILURE() << TModalGuard::Describe(w); });
//
// A test that expects a box on purpose can inspect the widget in report instead.
class TModalGuard : public QObject {
public:
    using TReport = std::function<void(QWidget* modal)>;

    explicit TModalGuard(TReport report, int intervalMs = 10);

    // How many modal windows were found so far.
    int Count() const { return Found; }

    // Class, caption and, for a message box, its text: for failure messages.
    static std::string Describe(QWidget* modal);

private:
    void Check();

    TReport Report;
    QTimer Timer;
    QPointer<QWidget> LastReported;
    int Found = 0;
};
