// Noticing that another program destroyed a window's native window (as `xdotool windowclose`
// or a misbehaving window manager may do), which leaves Qt's widget without a window forever.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Watches window's native X11 window; Destroyed is emitted once when the X server reports it
// destroyed while the widget still uses it. Where windows are not X11 windows it never emits.
class TWindowDestroyWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit TWindowDestroyWatch(QWidget* window);
    ~TWindowDestroyWatch() override;

    TWindowDestroyWatch(const TWindowDestroyWatch&) = delete;
    TWindowDestroyWatch& operator=(const TWindowDestroyWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void Destroyed();

private:
    QPointer<QWidget> window;
    bool reported = false;
};
