// The toolkit asks an icon for a pixmap at device pixels (the logical size times the screen's
// scale factor); this engine answers every such size with the picture made for it.
#include "app/PictureIconEngine.h"

#include "app/PictureScale.h"

#include <QPainter>

#include <algorithm>
#include <utility>

TPictureIconEngine::TPictureIconEngine(int side, TPictureMaker make)
    : Side(side), Make(std::move(make))
{
}

QPixmap TPictureIconEngine::Picture(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The pictures are square: the largest that fits, never larger than asked for.
    const int side = std::min(size.width(), size.height());
    if (side <= 0)
        return {};
    const quint64 key = quint64(side) << 8 | quint64(mode) << 1 | quint64(state);
    auto made = Made.constFind(key);
    if (made == Made.constEnd())
        made = Made.insert(key, QPixmap::fromImage(Make(mode, state, side)));
    return *made;
}

void TPictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap picture = Picture(rect.size() * scale, mode, state);
    picture.setDevicePixelRatio(scale);
    painter->drawPixmap(rect.topLeft(), picture);
}

QSize TPictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const int side = std::max(0, std::min(size.width(), size.height()));
    return {side, side};
}

QPixmap TPictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Picture(size, mode, state);
}

QPixmap TPictureIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal)
{
    // size is already in device pixels; the toolkit sets the ratio on what it hands on.
    return Picture(size, mode, state);
}

QList<QSize> TPictureIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    // The same sizes in every mode and state: the disabled picture exists at each, so the
    // toolkit never makes one of its own from a normal picture.
    QList<QSize> sizes;
    for (const qreal scale : PictureScales) {
        const int side = ScaledSide(Side, scale);
        sizes.append(QSize(side, side));
    }
    return sizes;
}

QIconEngine* TPictureIconEngine::clone() const
{
    return new TPictureIconEngine(*this);
}

QString TPictureIconEngine::key() const
{
    return QStringLiteral("TPictureIconEngine");
}

bool TPictureIconEngine::isNull()
{
    return false;
}
