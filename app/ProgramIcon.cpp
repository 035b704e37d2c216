// The program icon from the renderings the build compiles into the program
// (packaging/ProgramIcon.cmake), one file per size, named by its side.
#include "app/ProgramIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

const QString IconFolder = QStringLiteral(":/pictures/icon/");

} // namespace

QPixmap ProgramIconPixmap()
{
    return QPixmap(IconFolder + QStringLiteral("32.png"));
}

QIcon ProgramIcon()
{
    // Read once for the application and its windows, which all ask for it; given up with the
    // application object, as pixmaps are.
    static QIcon icon;
    if (icon.isNull()) {
        // Smallest first: the sizes the icon reports, in order.
        std::vector<int> sides;
        for (const QString& name : QDir(IconFolder).entryList(QDir::Files))
            sides.push_back(QStringView(name).chopped(4).toInt());
        std::ranges::sort(sides);
        for (const int side : sides)
            icon.addFile(IconFolder + QStringLiteral("%1.png").arg(side), QSize(side, side));
        qAddPostRoutine([] { icon = QIcon(); });
    }
    return icon;
}
