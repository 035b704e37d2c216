// Loading documents for the read-only viewer: rich text through our reader, anything else
// as plain text, and the file beside the program with its German error messages.
#include "rtf/RtfReader.h"

#include <QStringDecoder>
#include <QTextCursor>

#include "platform/Errors.h"
#include "platform/FileRead.h"
#include "rtf/RtfCodePages.h"
#include "rtf/RtfParser.h"

namespace {

[[noreturn]] void ThrowReadError(const std::string& path, const TFileContents& file)
{
#ifdef _WIN32
    const std::string::size_type slash = path.find_last_of("/\\:");
#else
    const std::string::size_type slash = path.find_last_of('/');
#endif
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    throw EInOutError("Die Datei \xE2\x80\x9E" + name + "\xE2\x80\x9C kann nicht gelesen werden: " +
                      FileProblemMessage(file.Problem, file.SystemError));
}

} // namespace

bool IsRichText(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf");
}

bool LoadRichText(const QByteArray& bytes, QTextDocument& doc)
{
    if (!IsRichText(bytes))
        return false;
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(720 / 15.0); // rich text's default tab stops: every half inch
    doc.setDefaultTextOption(option);
    // One edit block: a document shown in a viewer is laid out once at its end, not again
    // after every piece of text (which made opening the manual take a tenth of a second).
    QTextCursor batch(&doc);
    batch.beginEditBlock();
    doc.clear();
    TRtfParser(bytes, doc).Run();
    batch.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    return true;
}

void LoadPlainText(const QByteArray& bytes, QTextDocument& doc)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = DecodeCodePage(bytes, 1252);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    doc.setPlainText(text);
}

void LoadDocument(const QByteArray& bytes, QTextDocument& doc)
{
    if (!LoadRichText(bytes, doc))
        LoadPlainText(bytes, doc);
}

bool ReadDocumentFile(const std::string& path, QByteArray& bytes)
{
    const TFileContents file = ReadWholeFile(path);
    // No manual is no error: the viewer just stays empty.
    if (file.Problem == TFileProblem::fpNotFound)
        return false;
    if (!file.Ok())
        ThrowReadError(path, file);
    bytes = QByteArray::fromStdString(file.Bytes);
    return true;
}

bool LoadDocumentFile(const std::string& path, QTextDocument& doc)
{
    QByteArray bytes;
    if (!ReadDocumentFile(path, bytes))
        return false;
    LoadDocument(bytes, doc);
    return true;
}
