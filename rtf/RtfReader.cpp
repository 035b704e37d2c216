// Loading documents for the read-only viewer: rich text through our reader, anything else
// as plain text, and the file beside the program with its German error messages.
#include "rtf/RtfReader.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>
#include <QTextCursor>

#include "platform/Errors.h"
#include "rtf/RtfCodePages.h"
#include "rtf/RtfParser.h"

namespace {

std::string ReadErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case EISDIR:
        return "Das ist ein Ordner, keine Datei";
    case ENOENT:
    case ENOTDIR:
        return "Datei nicht gefunden";
    case ENODEV:
        return "Das ist keine gewöhnliche Datei";
    default:
        return "E/A-Fehler " + std::to_string(error);
    }
}

[[noreturn]] void ThrowReadError(const std::string& path, int error)
{
    const std::string::size_type slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    throw EInOutError("Die Datei \xE2\x80\x9E" + name +
                      "\xE2\x80\x9C kann nicht gelesen werden: " + ReadErrorText(error));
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
    doc.clear();
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(720 / 15.0); // rich text's default tab stops: every half inch
    doc.setDefaultTextOption(option);
    // One edit block: a document shown in a viewer is laid out once at its end, not again
    // after every piece of text (which made opening the manual take a tenth of a second).
    QTextCursor batch(&doc);
    batch.beginEditBlock();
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
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return false;
        ThrowReadError(path, errno);
    }
    if (S_ISDIR(info.st_mode))
        ThrowReadError(path, EISDIR);
    // A pipe or a device would block the start or never end (/dev/zero): files only.
    if (!S_ISREG(info.st_mode))
        ThrowReadError(path, ENODEV);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowReadError(path, errno);
    QByteArray data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            ThrowReadError(path, error);
        }
        data.append(buffer, n);
    }
    ::close(fd);
    bytes = std::move(data);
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
