// The program's start: the application object, the main window, the info box, the message
// loop.
#include "Main.h"
#include "About.h"
#include "Application.h"
#include "ProgramIcon.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TApplication::setWindowIcon(ProgramIcon());
    TFormMain window;
    FormMain = &window;
    // Hidden until the info button shows it; it reads its manual now, once.
    TAboutBox about(ExeDir(), &window);
    AboutBox = &about;
    window.show();
    return TApplication::exec();
}
