// The hint controller: the tooltip event hook and the hint text rules.
#include "controls/Formctrl.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

TFormCtrl* TFormCtrl::current = nullptr;

TFormCtrl::TFormCtrl(QObject* owner) : QObject(owner)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (current)
        app->removeEventFilter(current);
    current = this;
    app->installEventFilter(this);
}

TFormCtrl::~TFormCtrl()
{
    if (current != this)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    current = nullptr;
}

void TFormCtrl::ShowHintHandler(QString& HintText, bool& CanShow, THintInfo& HintInfo)
{
    if (hintWrap)
        HintText.replace(wrapChar, QChar(u'\r'));
    HintInfo.HintColor = hintColor;
    CanShow = showHints;
}

QString HintDisplayText(const QString& hintText)
{
    QString text = hintText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (Qt::mightBeRichText(text))
        text = Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
    return text;
}

bool TFormCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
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
