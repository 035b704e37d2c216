// The effect label: properties, the styled text drawing and measuring, auto-size and the
// accelerator.
#include "controls/ExtLabel.h"

#include "controls/ControlsAccessible.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

namespace {

// Shifts all four edges by the same amount, down and to the right for a positive d, so the size
// stays the same.
void OffsetRect(TRect& rect, int d)
{
    rect.Left += d;
    rect.Right += d;
    rect.Top += d;
    rect.Bottom += d;
}

// The character a key press types, also when Alt kept the platform from giving a text.
QChar TypedChar(const QKeyEvent& key)
{
    const QString text = key.text();
    // Control codes are not printable and fall through to the key code.
    if (!text.isEmpty() && text[0].isPrint())
        return text[0];
    // In this range Qt's key codes equal the Latin-1 character codes, so the code is the
    // character. Letters come out in upper case, which DialogChar evens out. Keys outside it, such
    // as F1, give a null character.
    if (key.key() >= Qt::Key_Space && key.key() <= Qt::Key_ydiaeresis)
        return QChar(key.key());
    return QChar();
}

// Whether the focus can go to control: it and each parent below its window are visible and
// enabled.
bool CanTakeFocus(QWidget& control)
{
    QWidget* window = control.window();
    if (window == &control)
        return control.isVisible() && control.isEnabled();
    // Both tests stop below the window, so the window's own state does not count for a control
    // inside it.
    return control.isVisibleTo(window) && control.isEnabledTo(window);
}

} // namespace

TColor SoftShadowRingColor(TColor rgb, int i, int radius)
{
    // Ring 0 of radius 0 is where the shadow is darkest; i / radius tends to 0 there.
    const long double ratio =
        radius == 0 ? 0.0L : static_cast<long double>(i) / static_cast<long double>(radius);
    // Gives half the component plus a share that grows with the ring. For component 200 and radius
    // 4, rings 0 to 4 give 100, 125, 150, 175 and 200. Fractions are cut off.
    auto shade = [ratio](int component) {
        const long double half = component * 0.5L;
        return static_cast<int>(half * (1.0L + ratio));
    };
    return Gdi::Rgb(shade(Gdi::RedOf(rgb)), shade(Gdi::GreenOf(rgb)), shade(Gdi::BlueOf(rgb)));
}

TExtLabel::TExtLabel(QWidget* parent) : QWidget(parent)
{
    // Matches the initial transparent == false: Paint then fills the whole label itself.
    // SetTransparent keeps the two in step.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(65, 17);
    InstallControlsAccessibility();
    // The accelerator must work while another control has the focus, so the label watches the key
    // presses of the whole application. Qt drops the filter by itself when the label is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void TExtLabel::SetAlignment(TAlignment value)
{
    if (Change(alignment, value))
        update();
}

void TExtLabel::SetAutoSize(bool value)
{
    // Switching it on fits the label at once; switching it off leaves the bounds as they are.
    if (Change(autoSize, value))
        UpdateAutoSize();
}

void TExtLabel::SetShowAccelChar(bool value)
{
    if (Change(showAccelChar, value))
        update();
}

void TExtLabel::SetTransparent(bool value)
{
    if (Change(transparent, value)) {
        // Qt paints the parent beneath a child unless the child promises to cover itself.
        setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
        update();
    }
}

void TExtLabel::SetWordWrap(bool value)
{
    // The flag reaches only the measurement in UpdateAutoSize; Paint breaks words in either case.
    if (Change(wordWrap, value))
        UpdateAutoSize();
}

void TExtLabel::SetTextStyle(TTextStyle value)
{
    // The effect's margin is part of the measured size, so style, height and radius each need a
    // new measurement and not just a repaint.
    if (Change(textStyle, value))
        Remeasure();
}

void TExtLabel::SetTextHeight(int value)
{
    if (Change(textHeight, value))
        Remeasure();
}

void TExtLabel::SetTextRadius(int value)
{
    if (Change(textRadius, value))
        Remeasure();
}

void TExtLabel::SetCaption(const QString& value)
{
    if (Change(caption, value))
        Remeasure();
}

TColor TExtLabel::Color() const
{
    if (parentColor) {
        if (const QWidget* parent = parentWidget())
            return FromQColor(parent->palette().color(parent->backgroundRole()));
    }
    return color;
}

void TExtLabel::SetColor(TColor value)
{
    // An equal colour is not enough to return early: while parentColor holds, the call must still
    // end it.
    if (color == value && !parentColor)
        return;
    color = value;
    parentColor = false;
    update();
}

void TExtLabel::SetParentColor(bool value)
{
    if (Change(parentColor, value))
        update();
}

TFont TExtLabel::Font() const
{
    if (parentFont)
        return FromQFont(QWidget::font(), FromQColor(palette().color(QPalette::WindowText)));
    return font;
}

void TExtLabel::SetFont(const TFont& value)
{
    // Compares the fonts in effect, not the stored ones. Setting the very font the label inherits
    // ends parentFont without a new measurement.
    const TFont before = Font();
    font = value;
    parentFont = false;
    if (!(before == font))
        Remeasure();
}

void TExtLabel::SetParentFont(bool value)
{
    const TFont before = Font();
    // Change must come first: it stores the flag that the second Font() call reads.
    if (Change(parentFont, value) && !(before == Font()))
        Remeasure();
}

void TExtLabel::Remeasure()
{
    update();
    UpdateAutoSize();
}

bool TExtLabel::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        // With a font of its own the label draws the same after the widget's font changes.
        if (parentFont)
            Remeasure();
        break;
    case QEvent::PaletteChange:
    // The background and the inherited text colour can come from the parent or the palette; the
    // size depends on neither.
    case QEvent::ParentChange:
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Shared by drawing and measuring, so that both work on the same text, font and flags. flags is a
// reference because dtNoPrefix must reach the caller's drawing call.
QString TExtLabel::PrepareCaption(TCanvas& canvas, unsigned& flags) const
{
    QString text = CaptionPart(caption);
    // A label without visible text still measures one line high.
    if (((flags & Gdi::dtCalcRect) && text.isEmpty()) || (showAccelChar && text == u"&"))
        text = QStringLiteral(" ");
    if (!showAccelChar)
        flags |= Gdi::dtNoPrefix;
    // Replaces the whole font, colour included, so callers set their colour after this call.
    canvas.Font() = Font();
    return text;
}

TColor TExtLabel::CaptionColor() const
{
    return isEnabled() ? Font().Color : clGrayText;
}

void TExtLabel::DrawStyledText(TCanvas& canvas, TRect rect, unsigned flags)
{
    const QString text = PrepareCaption(canvas, flags);
    const int h = textHeight;
    const int r = textRadius;
    auto copyAt = [&](int offset, TColor copyColor) {
        TRect moved = rect;
        OffsetRect(moved, offset);
        canvas.Font().Color = copyColor;
        Gdi::DrawFormattedText(canvas, text, moved, flags);
    };

    int captionOffset = 0;
    switch (textStyle) {
    case tsRaised:
    case tsLowered: {
        const TColor upper = textStyle == tsRaised ? clBtnHighlight : clBtnShadow;
        const TColor lower = textStyle == tsRaised ? clBtnShadow : clBtnHighlight;
        // The copies take the offsets 0 to 2h around the caption at h. With h = 2, the lower
        // colour goes to 3 and 4, the upper to 1 and 0, and the caption to 2. This is why the
        // measured margin is 2h.
        for (int i = 1; i <= h; ++i) {
            copyAt(h + i, lower);
            copyAt(h - i, upper);
        }
        captionOffset = h;
        break;
    }
    case tsShadowed: {
        // The colour is resolved first, because its red, green and blue parts are halved one by
        // one.
        const TColor rgb = Gdi::ColorToRGB(Color());
        copyAt(h, Gdi::Rgb(Gdi::RedOf(rgb) / 2, Gdi::GreenOf(rgb) / 2, Gdi::BlueOf(rgb) / 2));
        break;
    }
    case tsSoftShadowed: {
        // Keeps the outermost ring from starting left of or above the rect. With h = 1 and r = 5
        // the base is 4: the rings spread around 5, from 0 to 10, and the caption sits at 4.
        const int base = std::max(r - h, 0);
        const TColor rgb = Gdi::ColorToRGB(Color());
        // Runs from the outermost, faintest ring inward, so that darker copies cover lighter ones.
        for (int i = r; i >= 0; --i) {
            const TColor ring = SoftShadowRingColor(rgb, i, r);
            copyAt(base + h - i, ring);
            copyAt(base + h + i, ring);
        }
        captionOffset = base;
        break;
    }
    case tsNone:
        break;
    }
    // Drawn last, so the caption lies on top of its effect.
    copyAt(captionOffset, CaptionColor());
}

void TExtLabel::CalcStyledTextRect(TCanvas& canvas, TRect& rect, unsigned flags)
{
    const QString text = PrepareCaption(canvas, flags);
    canvas.Font().Color = CaptionColor();
    Gdi::DrawFormattedText(canvas, text, rect, flags);
    const int h = textHeight;
    const int r = textRadius;
    int margin = 0;
    switch (textStyle) {
    case tsRaised:
    case tsLowered:
        margin = 2 * h;
        break;
    case tsShadowed:
        margin = h;
        break;
    case tsSoftShadowed:
        // The farthest ring offset, base + h + r. For h = 1, r = 5 it is 10; for h = 7, r = 5 the
        // base is 0 and it is 12.
        margin = h < r ? 2 * r : h + r;
        break;
    case tsNone:
        break;
    }
    rect.Right += margin;
    rect.Bottom += margin;
}

void TExtLabel::UpdateAutoSize()
{
    if (!autoSize)
        return;
    TRect rect{0, 0, width(), height()};
    // A canvas made without a painter, so the label can be measured outside a paint event.
    TCanvas screen;
    CalcStyledTextRect(screen, rect,
                       Gdi::dtExpandTabs | Gdi::dtCalcRect | (wordWrap ? Gdi::dtWordBreak : 0));
    int left = x();
    // With x = 100, width 65 and a measured width of 40, left becomes 125 and the right edge stays
    // at 165.
    if (alignment == taRightJustify)
        left = x() + width() - rect.Right;
    setGeometry(left, y(), std::max(0, rect.Right), std::max(0, rect.Bottom));
}

void TExtLabel::Paint(TCanvas& canvas)
{
    const TRect client{0, 0, width(), height()};
    if (!transparent) {
        canvas.Brush().SetColor(Color());
        canvas.FillRect(client);
    }
    // The styled text is several overlapping copies; without a background, a later copy does not
    // wipe out the ones beneath it.
    canvas.Brush().SetStyle(bsClear);
    DrawStyledText(canvas, client, Gdi::dtExpandTabs | Gdi::dtWordBreak | AlignmentFlag(alignment));
}

void TExtLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TCanvas canvas(painter);
    Paint(canvas);
}

bool TExtLabel::DialogChar(QChar typed)
{
    QWidget* target = focusControl;
    if (!target || !isEnabled() || !showAccelChar)
        return false;
    // The character after the first ampersand is the accelerator: in "E&xit" it is x, and both x
    // and X match.
    const qsizetype ampersand = caption.indexOf(u'&');
    if (ampersand < 0 || ampersand + 1 >= caption.size())
        return false;
    const QLocale locale;
    if (locale.toUpper(QString(typed)) != locale.toUpper(QString(caption[ampersand + 1])))
        return false;
    if (!CanTakeFocus(*target))
        return false;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

// A character typed with Alt is offered at once, before the focused control sees it; one
// typed alone only when it reaches the window because no control below took it.
bool TExtLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // The filter sees the keys of every window; a label answers only for its own.
    if (receiver->window() != window())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers & Qt::ControlModifier)
        return false;
    const bool withAlt = (modifiers & Qt::AltModifier) != 0;
    if (!withAlt && receiver != window())
        return false;
    const QChar typed = TypedChar(*key);
    // Returning false passes the key on, to other labels' filters too; only a label that moved the
    // focus consumes it.
    if (typed.isNull() || !DialogChar(typed))
        return false;
    key->accept();
    return true;
}
