// TInfoViewer, the info box's read-only viewer of the manual: a text edit whose text a screen
// reader gets as plain lines, without the marks Qt puts where a table or a picture stands, and
// with each raised figure said as a power ("10 hoch 23"). TSpokenText is that text.
#pragma once

#include <QPointer>
#include <QTextEdit>

#include <memory>
#include <vector>

class TSpokenText;

class TInfoViewer : public QTextEdit {
    Q_OBJECT

public:
    explicit TInfoViewer(QWidget* parent = nullptr);
    ~TInfoViewer() override;

    // The document's spoken text, made anew after each change of the document.
    const TSpokenText& Spoken() const;

private:
    mutable std::unique_ptr<TSpokenText> spoken;
    mutable QPointer<QTextDocument> spokenDocument;
};

// The document's text from position start to end as assistive tools read it: paragraph,
// line, table and frame boundaries line feeds, a picture a blank; one character a position,
// so that offsets stay the document's.
QString ReadableText(const QTextDocument& document, int start, int end);

// The document's text as said: ReadableText with the words " hoch " before each superscript
// run, and a blank after one that a letter or digit follows. The document's positions and
// the text's offsets map onto each other; an offset inside added words maps to the position
// of the run they announce, and a position to the offset of its own character.
class TSpokenText {
public:
    explicit TSpokenText(const QTextDocument& document);

    const QString& Text() const { return text; }
    int Offset(int position) const;
    int Position(int offset) const;

private:
    struct TWords {
        int Position; // in the document, before which the words are said
        int Start;    // in the spoken text
        int Length;
    };
    std::vector<TWords> added;
    QString text;
};
