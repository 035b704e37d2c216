// The desktop icons against the window's icon: the vector drawing, rendered at the window
// icon's own size, must be the same picture pixel for pixel, so the two never drift apart;
// the larger renderings must keep its colours where its pixels are, and the window icon
// between whole scale factors must be the drawing rendered at that size.
#include "app/ProgramIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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

// Between whole scale factors the window icon is its pixel grid rendered with antialiasing,
// as the vector drawing renders. The renderer paints overlapping shapes one over the other, so
// where two of them share an edge inside a pixel, the lower one shows through a little (up to
// 80 of 255 here); on average the two agree within 2. Pixels repeated to the nearest square
// are off by up to 192, 5 to 10 on average.
TEST(DesktopIcons, TheWindowIconBetweenScalesIsTheDrawingRendered)
{
    const QIcon icon = ProgramIcon();
    for (const int size : {40, 48, 56, 80}) {
        const QImage drawing =
            QImage(QString::fromUtf8(RAVIZ_SCALED_ICON_DIR) + QString("/%1.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage ours = icon.pixmap(QSize(size, size), 1.0)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(drawing.size(), QSize(size, size));
        ASSERT_EQ(ours.size(), QSize(size, size));
        int worst = 0;
        long total = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = drawing.pixel(x, y), b = ours.pixel(x, y);
                for (const int shift : {0, 8, 16, 24}) {
                    const int difference =
                        std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
                    worst = std::max(worst, difference);
                    total += difference;
                }
            }
        EXPECT_LE(worst, 96) << size << " x " << size;
        EXPECT_LE(double(total) / (4 * size * size), 2.0) << size << " x " << size;
    }
}
