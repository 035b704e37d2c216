// raviz-icon-render: writes the program icon as PNG files into a freedesktop icon theme
// folder, at build time, so the desktop icons never drift from the window's icon.
//
//     raviz-icon-render OUTDIR SIZE...   ->   OUTDIR/<SIZE>x<SIZE>/apps/raviz.png
#include "app/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: raviz-icon-render ZIELORDNER GRÖSSE...\n");
        return 2;
    }
    const QImage icon = ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // Whole multiples only: the 16-colour picture is pixel art, and an in-between scale
        // would smear its edges.
        if (size < icon.width() || size % icon.width() != 0) {
            std::fprintf(stderr, "raviz-icon-render: Größe %s ist kein Vielfaches von %d\n",
                         argv[i], icon.width());
            return 2;
        }
        const QString dir = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = dir + "/raviz.png";
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!QDir().mkpath(dir) || !scaled.save(file, "PNG")) {
            std::fprintf(stderr, "raviz-icon-render: %s kann nicht geschrieben werden\n",
                         file.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
