// TVarnButton, the keypad key: a bevelled panel with an adjustable caption position and
// margin, a bevel that sinks while the left button is held, up to four corner texts, and a
// press event raised on release.
#pragma once

#include <cstdint>

#include <QString>

#include "controls/BevelPanel.h"
#include "controls/ControlTypes.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"

enum TVAlignment : std::uint8_t { vaTop = 0, vaCenter = 1, vaBottom = 2 };

class TVarnButton : public TBevelPanel {
    Q_OBJECT

public:
    // The panel's defaults (185 x 41, centred caption, raised outer bevel of width 1,
    // button-face colour); unlike a plain panel, every property set repaints, also to the
    // value the property holds (the caption excepted, as on the panel).
    explicit TVarnButton(QWidget* parent = nullptr);

    // The key's own properties.
    TVAlignment VAlignment() const { return vAlignment; }
    void SetVAlignment(TVAlignment value) { Store(vAlignment, value); }
    int TextDist() const { return textDist; }
    void SetTextDist(int value) { Store(textDist, value); }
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

    // A left press and release on the key's middle, as a mouse click makes them: what an
    // assistive tool's press action does.
    void Click();

    // Draws the whole key from its properties.
    void Paint(TCanvas& canvas) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // Placed by VAlignment, and moved right and down while the key is held.
    TRect CaptionLine(const TRect& area, int lineHeight) const override;

private:
    enum CornerIndex { Top1, Top2, Bottom1, Bottom2 };
    struct Corner {
        QString text;
        TFont font;
        TColor color = clSilver;
    };

    void Forward(const QMouseEvent& event, bool down, bool doubleClick);
    int PaintCornerRow(TCanvas& canvas, const Corner& first, const Corner& second, bool top);

    TVAlignment vAlignment = vaCenter;
    int textDist = 1;
    bool pressed = false;
    bool canClick = true;
    Corner corners[4];
};
