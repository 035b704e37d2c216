// Memory of a long run of fault boxes over the program's main window: shows the standard error box
// over and over, each closed as soon as it is up, and prints the resident memory after the first
// hundred and at the end. A box must leave nothing behind, so the two figures should stay within a
// mebibyte.
//   message_box_soak [BOXES]      (5,000 after the first hundred unless given)
// Runs on whatever QT_QPA_PLATFORM names (offscreen unless set; xcb under Xvfb shows the real
// windows' cost).
#include "app/Main.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBoxes.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Closes the box that is up; asks again until there is one.
void CloseWhenUp()
{
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
        else
            CloseWhenUp();
    });
}

void ShowBoxes(int count, int& shown)
{
    for (int i = 0; i < count; ++i, ++shown) {
        CloseWhenUp();
        ShowErrorBox(QStringLiteral("Ungültiger Wert Nummer %1").arg(shown));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Their warnings about window hints of the offscreen platform, once per box, say nothing.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    TApplication application(argc, argv);
    // The program's main window for the boxes to belong to.
    TFormMain window;
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    const int boxes = argc > 1 ? std::atoi(argv[1]) : 5000;
    int shown = 0;
    ShowBoxes(100, shown);
    const double before = ResidentMiB();
    ShowBoxes(boxes, shown);
    const double after = ResidentMiB();
    std::printf("platform %s: RSS %.2f MiB after 100 boxes, %.2f MiB after %d more: %+.2f MiB\n",
                qPrintable(QApplication::platformName()), before, after, boxes, after - before);
    return 0;
}
