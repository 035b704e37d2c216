// TExtLabel, the effect label: a static text painted on its parent's surface, plain, raised,
// lowered, with a hard shadow or with a soft shadow of fading rings; it sizes itself to its
// caption and hands the focus to a partner control when its accelerator is typed.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "controls/ControlTypes.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Colors.h"
#include "platform/qt/Fonts.h"

enum TTextStyle : std::uint8_t {
    tsNone = 0,
    tsRaised = 1,
    tsLowered = 2,
    tsShadowed = 3,
    tsSoftShadowed = 4,
};

class TExtLabel : public QWidget {
    Q_OBJECT

public:
    // 65 x 17, opaque, auto-sized, lowered, text height 1, text radius 5; the first
    // measurement happens when the caption, the font or a sizing property is set.
    explicit TExtLabel(QWidget* parent = nullptr);

    // Every setter does nothing when the value does not change.
    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    // Not owned; clears itself when that control is destroyed.
    QWidget* FocusControl() const { return focusControl; }
    void SetFocusControl(QWidget* value) { focusControl = value; }
    bool ShowAccelChar() const { return showAccelChar; }
    void SetShowAccelChar(bool value);
    bool Transparent() const { return transparent; }
    void SetTransparent(bool value);
    bool WordWrap() const { return wordWrap; }
    void SetWordWrap(bool value);
    TTextStyle TextStyle() const { return textStyle; }
    void SetTextStyle(TTextStyle value);
    // The depth of the effect in pixels, not the height of the font.
    int TextHeight() const { return textHeight; }
    void SetTextHeight(int value);
    // The spread of the soft shadow in pixels.
    int TextRadius() const { return textRadius; }
    void SetTextRadius(int value);
    const QString& Caption() const { return caption; }
    void SetCaption(const QString& value);

    // The colour the label paints with: its parent's background while ParentColor holds,
    // else its own (the window colour until set). Setting it ends ParentColor.
    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor; }
    void SetParentColor(bool value);
    // The font the label draws with: the widget's inherited Qt font while ParentFont holds.
    // Setting it ends ParentFont.
    TFont Font() const;
    void SetFont(const TFont& value);
    bool ParentFont() const { return parentFont; }
    void SetParentFont(bool value);

    // Draws the caption with the effect of TextStyle into rect (client coordinates).
    void DrawStyledText(TCanvas& canvas, TRect rect, unsigned flags);
    // Measures the caption into rect (flags hold dtCalcRect) and adds the effect margin.
    void CalcStyledTextRect(TCanvas& canvas, TRect& rect, unsigned flags);
    // Fits the bounds to the measured caption when AutoSize is on; a right-justified label
    // keeps its right edge, the others their left edge.
    void UpdateAutoSize();
    void Paint(TCanvas& canvas);

    // Offers a typed character as accelerator; true when it moved the focus to FocusControl.
    bool DialogChar(QChar typed);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString PrepareCaption(TCanvas& canvas, unsigned& flags) const;
    TColor CaptionColor() const;
    // Repaints and runs UpdateAutoSize, after a change of anything the size depends on.
    void Remeasure();
    // Stores value; false when it equals what field holds, for setters that then do nothing.
    template <class T> static bool Change(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }

    QPointer<QWidget> focusControl;
    TAlignment alignment = taLeftJustify;
    bool autoSize = true;
    bool wordWrap = false;
    bool showAccelChar = true;
    TTextStyle textStyle = tsLowered;
    int textHeight = 1;
    int textRadius = 5;
    bool transparent = false;
    QString caption;
    TColor color = clWindow;
    bool parentColor = true;
    TFont font;
    bool parentFont = true;
};

// The colour of the soft shadow's ring i of radius rings on the resolved background rgb:
// from the background itself (i = radius) down to half its brightness (i = 0).
TColor SoftShadowRingColor(TColor rgb, int i, int radius);
