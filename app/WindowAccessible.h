// What assistive tools see of the main window: a frame named by its title, and the focus
// sink Edit1 as the display's voice, which tells what the display shows.
#pragma once

#include <QLineEdit>
#include <QString>

#include <string>

// Makes the window's and the focus sink's accessible interfaces known to Qt; runs once,
// however often called.
void InstallWindowAccessibility();

// The display as a person would say it: the number alone ("15"), with its exponent as
// "6,022 mal zehn hoch 23", an error as the two texts it shows.
QString SpokenDisplay(const std::string& mantissa, const std::string& exponent, bool exponentEntry,
                      bool error);

// The focus sink: a line edit that takes the focus and takes no text (typed letters never
// pile up in it). To assistive tools it is a field named "Anzeige" whose text is the
// display as spoken, and every new display is announced as a change of that text.
class TFocusSink : public QLineEdit {
    Q_OBJECT

public:
    TFocusSink(const QString& text, QWidget* parent);

    // The display as spoken; the control's own text until the first Present.
    QString Spoken() const { return presented ? spoken : text(); }
    void Present(const QString& Spoken);

protected:
    // Composed text that the window did not route is dropped, as typed text is.
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QString spoken;
    bool presented = false;
};
