// Finding, reporting and closing modal windows that a test did not expect.
#include "tests/support/ModalGuard.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

// A repeating timer runs Check, which reports a modal window once but tries again to close it on
// every tick while it stays active.
TModalGuard::TModalGuard(TReport report, int intervalMs) : Report(std::move(report))
{
    connect(&Timer, &QTimer::timeout, this, &TModalGuard::Check);
    Timer.start(intervalMs);
}

void TModalGuard::Check()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // LastReported becomes null when its widget is destroyed, so a later dialog at the same
    // address still counts as new.
    if (modal != LastReported) {
        LastReported = modal;
        ++Found;
        if (Report)
            Report(modal);
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

std::string TModalGuard::Describe(QWidget* modal)
{
    // One arg() call fills both places, so a "%2" inside the caption is not replaced.
    QString text =
        QStringLiteral("unexpected modal window %1 \"%2\"")
            .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        text += QStringLiteral(": ") + box->text();
    return text.toStdString();
}
