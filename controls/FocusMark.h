// TFocusMark, a focus frame 2 pixels wide that follows the keyboard focus among the controls of
// its parent: on the edge of whichever has it (the style marks them thinner), or around a
// chosen area while a stand-in control has it. Used by the main window and the info box.
#pragma once

#include <QPointer>
#include <QWidget>

class TFocusMark final : public QWidget {
    Q_OBJECT

public:
    // Named "FocusMark", hidden until a control of the parent has the window's focus. The
    // mouse goes through it.
    explicit TFocusMark(QWidget* parent);

    // While standIn has the focus the frame surrounds ring (the parent's coordinates, the
    // frame's outer edge) instead of standIn.
    void SetStandIn(const QWidget* standIn, const QRect& ring);

    // Puts the frame where the focus is now; runs by itself on each change of the focus.
    void Follow();

    // Dark blue, over 3:1 against the button face and the controls under any usual theme.
    static QColor Colour();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<const QWidget> standIn;
    QRect standInRing;
};
