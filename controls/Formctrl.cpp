// The hint controller: the tooltip event hook and the hint text rules.
#include "controls/Formctrl.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

// Keeps at most one controller as the application's event filter, recorded here. When a control's
// tooltip text changes, the filter writes it to the accessible description. When a tooltip is
// about to show, the filter runs the text through ShowHintHandler, then colours, shows or hides
// the tooltip itself. The newest controller takes over, and an application object must exist
// before one is created.
TFormCtrl* TFormCtrl::current = nullptr;

TFormCtrl::TFormCtrl(QObject* owner) : QObject(owner)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The former filter is removed first, so that each tooltip is handled once.
    if (current)
        app->removeEventFilter(current);
    current = this;
    app->installEventFilter(this);
}

TFormCtrl::~TFormCtrl()
{
    // A replaced controller has already lost its filter and must not clear its successor's entry.
    if (current != this)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    current = nullptr;
}

QString TFormCtrl::WrappedHint(QString hint) const
{
    if (hintWrap)
        hint.replace(wrapChar, QChar(u'\r'));
    return hint;
}

void TFormCtrl::ShowHintHandler(QString& HintText, bool& CanShow, THintInfo& HintInfo)
{
    HintText = WrappedHint(HintText);
    HintInfo.HintColor = hintColor;
    CanShow = showHints;
}

QString TFormCtrl::HintDescription(const QString& hint) const
{
    return HintLines(WrappedHint(hint));
}

void TFormCtrl::DescribeHint(QWidget* control) const
{
    control->setAccessibleDescription(HintDescription(control->toolTip()));
}

void TFormCtrl::DescribeHints(QWidget* root) const
{
    QList<QWidget*> controls = root->findChildren<QWidget*>();
    // findChildren goes through all levels but leaves out root itself.
    controls.prepend(root);
    // A control without a hint keeps whatever description it has.
    for (QWidget* control : controls)
        if (!control->toolTip().isEmpty())
            DescribeHint(control);
}

QString HintLines(const QString& hintText)
{
    QString text = hintText;
    // Pairs go first; replacing single carriage returns first would turn each pair into two line
    // feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString HintDisplayText(const QString& hintText)
{
    QString text = HintLines(hintText);
    // The conversion escapes the markup characters and turns line feeds into HTML breaks, so the
    // lines must be normalized before it.
    if (Qt::mightBeRichText(text))
        text = Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
    return text;
}

bool TFormCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    if (event->type() == QEvent::ToolTipChange) {
        // Also runs when the hint is cleared, which empties the description.
        DescribeHint(static_cast<QWidget*>(watched));
        return false;
    }
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QString text = widget->toolTip();
    // A control without a hint of its own lets Qt ask its parent next.
    if (text.isEmpty())
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    bool canShow = true;
    THintInfo info;
    info.HintControl = widget;
    info.HintPos = help->globalPos();
    info.HintColor = clInfoBk;
    ShowHintHandler(text, canShow, info);
    event->accept();
    if (!canShow || text.isEmpty()) {
        // Takes down a tooltip still showing from before; returning true keeps Qt from showing its
        // own.
        QToolTip::hideText();
        return true;
    }
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, ToQColor(info.HintColor));
    QToolTip::setPalette(palette);
    QToolTip::showText(info.HintPos, HintDisplayText(text), widget, QRect(),
                       widget->toolTipDuration());
    return true;
}
