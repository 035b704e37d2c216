// Copying the calculator's value to the clipboard as text and pasting a number from it.
#include "app/Main.h"

#include "engine/NumberText.h"
#include "engine/PasteText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void TFormMain::MPCopyClick()
{
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(GeneralFormat(VarnCalc.Value(), 15)));
    UpdateDisplay();
}

void TFormMain::MPInsertClick()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime && mime->hasText()) {
        if (const std::optional<long double> value = PastedNumber(mime->text().toStdString()))
            VarnCalc.SetValue(*value);
    }
    UpdateDisplay();
}
