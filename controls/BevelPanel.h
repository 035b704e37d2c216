// TBevelPanel, the plain panel of the windows and the base of the keypad key: a filled area
// framed by an outer and an inner bevel, with a one-line caption placed by its alignment.
#pragma once

#include <cstdint>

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
    // focus, like every panel of the window. Repaints only when a property changes.
    explicit TBevelPanel(QWidget* parent = nullptr);

    // A changed caption repaints, the same one not, whatever the repaint rule.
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
    // Only the font's colour, as the display refresh changes it.
    void SetFontColor(TColor value);
    // Whether assistive tools read the caption as the panel's name and text, and hear of its
    // changes (a display); otherwise the panel is a plain pane.
    bool CaptionSpoken() const { return captionSpoken; }
    void SetCaptionSpoken(bool value) { captionSpoken = value; }

    // Draws the whole panel from its properties.
    virtual void Paint(TCanvas& canvas);

protected:
    enum TRepaintRule : std::uint8_t { rrOnChange, rrOnEverySet };
    // The keypad key asks for a repaint on every set, also of the value a property holds.
    TBevelPanel(QWidget* parent, TRepaintRule rule);

    void paintEvent(QPaintEvent* event) override;

    // Stores value and asks for a repaint as the repaint rule says.
    template <class T> void Store(T& field, const T& value)
    {
        if (repaintRule == rrOnChange && field == value)
            return;
        field = value;
        update();
    }

    // The outer bevel, border and inner bevel just inside rect, which shrinks by them.
    void PaintFrame(TCanvas& canvas, TRect& rect) const;
    // Fills area in the panel's colour and draws the caption on the line CaptionLine gives.
    void PaintFace(TCanvas& canvas, const TRect& area) const;
    // The rectangle of the caption's first line, lineHeight high, inside area: vertically
    // centred on a plain panel. Whatever falls outside it is clipped.
    virtual TRect CaptionLine(const TRect& area, int lineHeight) const;

private:
    QString caption;
    TAlignment alignment = taCenter;
    TBevelCut bevelOuter = bvRaised;
    TBevelCut bevelInner = bvNone;
    int bevelWidth = 1;
    int borderWidth = 0;
    TColor color = clBtnFace;
    TFont font;
    TRepaintRule repaintRule = rrOnChange;
    bool captionSpoken = false;
};
