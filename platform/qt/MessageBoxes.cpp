// Message boxes through one replaceable sink; the standard error box.
#include "platform/qt/MessageBoxes.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// Null selects the real dialog; ShowMessageBox reads this on each call, so a sink must outlive its
// installation.
TMessageSink* CurrentSink = nullptr;

void ShowDialog(const TMessageBoxInfo& info)
{
    QMessageBox box(info.Icon, info.Caption, info.Text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Qt's default, AutoText, would guess from the content whether to render markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

TMessageSink* SetMessageSink(TMessageSink* sink)
{
    // Handing the old sink back lets a caller restore it with a second call.
    TMessageSink* previous = CurrentSink;
    CurrentSink = sink;
    return previous;
}

QString ApplicationTitle()
{
    const QString path = QCoreApplication::applicationFilePath();
    // Only the last suffix is dropped: "a.b.exe" gives "a.b".
    if (!path.isEmpty())
        return QFileInfo(path).completeBaseName();
    return QCoreApplication::applicationName();
}

void ShowMessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon)
{
    QString shown = text;
    // Pairs go first; otherwise "\r\n" would end up as two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const TMessageBoxInfo info{shown, caption, icon};
    if (CurrentSink)
        CurrentSink->Show(info);
    else
        ShowDialog(info);
}

void ShowErrorBox(const QString& message)
{
    const QString text = message.endsWith(QLatin1Char('.')) ? message : message + '.';
    ShowMessageBox(text, ApplicationTitle(), QMessageBox::Critical);
}
