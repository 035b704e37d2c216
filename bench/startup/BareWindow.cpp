// bare_window: the yardstick for the start-up benchmark. The least a Qt 6 Widgets program of
// the calculator's size does: one fixed 209 x 337 window with two labels, a list and a
// button, shown at once. No files, no settings, no own painting.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(209, 337);

    auto* first = new QLabel(QStringLiteral("0 "), &window);
    first->setGeometry(4, 4, 149, 24);
    auto* second = new QLabel(QStringLiteral("0 "), &window);
    second->setGeometry(156, 4, 48, 21);
    auto* list = new QListWidget(&window);
    list->setGeometry(4, 32, 200, 268);
    list->addItems({QStringLiteral("Meter"), QStringLiteral("Kilometer"), QStringLiteral("Zoll")});
    auto* button = new QPushButton(QStringLiteral("Schließen"), &window);
    button->setGeometry(10, 308, 83, 25);
    QObject::connect(button, &QPushButton::clicked, &window, &QWidget::close);

    window.show();
    return QApplication::exec();
}
