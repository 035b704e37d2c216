// about-render OUT.png [DIR]: builds the info box with "Info.rtf" from DIR (beside the
// program when not given), shows it offscreen and saves a picture of its client area, to look
// at the box without starting the program. A message the box would show goes to stderr.
#include "app/About.h"
#include "platform/qt/Application.h"
#include "platform/qt/MessageBoxes.h"

#include <iostream>

#include <QApplication>

namespace {

class TStderrSink final : public TMessageSink {
public:
    void Show(const TMessageBoxInfo& box) override
    {
        std::cerr << "about-render: " << box.Caption.toStdString() << ": " << box.Text.toStdString()
                  << "\n";
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "Aufruf: about-render BILD.png [ORDNER]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    TApplication app(qtArgc, argv);
    TStderrSink sink;
    SetMessageSink(&sink);
    std::string dir = argc == 3 ? std::string(argv[2]) : ExeDir();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    TAboutBox box(dir);
    box.show();
    QApplication::processEvents();
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!box.grab().save(out)) {
        std::cerr << "about-render: " << argv[1] << ": kann nicht gespeichert werden\n";
        return 1;
    }
    return 0;
}
