// TFormCtrl, the hint controller: one application-wide hook that sees every tooltip before
// it is shown, breaks its text into lines at "@", gives it the hint colour and can suppress it;
// assistive tools read each hint, broken the same way, as its control's description.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include "platform/qt/Colors.h"

class QWidget;

// What the hook may change about the hint about to be shown, besides its text and whether it
// shows at all.
struct THintInfo {
    QWidget* HintControl = nullptr; // the control under the pointer
    QPoint HintPos;                 // where the hint appears, in screen coordinates
    TColor HintColor = clInfoBk;    // the hint window's background
};

class TFormCtrl : public QObject {
    Q_OBJECT

public:
    // Takes over all hints of the application from any controller created before.
    explicit TFormCtrl(QObject* owner = nullptr);
    // Removes the hook, so that it is never called after the controller is gone.
    ~TFormCtrl() override;

    // A change takes effect with the next hint.
    bool HintWrap() const { return hintWrap; }
    void SetHintWrap(bool value) { hintWrap = value; }
    TColor HintColor() const { return hintColor; }
    void SetHintColor(TColor value) { hintColor = value; }
    bool ShowHints() const { return showHints; }
    void SetShowHints(bool value) { showHints = value; }
    QChar WrapChar() const { return wrapChar; }

    // Called before each hint with its text, may-show flag (true on entry) and settings.
    // Every wrap character becomes a carriage return when HintWrap holds.
    void ShowHintHandler(QString& HintText, bool& CanShow, THintInfo& HintInfo);

    // The hint as its tooltip reads, as plain text with line feeds: what assistive tools get
    // as the control's description.
    QString HintDescription(const QString& hint) const;
    // Gives root and every control on it its hint as description; a hint set later is
    // described as it is set.
    void DescribeHints(QWidget* root) const;

    // The controller that handles hints now, if any.
    static TFormCtrl* Current() { return current; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The hint's text with every wrap character a carriage return, when HintWrap holds.
    QString WrappedHint(QString hint) const;
    void DescribeHint(QWidget* control) const;

    bool hintWrap = true;
    TColor hintColor = 0x0080FFFF;
    QChar wrapChar = u'@';
    bool showHints = true;

    static TFormCtrl* current;
};

// The text as the tooltip shows it: carriage returns (alone or before a line feed) become
// line breaks, and text that Qt would take for markup is shown literally.
QString HintDisplayText(const QString& hintText);
// The same lines as plain text: every carriage return, alone or before a line feed, one line
// feed.
QString HintLines(const QString& hintText);
