// Catching the failures of event handlers in the application object.
#include "platform/qt/Application.h"

#include "platform/qt/MessageBoxes.h"

#include <new>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        // Nothing of ours throws anything else; still, no failure may end the program.
        ShowErrorBox(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

void ShowException(const std::exception& error)
{
    // The standard library's own text is English; this one failure the user can act on.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        ShowErrorBox(QStringLiteral("Zu wenig Arbeitsspeicher"));
    else
        ShowErrorBox(QString::fromUtf8(error.what()));
}
