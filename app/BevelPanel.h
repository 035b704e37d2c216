// TBevelPanel, the plain panel of the main window: a filled area framed by an outer and an
// inner bevel, with a one-line caption placed by its alignment and centred vertically.
#pragma once

#include <QString>
#include <QWidget>

#include "controls/ControlTypes.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"

class TBevelPanel : public QWidget {
    Q_OBJECT

public:
    // 185 x 41, centred caption, raised outer bevel of width 1, button-face colour; takes no
    // focus, like every panel of the window.
    explicit TBevelPanel(QWidget* parent = nullptr);

    const QString& Caption() const { return caption; }
    void SetCaption(const QString& value);
    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value) { Store(alignment, value); }
    TBevelCut BevelOuter() const { return bevelOuter; }
    void SetBevelOuter(TBevelCut value) { Store(bevelOuter, value); }
    TBevelCut BevelInner() const { return bevelInner; }
    void SetBevelInner(TBevelCut value) { Store(bevelInner, value); }
    int BevelWidth() const { return bevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return borderWidth; }
    void SetBorderWidth(int value);
    TColor Color() const { return color; }
    void SetColor(TColor value) { Store(color, value); }
    const TFont& Font() const { return font; }
    void SetFont(const TFont& value) { Store(font, value); }
    // Only the font's colour, as the display refresh changes it.
    void SetFontColor(TColor value);

    // Draws the whole panel from its properties.
    void Paint(TCanvas& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T> void Store(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        update();
    }

    QString caption;
    TAlignment alignment = taCenter;
    TBevelCut bevelOuter = bvRaised;
    TBevelCut bevelInner = bvNone;
    int bevelWidth = 1;
    int borderWidth = 0;
    TColor color = clBtnFace;
    TFont font;
};
