// The program's start: the application object, the main window, the info box, the message
// loop.
#include "app/Main.h"
#include "app/About.h"
#include "app/ProgramIcon.h"
#include "platform/qt/Application.h"
#include "platform/qt/Fonts.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TApplication::setWindowIcon(ProgramIcon());
    // The windows' own font as the default: the main window's line edit lays out its text
    // once in the default font before it takes the window's, which cost every start a font
    // that the windows never show.
    TApplication::SetDefaultFont(ToQFont(TFont()));
    TFormMain window;
    FormMain = &window;
    // Hidden until the info button shows it; it reads its manual now, once.
    TAboutBox about(window.Locations().DataDir(), &window);
    AboutBox = &about;
    window.show();
    return TApplication::exec();
}
