// The program's start: the application object, the main window, the info box, the message
// loop, and the ways the run can end from outside.
#include "app/Main.h"
#include "app/About.h"
#include "app/ProgramIcon.h"
#include "app/SessionPlatform.h"
#include "platform/StandardDescriptors.h"
#include "platform/qt/Application.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TerminationSignals.h"
#include "platform/qt/WindowDestroyWatch.h"

#include <QSessionManager>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    FillClosedStandardDescriptors();
    // Decided before the application object picks its platform; the variable is taken back
    // once it has, so that programs started from here choose for themselves.
    const char* platform = SessionPlatform(std::getenv("QT_QPA_PLATFORM"),
                                           std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
    if (platform)
        qputenv("QT_QPA_PLATFORM", platform);
    // Qt aborts with a core dump where there is no display; a line and a failed run say it.
    if (!SessionHasDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                           std::getenv("DISPLAY"))) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage);
        return EXIT_FAILURE;
    }
    TApplication application(argc, argv);
    if (platform)
        qunsetenv("QT_QPA_PLATFORM");
    // The name of the desktop entry: a Wayland compositor gets it as the windows' app ID and
    // shows the entry's name and icon for them. X11 desktops go by the window class, which
    // this leaves as it was.
    TApplication::setDesktopFileName(QStringLiteral(RAVIZ_APP_ID));
    // First, so a logout or a kill during the start is answered as soon as the loop runs.
    TTerminationSignals terminationSignals;
    // For the message boxes; the two windows give themselves the same.
    TApplication::setWindowIcon(ProgramIcon());
    // The windows' own font as the default: the main window's line edit lays out its text
    // once in the default font before it takes the window's, and the desktop's font, which
    // the windows never show, cost every start 6.7 million instructions to the first frame,
    // 6 % of them (bench/startup/callgrind-startup.sh).
    TApplication::SetDefaultFont(ToQFont(TFont()));
    TFormMain window;
    FormMain = &window;
    // Hidden until the info button shows it; it reads its manual now, once, so that an
    // unreadable one is reported before the window shows.
    TAboutBox about(window.Locations().DataDir(), &window);
    AboutBox = &about;

    // A request to end from outside closes the window as its close button does, which writes
    // the settings; every loop ends then, a modal box's too.
    const auto endRun = [&window] {
        window.close();
        TApplication::exit(0);
    };
    QObject::connect(&terminationSignals, &TTerminationSignals::Requested, &window, endRun);
    // Without its native window the program would run on unseen: it ends with the settings
    // of the last place the window had.
    TWindowDestroyWatch destroyWatch(&window);
    QObject::connect(&destroyWatch, &TWindowDestroyWatch::Destroyed, &window, endRun);
#ifndef QT_NO_SESSIONMANAGER
    // The session's end (on Windows its WM_ENDSESSION) may stop the process before any close.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.SaveSettings(); });
#endif
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window, [&window] {
        if (window.isVisible())
            window.FormClose();
    });

    window.show();
    return TApplication::exec();
}
