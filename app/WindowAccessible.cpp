// The main window's accessible interface: Qt would make a plain widget of it, which tools
// list as a nameless filler; a window is what a screen reader looks for first.
#include "app/WindowAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* WindowFactory(const QString& className, QObject* object)
{
    // A window's name is its title.
    if (className == QLatin1StringView("TFormMain") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)installed;
}
