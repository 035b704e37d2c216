// The rich-text document writer.
#include "rtf/RtfDocumentWriter.h"

#include <algorithm>

#include <QTextTable>
#include <QUrl>

namespace {

constexpr int kMaxColumns = 64;
// Each new table makes Qt scan the whole document once more; a document of thousands of
// tables would take minutes to load.
constexpr int kMaxTables = 100;
// The most rows a table grows by at once.
constexpr int kRowStep = 4096;
// Qt lays out a table as a whole, with the window waiting: past this many cells in tables,
// rows are written as lines of cells too.
constexpr int kMaxTableCells = 10'000;
// Paragraphs and cells beyond what anyone scrolls through in the box: the rest of such a
// document is left out, and the end says so.
constexpr int kMaxBlocks = 250'000;

// Rich text measures in twips; the document lays out in pixels of a 96 dpi screen.
qreal Px(int twips)
{
    // 1440 twips and 96 pixels both make an inch, so 15 twips are one pixel: an indent of 720
    // becomes 48.
    return twips / 15.0;
}

Qt::Alignment QtAlign(TRtfAlign align)
{
    switch (align) {
    case TRtfAlign::raCenter:
        return Qt::AlignHCenter;
    case TRtfAlign::raRight:
        return Qt::AlignRight;
    case TRtfAlign::raJustify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

TRtfDocumentWriter::TRtfDocumentWriter(QTextDocument& doc, const TRtfRowDef& row)
    : Doc(doc), Row(row), Cursor(&doc)
{
    // A new cursor stands at the start of the document; without this move, text would go in front
    // of existing content.
    Cursor.movePosition(QTextCursor::End);
}

QTextBlockFormat TRtfDocumentWriter::BlockFormat(const TRtfParaProps& para)
{
    QTextBlockFormat format;
    format.setAlignment(QtAlign(para.Align));
    // Negative margins and spacing become 0. The first-line indent keeps its sign, since a hanging
    // indent is a negative one.
    format.setLeftMargin(Px(std::max(0, para.LeftIndent)));
    format.setRightMargin(Px(std::max(0, para.RightIndent)));
    format.setTextIndent(Px(para.FirstIndent));
    format.setTopMargin(Px(std::max(0, para.SpaceBefore)));
    format.setBottomMargin(Px(std::max(0, para.SpaceAfter)));
    if (para.LineSpacing != 0) {
        // As a multiple, 240 is one line, so 360 gives 150 percent, and the clamp keeps the result
        // within 25 to 1000 percent. As a length, a positive value is the least height and a
        // negative one the exact height: -300 gives lines of exactly 20 pixels.
        if (para.LineMultiple)
            format.setLineHeight(std::clamp(para.LineSpacing, 60, 2400) * 100.0 / 240,
                                 QTextBlockFormat::ProportionalHeight);
        else if (para.LineSpacing > 0)
            format.setLineHeight(Px(para.LineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(Px(-para.LineSpacing), QTextBlockFormat::FixedHeight);
    }
    // Tab stops count from the page margin, Qt's from where the first line begins. A
    // hanging indent has an implicit stop where the other lines begin, so that the tab
    // after a list marker lines the first line up with them.
    const int lineStart = std::max(0, para.LeftIndent) + para.FirstIndent;
    // With LeftIndent 720 and FirstIndent -360 the first line begins at 360. The implicit stop is
    // then at 24 pixels, and a stop given at 1440 twips lies 1080 further on, at 72 pixels.
    QList<QTextOption::Tab> tabs;
    if (para.FirstIndent < 0)
        tabs.append(QTextOption::Tab(Px(-para.FirstIndent), QTextOption::LeftTab));
    for (const QTextOption::Tab& tab : para.Tabs) {
        const qreal position = Px(static_cast<int>(tab.position) - lineStart);
        // A stop at or before the start of the first line can't be reached from there and is left
        // out.
        if (position > 0)
            tabs.append(QTextOption::Tab(position, tab.type, tab.delimiter));
    }
    if (!tabs.isEmpty()) {
        // The implicit stop was put in first, but a given stop may lie before it.
        std::sort(tabs.begin(), tabs.end(),
                  [](const auto& a, const auto& b) { return a.position < b.position; });
        format.setTabPositions(tabs);
    }
    return format;
}

void TRtfDocumentWriter::Enter(bool inTable)
{
    if (!inTable) {
        if (Table) {
            TrimRows();
            TableAbove = Table;
            Table = nullptr;
            Cursor.movePosition(QTextCursor::End);
        } else if (RowEnded) {
            Cursor.insertBlock(); // after rows written as lines
        }
        RowEnded = CellEnded = false;
        return;
    }
    if (!Table && TablesUsedUp()) {
        EnterWithoutTable();
        return;
    }
    if (!Table) {
        ++TableCount;
        QTextTableFormat format;
        format.setBorder(Row.Borders ? 1 : 0);
        format.setBorderBrush(Qt::black);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(Row.Gap >= 0 ? std::clamp(Px(Row.Gap), 1.0, 10.0) : 2.0);
        format.setAlignment(QtAlign(Row.Align));
        const int columns = std::max<int>(1, static_cast<int>(Row.Cells.size()));
        Table = Cursor.insertTable(1, columns, format);
        RowIndex = Column = 0;
        CellEnded = RowEnded = false;
        SetColumnWidths();
        Cursor = Table->cellAt(0, 0).firstCursorPosition();
        return;
    }
    if (RowEnded && TablesUsedUp()) {
        // The rest of a long table: its rows go on as lines right below it.
        TrimRows();
        TableAbove = Table;
        Table = nullptr;
        Cursor.movePosition(QTextCursor::End);
        RowEnded = CellEnded = false;
        return;
    }
    if (RowEnded) {
        // Qt rebuilds a table's whole grid after rows are added: one row at a time would
        // make a long table take quadratic time. The rows come in doubling steps instead,
        // and the table gives back those it did not need when it ends.
        ++RowIndex;
        if (RowIndex >= Table->rows())
            Table->appendRows(std::min(Table->rows(), kRowStep));
        Column = 0;
    } else if (CellEnded) {
        if (Column >= Table->columns()) {
            // More cells than the row defines: keep their text, in new columns up to the
            // most a row can have, and beyond that as paragraphs of the last cell.
            if (Table->columns() < kMaxColumns) {
                Table->appendColumns(1);
            } else {
                Column = Table->columns() - 1;
                CellEnded = false;
                Cursor = Table->cellAt(RowIndex, Column).lastCursorPosition();
                Cursor.insertBlock();
                return;
            }
        }
    } else {
        return;
    }
    RowEnded = CellEnded = false;
    Cursor = Table->cellAt(RowIndex, Column).firstCursorPosition();
}

bool TRtfDocumentWriter::TablesUsedUp() const
{
    return TableCount >= kMaxTables || TableCells >= kMaxTableCells;
}

bool TRtfDocumentWriter::Full() const
{
    return Blocks >= kMaxBlocks;
}

void TRtfDocumentWriter::LeftOut()
{
    Enter(false);
    Cursor.movePosition(QTextCursor::End);
    Cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat italic;
    italic.setFontItalic(true);
    Cursor.insertText(QStringLiteral("Die Anleitung ist zu lang: hier steht nur ihr Anfang."),
                      italic);
}

void TRtfDocumentWriter::TrimRows()
{
    if (Table->rows() > RowIndex + 1)
        Table->removeRows(RowIndex + 1, Table->rows() - RowIndex - 1);
}

void TRtfDocumentWriter::EnterWithoutTable()
{
    // A new row starts a new paragraph, and a new cell in the same row follows a tab. Nothing is
    // inserted before the first cell.
    if (RowEnded)
        Cursor.insertBlock();
    else if (CellEnded)
        Cursor.insertText(QStringLiteral("\t"));
    RowEnded = CellEnded = false;
}

void TRtfDocumentWriter::SetColumnWidths()
{
    QVector<QTextLength> widths;
    int left = Row.Left;
    for (const TRtfCellDef& cell : Row.Cells) {
        // Cells give right edges, so a width is the distance from the edge before. With Left 0 and
        // edges at 1440 and 4320, the columns are 96 and 192 pixels wide. The minimum of 8 also
        // covers edges that don't increase.
        widths.append(QTextLength(QTextLength::FixedLength, std::max(8.0, Px(cell.Right - left))));
        left = cell.Right;
    }
    // Columns without a definition get a variable width, and definitions beyond the table's
    // columns are cut off, so that there is one constraint per column.
    while (widths.size() < Table->columns())
        widths.append(QTextLength());
    widths.resize(Table->columns());
    QTextTableFormat format = Table->format();
    format.setColumnWidthConstraints(widths);
    Table->setFormat(format);
}

void TRtfDocumentWriter::Text(const QString& text, const QTextCharFormat& format, bool inTable)
{
    Enter(inTable);
    Cursor.insertText(text, format);
}

void TRtfDocumentWriter::Image(const QImage& image, QSizeF size, const QTextCharFormat& format,
                               bool inTable)
{
    Enter(inTable);
    // The counter gives each picture its own resource name; with a shared name, a later picture
    // would replace an earlier one.
    const QString name = QStringLiteral("rtf-picture:%1").arg(++ImageCount);
    Doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat picture;
    // Merged first, so that the name and size set below can't be overwritten by the text's format.
    picture.merge(format);
    picture.setName(name);
    picture.setWidth(size.width());
    picture.setHeight(size.height());
    Cursor.insertImage(picture);
}

void TRtfDocumentWriter::SpaceAfterTable(const TRtfParaProps& para)
{
    if (!TableAbove)
        return;
    QTextTableFormat format = TableAbove->format();
    format.setBottomMargin(Px(std::max(0, para.SpaceBefore)));
    TableAbove->setFormat(format);
    // The margin is set once, from the first paragraph after the table; later paragraphs must not
    // change it.
    TableAbove = nullptr;
}

void TRtfDocumentWriter::ParagraphEnd(const TRtfParaProps& para, const QTextCharFormat& mark)
{
    Enter(para.InTable);
    SpaceAfterTable(para);
    // Most paragraphs keep the formats their block was made with; setting them again costs
    // a search of the document's format collection each.
    const QTextBlockFormat format = BlockFormat(para);
    if (Cursor.blockFormat() != format)
        Cursor.setBlockFormat(format);
    if (Cursor.blockCharFormat() != mark)
        Cursor.setBlockCharFormat(mark);
    Cursor.insertBlock(format, mark);
    ++Blocks;
}

void TRtfDocumentWriter::CellEnd(const TRtfParaProps& para)
{
    Enter(true);
    Cursor.setBlockFormat(BlockFormat(para));
    ++Column;
    CellEnded = true;
    ++Blocks;
    if (Table)
        ++TableCells;
}

void TRtfDocumentWriter::RowEnd(const QList<QColor>& cellShading)
{
    if (!Table) {
        if (TablesUsedUp() && CellEnded) {
            RowEnded = true;
            CellEnded = false;
        }
        return;
    }
    const int defined = std::min<int>(kMaxColumns, static_cast<int>(Row.Cells.size()));
    if (defined > Table->columns())
        Table->appendColumns(defined - Table->columns());
    if (RowIndex == 0)
        SetColumnWidths();
    for (int c = 0; c < cellShading.size() && c < Table->columns(); ++c) {
        if (!cellShading[c].isValid())
            continue;
        QTextTableCell cell = Table->cellAt(RowIndex, c);
        QTextCharFormat format = cell.format();
        format.setBackground(cellShading[c]);
        cell.setFormat(format);
    }
    RowEnded = true;
    CellEnded = false;
}

void TRtfDocumentWriter::Finish(const TRtfParaProps& para)
{
    if (Table && (RowEnded || !para.InTable))
        Enter(false);
    else if (Table)
        TrimRows();
    SpaceAfterTable(para);
    Cursor.setBlockFormat(BlockFormat(para));
}
