// bare_window: the yardstick for the start-up benchmark. The least a Qt 6 Widgets program of
// the calculator's size and kinds of controls does: one fixed 209 x 337 window with two labels,
// one drop-down list of four items and one button, shown at once. No files, no settings, no
// own painting.
//
//   bare_window           the yardstick
//   bare_window --list    with a list view in place of the drop-down list (the old yardstick)
//   bare_window --keys    the yardstick plus what the calculator's design asks of Qt beyond
//                         it: 25 plain child widgets, each filled and captioned like a key,
//                         and the window's six fonts
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <cstring>

namespace {

// A key as little as it can be: a plain widget that fills itself and draws its caption.
class TPlainKey final : public QWidget {
public:
    TPlainKey(const QString& text, QColor fill, QColor ink, const QFont& face, QWidget* parent)
        : QWidget(parent), caption(text), background(fill), colour(ink)
    {
        setFont(face);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), background);
        painter.setPen(colour);
        painter.drawText(rect(), Qt::AlignCenter, caption);
    }

private:
    QString caption;
    QColor background;
    QColor colour;
};

QFont Face(const char* family, int pixels, bool bold)
{
    QFont font{QLatin1String(family)};
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

// The keypad's 25 keys in five rows of five, in the calculator's three key fonts; the two
// displays and the bold buttons bring the other three.
void AddKeys(QWidget& window, QLabel* first, QLabel* second, QPushButton* button)
{
    const QFont key = Face("Liberation Sans", 19, true);
    const QFont smallKey = Face("Liberation Sans", 16, true);
    const char* const captions[] = {"x^y", "V", "Del", "C", "CA", "7", "8", "9", "(",
                                    ")",   "4", "5",   "6", "*",  "/", "1", "2", "3",
                                    "+",   "-", "0",   ",", "+-", "E", "="};
    for (int i = 0; i < 25; ++i) {
        const int row = i / 5, column = i % 5;
        const bool top = row == 0;
        const QFont& face = top && column < 3 ? smallKey : key;
        auto* widget = new TPlainKey(QString::fromLatin1(captions[i]), QColor(0xAF, 0xAE, 0xD2),
                                     top && column >= 3 ? Qt::white : Qt::black, face, &window);
        widget->setGeometry(4 + 40 * column, 32 + 28 * row, 40, 28);
    }
    first->setFont(Face("Liberation Sans Narrow", 15, true));
    second->setFont(Face("Liberation Mono", 13, true));
    button->setFont(Face("Liberation Sans", 11, true));
}

} // namespace

int main(int argc, char** argv)
{
    const bool list = argc > 1 && std::strcmp(argv[1], "--list") == 0;
    const bool keys = argc > 1 && std::strcmp(argv[1], "--keys") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(209, 337);
    if (keys)
        window.setFont(Face("Liberation Sans", 11, false));

    auto* first = new QLabel(QStringLiteral("0 "), &window);
    first->setGeometry(4, 4, 149, 24);
    auto* second = new QLabel(QStringLiteral("0 "), &window);
    second->setGeometry(156, 4, 48, 21);
    if (list) {
        auto* units = new QListWidget(&window);
        units->setGeometry(4, 32, 200, 268);
        units->addItems(
            {QStringLiteral("Meter"), QStringLiteral("Kilometer"), QStringLiteral("Zoll")});
    } else {
        auto* units = new QComboBox(&window);
        units->setGeometry(4, 276, 192, 21);
        units->addItems({QStringLiteral("Meter"), QStringLiteral("Kilometer"),
                         QStringLiteral("Zoll"), QStringLiteral("Fuß")});
    }
    auto* button = new QPushButton(QStringLiteral("Schließen"), &window);
    button->setGeometry(10, 308, 83, 25);
    QObject::connect(button, &QPushButton::clicked, &window, &QWidget::close);
    if (keys)
        AddKeys(window, first, second, button);

    window.show();
    return QApplication::exec();
}
