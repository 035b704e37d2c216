// Copying the calculator's value to the clipboard as text and pasting a number from it.
#include "app/Main.h"

#include "engine/NumberText.h"
#include "engine/PasteText.h"
#include "platform/qt/ClipboardReader.h"

#include <QClipboard>
#include <QGuiApplication>

void TFormMain::MPCopyClick()
{
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(GeneralFormat(VarnCalc.Value(), 15)));
    UpdateDisplay();
}

void TFormMain::MPInsertClick()
{
    if (!clipboardReader)
        clipboardReader = new TClipboardReader(this);
    // The text is fetched once; a press while the clipboard's owner has not answered yet
    // starts no second wait. The window takes keys and repaints meanwhile.
    clipboardReader->Fetch([this](std::optional<QString> text) {
        if (text) {
            if (const std::optional<long double> value = PastedNumber(text->toStdString()))
                VarnCalc.SetValue(*value);
        }
        UpdateDisplay();
    });
}
