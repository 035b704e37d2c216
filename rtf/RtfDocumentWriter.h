// Writes what the rich-text reader finds into a QTextDocument: text runs, paragraphs,
// text tables and pictures, always at the end of the document.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "rtf/RtfFormat.h"

class QTextTable;

class TRtfDocumentWriter {
public:
    // row: the reader's current row definition, read when a table or row starts.
    TRtfDocumentWriter(QTextDocument& doc, const TRtfRowDef& row);

    void Text(const QString& text, const QTextCharFormat& format, bool inTable);
    void Image(const QImage& image, QSizeF size, const QTextCharFormat& format, bool inTable);
    // \par: ends the current paragraph with para's format; mark: the format of the
    // paragraph mark, which gives an empty paragraph its height.
    void ParagraphEnd(const TRtfParaProps& para, const QTextCharFormat& mark);
    void CellEnd(const TRtfParaProps& para);
    void RowEnd(const QList<QColor>& cellShading);
    // The last paragraph, which rich text ends without a paragraph mark.
    void Finish(const TRtfParaProps& para);

    // True once the document holds as much as it may; the reader stops then and calls
    // LeftOut, which ends the document with a German line that says so.
    bool Full() const;
    void LeftOut();

    static QTextBlockFormat BlockFormat(const TRtfParaProps& para);

private:
    QTextDocument& Doc;
    const TRtfRowDef& Row;
    QTextCursor Cursor;
    QTextTable* Table = nullptr;
    int RowIndex = 0;
    int Column = 0;
    bool CellEnded = false; // the next content goes into the next cell
    bool RowEnded = false;  // the next content in a table starts a new row
    int ImageCount = 0;
    int TableCount = 0;
    int TableCells = 0;
    int Blocks = 0;                   // paragraphs and cells
    QTextTable* TableAbove = nullptr; // the table that the current paragraph follows

    // Qt leaves out the space above the first paragraph after a table; the table's own
    // bottom margin puts it back.
    void SpaceAfterTable(const TRtfParaProps& para);

    // Moves the cursor into or out of the table as the next content requires.
    void Enter(bool inTable);
    // Past the most tables a document may have, rows are written as lines of cells.
    void EnterWithoutTable();
    // Past the most tables or table cells a document may have.
    bool TablesUsedUp() const;
    // Removes the rows added ahead below the current one.
    void TrimRows();
    void SetColumnWidths();
};
