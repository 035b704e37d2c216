// Copying the calculator's value to the clipboard as text and pasting a number from it.
#include "app/Main.h"

#include "engine/NumberText.h"
#include "platform/FloatText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

void ReplaceFirst(std::string& text, char from, char to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text[at] = to;
}

} // namespace

void TFormMain::MPCopyClick()
{
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(GeneralFormat(VarnCalc.Value(), 15)));
    UpdateDisplay();
}

void TFormMain::MPInsertClick()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText()) {
        // Either separator is taken, but only one of them once. Every step is linear, so a
        // clipboard of megabytes is quickly ignored like any other non-number.
        std::string text = data->text().toStdString();
        ReplaceFirst(text, '.', DecimalChar);
        ReplaceFirst(text, ',', DecimalChar);
        long double value;
        if (TryStrToFloat(text, value))
            VarnCalc.SetValue(value);
    }
    UpdateDisplay();
}
