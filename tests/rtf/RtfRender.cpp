// rtf-render [--pages] FILE OUT.png [WIDTH HEIGHT]: shows FILE in a read-only text edit of
// the info box's size (365 x 209 unless given) and saves a picture of it, to look at the
// reader's rendering without starting the program. With --pages, each further screenful
// that scrolling down shows is saved as well, as OUT-2.png, OUT-3.png, ...
#include <cstring>
#include <iostream>

#include <QApplication>
#include <QScrollBar>
#include <QTextEdit>

#include "platform/Errors.h"
#include "rtf/RtfReader.h"

int main(int argc, char** argv)
{
    const bool pages = argc > 1 && std::strcmp(argv[1], "--pages") == 0;
    char** args = argv + (pages ? 1 : 0);
    const int count = argc - (pages ? 1 : 0);
    if (count != 3 && count != 5) {
        std::cerr << "Aufruf: rtf-render [--pages] DATEI BILD.png [BREITE HÖHE]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QTextEdit edit;
    edit.setReadOnly(true);
    edit.resize(count == 5 ? std::atoi(args[3]) : 365, count == 5 ? std::atoi(args[4]) : 209);
    try {
        if (!LoadDocumentFile(args[1], *edit.document())) {
            std::cerr << "rtf-render: " << args[1] << ": Datei nicht gefunden\n";
            return 1;
        }
    } catch (const ERavizError& e) {
        std::cerr << "rtf-render: " << e.what() << "\n";
        return 1;
    }
    edit.moveCursor(QTextCursor::Start); // loading leaves the edit's cursor at the end
    edit.show();
    QApplication::processEvents();
    const QString out = QString::fromLocal8Bit(args[2]);
    QScrollBar* bar = edit.verticalScrollBar();
    for (int page = 1;; ++page) {
        QString name = out;
        if (page > 1)
            name.insert(out.endsWith(QLatin1String(".png")) ? out.size() - 4 : out.size(),
                        QStringLiteral("-%1").arg(page));
        if (!edit.grab().save(name)) {
            std::cerr << "rtf-render: " << name.toStdString()
                      << ": kann nicht gespeichert werden\n";
            return 1;
        }
        if (!pages || bar->value() >= bar->maximum())
            break;
        bar->setValue(bar->value() + bar->pageStep());
        QApplication::processEvents();
    }
    return 0;
}
