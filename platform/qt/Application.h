// The application object: a failure that escapes an event handler is shown in the standard
// error box, and the program goes on with the next event.
#pragma once

#include <QApplication>

#include <exception>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    // Delivers the event; an exception from the receiver ends up in ShowException instead of
    // ending the program. The event then counts as not handled.
    bool notify(QObject* receiver, QEvent* event) override;

    // Makes font the default of every widget that has none of its own, while menus, tooltips
    // and message boxes, and whatever else the desktop gave a font of its own, keep theirs.
    // For a program whose windows all draw in one font of their own: some controls lay out
    // their text in the default font once before they take their window's, and loading a
    // font that is then never shown is a needless cost at every start.
    static void SetDefaultFont(const QFont& font);
};

// Shows a failure in the standard error box: its message (what(), UTF-8) followed by a full
// stop. For failures a caller catches itself, such as one while a window is being built.
void ShowException(const std::exception& error);
