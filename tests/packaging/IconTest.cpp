// The program icon's one source, the vector drawing, against what the build made of it: the
// icon theme's renderings at every size, and the windows' icon, which must be the drawing
// rendered at each of its sizes, so that the two never drift apart.
#include "app/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QString>

namespace {

QImage Rendered(int size)
{
    return QImage(QString::fromUtf8(RAVIZ_ICON_DIR) + QString("/%1x%1/apps/").arg(size) +
                  QString::fromUtf8(RAVIZ_APP_ID) + ".png")
        .convertToFormat(QImage::Format_ARGB32);
}

// The first pixel where the two differ, or "" when they agree; transparent is transparent
// whatever colour it carries.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if ((qAlpha(p) != 0 || qAlpha(q) != 0) && p != q)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       QString::number(p, 16).toStdString() + " against " +
                       QString::number(q, 16).toStdString();
        }
    return "";
}

} // namespace

TEST(DesktopIcons, EverySizeIsThere)
{
    for (const int size : {16, 32, 48, 64, 128, 256})
        EXPECT_EQ(Rendered(size).size(), QSize(size, size)) << size;
}

// At every size the windows take, scale factors between whole ones included, the icon is the
// drawing rendered at that size, pixel for pixel; the 32-pixel picture the info box shows too.
TEST(DesktopIcons, TheWindowIconIsTheDrawingRendered)
{
    const QIcon icon = ProgramIcon();
    for (const int size : {32, 40, 48, 56, 64, 80, 96, 128}) {
        const QImage drawing = Rendered(size);
        const QImage ours =
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(drawing.size(), QSize(size, size));
        ASSERT_EQ(ours.size(), QSize(size, size));
        EXPECT_EQ(FirstDifference(ours, drawing), "") << size << " x " << size;
    }
    EXPECT_EQ(FirstDifference(ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                              Rendered(32)),
              "");
}
