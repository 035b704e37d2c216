// rtf-render FILE OUT.png [WIDTH HEIGHT]: shows FILE in a read-only text edit of the info
// box's size (365 x 209 unless given) and saves a picture of it, to look at the reader's
// rendering without starting the program.
#include <iostream>

#include <QApplication>
#include <QTextEdit>

#include "Errors.h"
#include "RtfReader.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5) {
        std::cerr << "Aufruf: rtf-render DATEI BILD.png [BREITE HÖHE]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QTextEdit edit;
    edit.setReadOnly(true);
    edit.setLineWrapMode(QTextEdit::WidgetWidth);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit.resize(argc == 5 ? std::atoi(argv[3]) : 365, argc == 5 ? std::atoi(argv[4]) : 209);
    try {
        if (!LoadDocumentFile(argv[1], *edit.document())) {
            std::cerr << "rtf-render: " << argv[1] << ": Datei nicht gefunden\n";
            return 1;
        }
    } catch (const ERavizError& e) {
        std::cerr << "rtf-render: " << e.what() << "\n";
        return 1;
    }
    edit.moveCursor(QTextCursor::Start); // loading leaves the edit's cursor at the end
    edit.show();
    QApplication::processEvents();
    if (!edit.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::cerr << "rtf-render: " << argv[2] << ": kann nicht gespeichert werden\n";
        return 1;
    }
    return 0;
}
