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
#include "platform/qt/X11Connection.h"

#include <QSessionManager>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    FillClosedStandardDescriptors();
    // A logout or a kill from here on ends the run as the window's close does, and before the
    // window is there as soon as the start lets it.
    TTerminationSignals::CatchFromNow();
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
    // Before anything can open a box: a box at the start (a bad line of the units file, a file
    // that cannot be read) runs a loop of its own, in which a request to end closes the box
    // and ends the start. No window was there, so no settings are written.
    TTerminationSignals terminationSignals;
    bool running = false;
    bool endedAtStart = false;
    const auto endStart = [&running, &endedAtStart] {
        if (running)
            return;
        endedAtStart = true;
        TApplication::exit(0); // every loop, the open box's too
    };
    QObject::connect(&terminationSignals, &TTerminationSignals::Requested, endStart);
    // For the message boxes; the two windows give themselves the same.
    TApplication::setWindowIcon(ProgramIcon());
    // The windows' own font as the default: the main window's line edit lays out its text
    // once in the default font before it takes the window's, and the desktop's font, which
    // the windows never show, cost every start 6.7 million instructions to the first frame,
    // 6 % of them (bench/startup/callgrind-startup.sh).
    TApplication::SetDefaultFont(ToQFont(TFont()));
    TFormMain window;
    FormMain = &window;
    if (endedAtStart)
        return 0;
    // Hidden until the info button shows it; it reads its manual now, once, so that an
    // unreadable one is reported before the window shows.
    TAboutBox about(window.Locations().DataDir(), &window);
    AboutBox = &about;
    if (endedAtStart)
        return 0;

    // A request to end from outside closes the window as its close button does, which writes
    // the settings; every loop ends then, a modal box's too.
    const auto endRun = [&window] {
        window.close();
        TApplication::exit(0);
    };
    QObject::connect(&terminationSignals, &TTerminationSignals::Requested, &window, [&] {
        if (running)
            endRun();
    });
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

    // When the X server dies or drops the program, Qt ends the process at once: the place and
    // the pin as they last were are written then.
    window.TrackSettings();
    WhenX11ConnectionLost([&window] { window.SaveRememberedSettings(); });

    window.show();
    running = true;
    return TApplication::exec();
}
