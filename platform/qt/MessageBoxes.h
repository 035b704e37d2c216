// The one way every message box of the program is shown, through a sink that tests replace.
#pragma once

#include <QMessageBox>
#include <QString>

// One box as the user gets it: the text as shown (line breaks as '\n'), caption and icon.
// Every box has exactly one button, OK.
struct TMessageBoxInfo {
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Where boxes go. Without a sink installed they become modal QMessageBoxes.
class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    virtual void Show(const TMessageBoxInfo& box) = 0;
};

// Sends every following box to sink (not owned; nullptr: real dialogs again). Returns the
// sink that was installed before.
TMessageSink* SetMessageSink(TMessageSink* sink);

// The caption of the standard error box. The program sets no title of its own, so this is
// the executable's base name ("raviz").
QString ApplicationTitle();

// A box with text, caption, icon and an OK button; returns when it is closed. A carriage
// return in text ("\r" alone or "\r\n") is a line break. The text is always plain text, so a
// '<' from a data file is shown as it is and never taken for markup.
void ShowMessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon);

// The standard error box for a failure: its message followed by a full stop (added here,
// unless the message already ends with one), ApplicationTitle() as the caption, the error
// icon and an OK button.
void ShowErrorBox(const QString& message);
