// The desktop icons against the window's icon: the vector drawing, rendered at the window
// icon's own size, must be the same picture pixel for pixel, so the two never drift apart;
// the larger renderings must keep its colours where its pixels are.
#include "app/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

namespace {

QImage Rendered(int size)
{
    return QImage(QString::fromUtf8(RAVIZ_ICON_DIR) + QString("/%1x%1/apps/").arg(size) +
                  QString::fromUtf8(RAVIZ_APP_ID) + ".png")
        .convertToFormat(QImage::Format_ARGB32);
}

QImage WindowIcon()
{
    return ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The first pixel where the two differ, or "" when they agree.
std::string FirstDifference(const QImage& picture, const QImage& icon, int scale)
{
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            // The middle of the icon pixel's square in the larger picture.
            const QRgb want = icon.pixel(x, y);
            const QRgb got = picture.pixel(x * scale + scale / 2, y * scale + scale / 2);
            const bool bothClear = qAlpha(want) == 0 && qAlpha(got) == 0;
            if (!bothClear && want != got)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": icon " +
                       QString::number(want, 16).toStdString() + ", drawing " +
                       QString::number(got, 16).toStdString();
        }
    return "";
}

} // namespace

TEST(DesktopIcons, TheDrawingIsTheWindowIcon)
{
    const QImage icon = WindowIcon();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    for (const int size : {32, 64, 128, 256}) {
        const QImage picture = Rendered(size);
        ASSERT_EQ(picture.size(), QSize(size, size)) << size;
        EXPECT_EQ(FirstDifference(picture, icon, size / 32), "") << size << " x " << size;
    }
}

TEST(DesktopIcons, EverySizeIsThere)
{
    for (const int size : {16, 48})
        EXPECT_EQ(Rendered(size).size(), QSize(size, size)) << size;
}
