// The program's start: the application object, the main window, the message loop.
#include "Main.h"
#include "Application.h"
#include "ProgramIcon.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TApplication::setWindowIcon(ProgramIcon());
    TFormMain window;
    FormMain = &window;
    window.show();
    return TApplication::exec();
}
