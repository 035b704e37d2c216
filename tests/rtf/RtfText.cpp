// rtf-text FILE: prints the plain text that the rich-text reader makes of FILE, in UTF-8,
// so that the reader can be compared with other converters.
#include <cstdio>
#include <iostream>

#include <QGuiApplication>
#include <QTextDocument>

#include "platform/Errors.h"
#include "rtf/RtfReader.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Aufruf: rtf-text DATEI\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QTextDocument doc;
    try {
        if (!LoadDocumentFile(argv[1], doc)) {
            std::cerr << "rtf-text: " << argv[1] << ": Datei nicht gefunden\n";
            return 1;
        }
    } catch (const ERavizError& e) {
        std::cerr << "rtf-text: " << e.what() << "\n";
        return 1;
    }
    const QByteArray text = doc.toPlainText().toUtf8();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
