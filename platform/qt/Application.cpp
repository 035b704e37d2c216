// Catching the failures of event handlers in the application object; the default font.
#include "platform/qt/Application.h"

#include "platform/qt/MessageBoxes.h"

#include <QFont>

#include <iterator>
#include <new>
#include <utility>
#include <vector>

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

void TApplication::SetDefaultFont(const QFont& font)
{
    // The classes Qt gives a font of their own when the desktop theme names one; the first
    // three keep the desktop's default even where it names none.
    static const char* const classes[] = {
        "QMenu",       "QTipLabel",    "QMessageBox",           "QMenuBar",          "QMenuItem",
        "QLabel",      "QStatusBar",   "QMdiSubWindowTitleBar", "QDockWidgetTitle",  "QPushButton",
        "QCheckBox",   "QRadioButton", "QToolButton",           "QAbstractItemView", "QListView",
        "QHeaderView", "QListBox",     "QComboMenuItem",        "QComboLineEdit",    "QSmallFont",
        "QMiniFont"};
    constexpr int pinned = 3;
    const QFont before = QApplication::font();
    std::vector<std::pair<const char*, QFont>> kept;
    for (int i = 0; i < int(std::size(classes)); ++i) {
        const QFont own = QApplication::font(classes[i]);
        if (i < pinned || own != before)
            kept.emplace_back(classes[i], own);
    }
    // Setting the default drops every class's font; they are given back at once.
    QApplication::setFont(font);
    for (const auto& [name, own] : kept)
        QApplication::setFont(own, name);
}

void ShowException(const std::exception& error)
{
    // The standard library's own text is English; this one failure the user can act on.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        ShowErrorBox(QStringLiteral("Zu wenig Arbeitsspeicher"));
    else
        ShowErrorBox(QString::fromUtf8(error.what()));
}
