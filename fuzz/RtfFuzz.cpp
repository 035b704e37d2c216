// Fuzz target: the rich-text reader behind the info box. The input is the file's bytes; a
// text that does not start as rich text is also read with a rich-text start in front, so
// every input reaches the parser. The documents fail loudly if Qt ever asks them for a
// resource: the viewer loads nothing from outside the file. One input in four is also laid
// out at the viewer's width and its first screen painted, as the viewer would; Qt's layout
// costs many times what reading does.
#include "fuzz/FuzzCheck.h"
#include "rtf/RtfReader.h"

#include <cstdlib>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace {

class TSealedDocument final : public QTextDocument {
protected:
    QVariant loadResource(int, const QUrl& name) override
    {
        std::fprintf(stderr, "resource asked for: %s\n", qPrintable(name.toString()));
        FuzzFailure("the document asked for a resource from outside the file", __FILE__, __LINE__);
    }
};

void CheckDocument(TSealedDocument& doc, bool layOut)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                FUZZ_CHECK(name.startsWith(QLatin1String("rtf-picture:")));
                FUZZ_CHECK(!doc.resource(QTextDocument::ImageResource, QUrl(name)).isNull());
            }
        }
    }
    doc.toPlainText();
    if (!layOut)
        return;
    doc.setTextWidth(365);
    doc.documentLayout()->documentSize();
    static QImage screen(365, 209, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    doc.drawContents(&painter, QRectF(0, 0, 365, 209));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv); // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    {
        TSealedDocument doc;
        LoadDocument(bytes, doc);
        CheckDocument(doc, Size % 4 == 0);
    }
    if (!IsRichText(bytes)) {
        TSealedDocument doc;
        FUZZ_CHECK(LoadRichText("{\\rtf1 " + bytes, doc));
        CheckDocument(doc, Size % 4 == 0);
    }
    // The viewer lives in an event loop, whose timers let Qt trim its font caches.
    QCoreApplication::processEvents();
    return 0;
}
