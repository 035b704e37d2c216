// TVarnButton, the keypad key: a self-painting panel with an adjustable caption position and
// margin, a bevel that sinks while the left button is held, up to four corner texts, and a
// press event raised on release.
#pragma once

#include <QString>
#include <QWidget>

#include "controls/ControlTypes.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"

enum TVAlignment : std::uint8_t { vaTop = 0, vaCenter = 1, vaBottom = 2 };

class TVarnButton : public QWidget {
    Q_OBJECT

public:
    // 185 x 41, centred caption, raised outer bevel of width 1, button-face colour.
    explicit TVarnButton(QWidget* parent = nullptr);

    // Properties of the panel the key is made from.
    const QString& Caption() const { return caption; }
    void SetCaption(const QString& value);
    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value) { Store(alignment, value); }
    TBevelCut BevelOuter() const { return bevelOuter; }
    void SetBevelOuter(TBevelCut value) { Store(bevelOuter, value); }
    TBevelCut BevelInner() const { return bevelInner; }
    void SetBevelInner(TBevelCut value) { Store(bevelInner, value); }
    int BevelWidth() const { return bevelWidth; }
    void SetBevelWidth(int value); // at least 1
    int BorderWidth() const { return borderWidth; }
    void SetBorderWidth(int value); // at least 0
    TColor Color() const { return color; }
    void SetColor(TColor value) { Store(color, value); }
    const TFont& Font() const { return font; }
    void SetFont(const TFont& value) { Store(font, value); }

    // The key's own properties.
    TVAlignment VAlignment() const { return vAlignment; }
    void SetVAlignment(TVAlignment value) { Store(vAlignment, value); }
    int TextDist() const { return textDist; }
    void SetTextDist(int value) { Store(textDist, value); }
    // Corner texts repaint even when set to the text they already hold.
    const QString& Top1Text() const { return corners[Top1].text; }
    void SetTop1Text(const QString& value) { Store(corners[Top1].text, value); }
    const QString& Top2Text() const { return corners[Top2].text; }
    void SetTop2Text(const QString& value) { Store(corners[Top2].text, value); }
    const QString& Bottom1Text() const { return corners[Bottom1].text; }
    void SetBottom1Text(const QString& value) { Store(corners[Bottom1].text, value); }
    const QString& Bottom2Text() const { return corners[Bottom2].text; }
    void SetBottom2Text(const QString& value) { Store(corners[Bottom2].text, value); }
    bool CanClick() const { return canClick; }
    void SetCanClick(bool value) { canClick = value; }
    const TFont& FontTop1() const { return corners[Top1].font; }
    void SetFontTop1(const TFont& value) { Store(corners[Top1].font, value); }
    const TFont& FontTop2() const { return corners[Top2].font; }
    void SetFontTop2(const TFont& value) { Store(corners[Top2].font, value); }
    const TFont& FontBottom1() const { return corners[Bottom1].font; }
    void SetFontBottom1(const TFont& value) { Store(corners[Bottom1].font, value); }
    const TFont& FontBottom2() const { return corners[Bottom2].font; }
    void SetFontBottom2(const TFont& value) { Store(corners[Bottom2].font, value); }
    TColor ColorTop1() const { return corners[Top1].color; }
    void SetColorTop1(TColor value) { Store(corners[Top1].color, value); }
    TColor ColorTop2() const { return corners[Top2].color; }
    void SetColorTop2(TColor value) { Store(corners[Top2].color, value); }
    TColor ColorBottom1() const { return corners[Bottom1].color; }
    void SetColorBottom1(TColor value) { Store(corners[Bottom1].color, value); }
    TColor ColorBottom2() const { return corners[Bottom2].color; }
    void SetColorBottom2(TColor value) { Store(corners[Bottom2].color, value); }

    // True from a left press to its release, while CanClick holds.
    bool Pressed() const { return pressed; }

    // Raised with the same arguments before the key's own reaction.
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    // Raised on every left release that follows a left press, wherever the pointer is.
    TNotifyEvent OnPress;

    // Draws the whole key from its properties.
    void Paint(TCanvas& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

private:
    enum CornerIndex { Top1, Top2, Bottom1, Bottom2 };
    struct Corner {
        QString text;
        TFont font;
        TColor color = clSilver;
    };

    // Every change of the look asks for a repaint, also when the value stays the same.
    template <class T> void Store(T& field, const T& value)
    {
        field = value;
        update();
    }
    void Forward(const QMouseEvent& event, bool down, bool doubleClick);
    int PaintCornerRow(TCanvas& canvas, const Corner& first, const Corner& second, bool top);

    QString caption;
    TAlignment alignment = taCenter;
    TBevelCut bevelOuter = bvRaised;
    TBevelCut bevelInner = bvNone;
    int bevelWidth = 1;
    int borderWidth = 0;
    TColor color = clBtnFace;
    TFont font;

    TVAlignment vAlignment = vaCenter;
    int textDist = 1;
    bool pressed = false;
    bool canClick = true;
    Corner corners[4];
};

// Draws width nested one-pixel rings just inside rect, each with its left and top edges in
// topColor and its right and bottom edges in bottomColor (the top-right and bottom-left
// corners go to bottomColor), and shrinks rect by width on every side. Nothing for width <= 0.
void DrawBevelFrame(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// A panel's frame from the outside in: the outer bevel (none for bvNone), a border of
// borderWidth rings in the panel's colour, the inner bevel; rect shrinks by all of them.
void DrawPanelFrame(TCanvas& canvas, TRect& rect, TBevelCut outer, TBevelCut inner, int bevelWidth,
                    int borderWidth, TColor color);

// The colours of a bevel's left/top and right/bottom edges: a lowered bevel is dark above and
// left, any other light.
TColor BevelTopColor(TBevelCut cut);
TColor BevelBottomColor(TBevelCut cut);
