// Reading a rich-text (RTF) or plain-text document into a QTextDocument for a read-only
// viewer. Rich text is read by our own tolerant reader: malformed input never crashes or
// hangs, it shows what could be read. Links are shown, never followed.
//
// For a viewer such as the info box's:
//     QTextEdit* edit = ...; edit->setReadOnly(true);
//     LoadDocumentFile(FindFileNoCase(ExeDir(), "Info.rtf"), *edit->document());
//     edit->moveCursor(QTextCursor::Start); // loading leaves the edit's cursor at the end
// A read-only QTextEdit does not follow links (only a QTextBrowser, or link interaction
// flags, would). To read the file at start but build the document only when the viewer is
// first shown, keep the bytes of ReadDocumentFile and call LoadDocument later.
#pragma once

#include <string>

#include <QByteArray>
#include <QTextDocument>

// True when bytes begin as rich text does ("{\rtf").
bool IsRichText(const QByteArray& bytes);

// Replaces doc's content with the rich text in bytes and returns true; returns false and
// leaves doc untouched when bytes are not rich text.
bool LoadRichText(const QByteArray& bytes, QTextDocument& doc);

// Replaces doc's content with bytes as plain text: UTF-8 when they are valid UTF-8,
// otherwise Windows-1252.
void LoadPlainText(const QByteArray& bytes, QTextDocument& doc);

// Rich text when bytes are rich text, otherwise plain text.
void LoadDocument(const QByteArray& bytes, QTextDocument& doc);

// Reads the whole file at path (UTF-8). Returns false when there is no file there, which
// is not an error; throws EInOutError with a German message when a file is there but
// cannot be read. Reading the bytes once and building the document later lets a window
// read its file at start and lay it out only when first shown.
bool ReadDocumentFile(const std::string& path, QByteArray& bytes);

// ReadDocumentFile, then LoadDocument; false (doc untouched) when there is no file.
bool LoadDocumentFile(const std::string& path, QTextDocument& doc);
