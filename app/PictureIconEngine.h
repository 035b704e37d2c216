// An icon of our own pictures that makes each picture at a size the first time the toolkit
// asks for it and keeps it, instead of making every size at the start.
#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>

#include <functional>

// The picture for mode and state, side x side device pixels.
using TPictureMaker = std::function<QImage(QIcon::Mode mode, QIcon::State state, int side)>;

class TPictureIconEngine final : public QIconEngine {
public:
    // side: the picture's size at scale 1; the sizes reported are side times each of
    // PictureScales, and any other size is made on request as well.
    TPictureIconEngine(int side, TPictureMaker make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The square picture that fits size, made once.
    QPixmap Picture(const QSize& size, QIcon::Mode mode, QIcon::State state);

    int Side;
    TPictureMaker Make;
    QHash<quint64, QPixmap> Made;
};
