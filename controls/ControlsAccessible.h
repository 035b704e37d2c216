// What assistive tools (screen readers through AT-SPI) see of the program's own controls: the
// keypad key as a push button that can be pressed, a panel that shows a text as that text,
// the effect label as its caption.
#pragma once

#include <QString>

class QWidget;

// Makes the controls' accessible interfaces known to Qt; the controls call it when the first
// of them is made, so it runs once and before any tool asks.
void InstallControlsAccessibility();

// The text a person reads on a panel: its caption without the trailing blanks.
QString SpokenText(const QString& caption);

// Tells assistive tools that a control's text changed from before to after.
void NotifyTextChanged(QWidget* control, const QString& before, const QString& after);
