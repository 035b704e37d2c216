// TInfoViewer, the info box's read-only viewer of the manual: a text edit whose text a screen
// reader gets as plain lines, without the marks Qt puts where a table or a picture stands.
#pragma once

#include <QTextEdit>

class TInfoViewer : public QTextEdit {
    Q_OBJECT

public:
    explicit TInfoViewer(QWidget* parent = nullptr);
};

// The document's text from position start to end as assistive tools read it: paragraph,
// line, table and frame boundaries line feeds, a picture a blank; one character a position,
// so that offsets stay the document's.
QString ReadableText(const QTextDocument& document, int start, int end);
