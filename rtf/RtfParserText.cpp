// The rich-text reader's output side: text runs in their code page and format, Unicode
// characters, the font and colour tables, field results and pictures.
#include "rtf/RtfParser.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include "rtf/RtfCodePages.h"

namespace {

// Collects characters into one pending run and hands it to Writer when the format changes, a
// paragraph ends, a picture is placed or the input ends. Bytes wait undecoded in RunBytes and are
// decoded into RunText before any Unicode character is added, which keeps both kinds in their
// order of arrival. Characters in symbol fonts are turned into Unicode, so CharFormat leaves the
// symbol font out of the format. Picture data and field instructions are gathered first and used
// only when the field's result begins or their group closes.
constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsSymbolPage(int codePage)
{
    return codePage == kCpSymbol || codePage == kCpWingdings;
}

} // namespace

void TRtfParser::PrepareRun()
{
    const TState& s = Top();
    // Callers return on hidden text before coming here, so a field whose result is all hidden
    // still counts as empty.
    if (s.Field >= 0)
        Fields[static_cast<size_t>(s.Field)].HasResult = true;
    // The old run must be written before RunProps changes, since FlushRun formats it with RunProps
    // and RunInTable.
    if (s.Char != RunProps || s.Para.InTable != RunInTable) {
        FlushRun();
        RunProps = s.Char;
        RunInTable = s.Para.InTable;
    }
}

void TRtfParser::DecodeRunBytes()
{
    if (RunBytes.isEmpty())
        return;
    RunText += DecodeCodePage(RunBytes, RunCodePage);
    RunBytes.clear();
}

void TRtfParser::FlushRun()
{
    DecodeRunBytes();
    if (RunText.isEmpty())
        return;
    Writer.Text(RunText, CharFormat(RunProps), RunInTable);
    RunText.clear();
}

void TRtfParser::AddByte(unsigned char byte)
{
    if (Top().Char.Hidden)
        return;
    PrepareRun();
    const int codePage = FontCodePage(Top().Char.Font);
    // A byte cannot complete a surrogate pair, so the waiting half is replaced by U+FFFD ahead of
    // it.
    if (HighSurrogate) {
        DecodeRunBytes();
        RunText += QChar(kReplacement);
        HighSurrogate = 0;
    }
    if (codePage != RunCodePage) {
        DecodeRunBytes();
        RunCodePage = codePage;
    }
    // Kept undecoded so that the lead and trail byte of a double-byte character, which may come in
    // separate tokens, are decoded together.
    RunBytes.append(static_cast<char>(byte));
}

void TRtfParser::AddChar(char16_t ch)
{
    if (Top().Char.Hidden || Top().Dest != TDest::dText)
        return;
    PrepareRun();
    DecodeRunBytes();
    // The first half of a pair is held back in HighSurrogate, and both halves are added together,
    // so a format change between them cannot split the pair over two runs.
    if (IsHighSurrogate(ch)) {
        if (HighSurrogate)
            RunText += QChar(kReplacement);
        HighSurrogate = ch;
        return;
    }
    if (IsLowSurrogate(ch)) {
        if (HighSurrogate) {
            RunText += QChar(HighSurrogate);
            RunText += QChar(ch);
        } else {
            RunText += QChar(kReplacement);
        }
        HighSurrogate = 0;
        return;
    }
    if (HighSurrogate) {
        RunText += QChar(kReplacement);
        HighSurrogate = 0;
    }
    RunText += QChar(ch);
}

void TRtfParser::AddUnicode(std::int32_t value)
{
    // The characters after \uN stand in for it in readers without Unicode: skip them.
    SkipCount = Top().Uc;
    // For example -3913 becomes 61623, which is 0xF0B7; what is still negative is out of range.
    if (value < 0)
        value += 0x10000; // written as a signed 16-bit number
    if (value < 0 || value > 0xFFFF) {
        AddChar(kReplacement);
        return;
    }
    const int codePage = FontCodePage(Top().Char.Font);
    // Symbol fonts number their glyphs 0 to 0xFF or shifted up by 0xF000, so 0xF0B7 and 0xB7 both
    // give glyph 0xB7.
    if (IsSymbolPage(codePage) && (value < 0x100 || (value >= 0xF000 && value <= 0xF0FF))) {
        const auto glyph = static_cast<unsigned char>(value & 0xFF);
        const char16_t ch = SymbolGlyphChar(codePage, glyph);
        if (ch)
            AddChar(ch);
        else if (glyph >= 0x20)
            AddChar(DecodeCodePage(QByteArrayView(reinterpret_cast<const char*>(&glyph), 1), 1252)
                        .at(0)
                        .unicode());
        return;
    }
    // SkipCount is already set, so a dropped control character takes its fallback with it.
    if (value < 0x20 && value != '\t')
        return;
    AddChar(static_cast<char16_t>(value));
}

void TRtfParser::EndParagraph()
{
    FlushRun();
    Writer.ParagraphEnd(Top().Para, CharFormat(Top().Char));
}

const TRtfParser::TFontDef* TRtfParser::FindFont(int font) const
{
    const auto it = Fonts.find(font < 0 ? DefaultFont : font);
    return it == Fonts.end() ? nullptr : &it->second;
}

// A code page given with the font wins over its charset, and the name matters only where the
// charset gives the symbol page.
int TRtfParser::ResolveCodePage(const TFontDef& font) const
{
    if (font.CodePage > 0)
        return font.CodePage;
    const int codePage = CharsetCodePage(font.Charset, DocCodePage);
    if (codePage != kCpSymbol)
        return codePage;
    // Only for the symbol fonts we know what their glyphs are; the letters of others are
    // the best a viewer without them can show.
    const QByteArray name = font.NameBytes.toLower();
    if (name.contains("wingdings"))
        return kCpWingdings;
    if (name.contains("symbol"))
        return kCpSymbol;
    return DocCodePage;
}

int TRtfParser::FontCodePage(int font) const
{
    const TFontDef* def = FindFont(font);
    if (!def)
        return DocCodePage;
    // Resolved is 0 until the font table closes; before that the page is worked out afresh from
    // what has been read of the entry.
    return def->Resolved ? def->Resolved : ResolveCodePage(*def);
}

void TRtfParser::FinishFontTable()
{
    for (auto& [number, font] : Fonts) {
        font.Resolved = ResolveCodePage(font);
        // Names of symbol fonts are ordinary letters, which a symbol page would turn into glyphs.
        const int namePage = IsSymbolPage(font.Resolved) ? 1252 : font.Resolved;
        font.Name = DecodeCodePage(font.NameBytes.trimmed(), namePage);
    }
    CurrentFont = nullptr;
}

QColor TRtfParser::Color(int index) const
{
    if (index < 0 || index >= static_cast<int>(Colors.size()))
        return {};
    const TColorDef& c = Colors[static_cast<size_t>(index)];
    if (c.Red < 0 && c.Green < 0 && c.Blue < 0)
        return {}; // the "auto" entry
    return QColor(std::max(0, c.Red), std::max(0, c.Green), std::max(0, c.Blue));
}

QTextCharFormat TRtfParser::CharFormat(const TRtfCharProps& props) const
{
    QTextCharFormat format;
    const TFontDef* font = FindFont(props.Font);
    // If the default font is a symbol font too, no family is set.
    if (font && IsSymbolPage(FontCodePage(props.Font)))
        font = IsSymbolPage(FontCodePage(-1)) ? nullptr : FindFont(-1); // glyphs are Unicode now
    if (font && !font->Name.isEmpty()) {
        format.setFontFamilies(QStringList{font->Name});
        format.setFontStyleHint(font->Hint);
    }
    format.setFontPointSize(props.FontSize / 2.0);
    if (props.Bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(props.Italic);
    format.setFontUnderline(props.Underline);
    format.setFontStrikeOut(props.Strike);
    if (props.Caps)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (props.SmallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    if (props.Script > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (props.Script < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const QColor foreground = Color(props.Foreground);
    if (foreground.isValid())
        format.setForeground(foreground);
    if (props.Background > 0) {
        const QColor background = Color(props.Background);
        if (background.isValid())
            format.setBackground(background);
    }
    if (props.Link >= 0 && props.Link < static_cast<int>(Fields.size())) {
        // Shown as a link, but only shown: the viewer follows no links.
        format.setAnchor(true);
        format.setAnchorHref(Fields[static_cast<size_t>(props.Link)].Href);
        format.setFontUnderline(true);
        if (!foreground.isValid())
            format.setForeground(QColor(0, 0, 255));
    }
    return format;
}

void TRtfParser::BeginFieldResult()
{
    TState& s = Top();
    s.Dest = TDest::dText;
    if (s.Field < 0)
        return;
    TFieldDef& field = Fields[static_cast<size_t>(s.Field)];
    const QByteArray inst = field.Inst.trimmed();
    if (!inst.toUpper().startsWith("HYPERLINK"))
        return;
    // 9 is the length of HYPERLINK; the instruction HYPERLINK \l "top" leaves "top" in quotes
    // after both cuts and gives the link #top.
    QByteArray rest = inst.mid(9).trimmed();
    QString prefix;
    if (rest.startsWith("\\l")) { // a place inside the document
        prefix = QStringLiteral("#");
        rest = rest.mid(2).trimmed();
    }
    QByteArray target;
    if (rest.startsWith('"')) {
        const qsizetype end = rest.indexOf('"', 1);
        target = rest.mid(1, end < 0 ? -1 : end - 1);
    } else {
        target = rest.left(rest.indexOf(' '));
    }
    field.Href = prefix + QString::fromLatin1(target.replace("\\\\", "\\"));
    // Set on the result group's state, so the groups inside inherit the link and it ends with that
    // group.
    s.Char.Link = s.Field;
}

void TRtfParser::FinishField(int field)
{
    // A SYMBOL field draws one glyph of a font; writers often leave its result empty.
    const TFieldDef& def = Fields[static_cast<size_t>(field)];
    const QByteArray inst = def.Inst.simplified();
    if (def.HasResult || !inst.toUpper().startsWith("SYMBOL "))
        return;
    const QList<QByteArray> parts = inst.split(' ');
    bool ok = false;
    const QByteArray number = parts.value(1);
    const int code =
        number.toLower().startsWith("0x") ? number.mid(2).toInt(&ok, 16) : number.toInt(&ok, 10);
    if (!ok || code < 0x20 || code > 0xFFFF)
        return;
    const QByteArray lower = inst.toLower();
    const int codePage = lower.contains("wingdings")      ? kCpWingdings
                         : lower.contains("\\f \"symbol") ? kCpSymbol
                                                          : 1252;
    char16_t ch = code > 0xFF || inst.contains("\\u") ? char16_t(code) : 0;
    if (!ch && IsSymbolPage(codePage))
        ch = SymbolGlyphChar(codePage, static_cast<unsigned char>(code));
    if (!ch) {
        const char byte = static_cast<char>(code);
        ch = DecodeCodePage(QByteArrayView(&byte, 1), 1252).at(0).unicode();
    }
    // The field's groups are already popped, so the glyph takes the format of the surrounding
    // text.
    AddChar(ch);
}

void TRtfParser::PictureHex(QByteArrayView text)
{
    if (Picture.TooBig)
        return;
    for (const char c : text) {
        const int v = RtfHexValue(c);
        if (v < 0)
            continue;
        // The first digit waits across calls, so a byte may be split between tokens: 4 and then 1
        // give 4 * 16 + 1 = 65.
        if (Picture.Nibble < 0) {
            Picture.Nibble = v;
            continue;
        }
        Picture.Data.append(static_cast<char>(Picture.Nibble * 16 + v));
        Picture.Nibble = -1;
        if (Picture.Data.size() > kMaxPictureBytes) {
            Picture.TooBig = true;
            Picture.Data.clear();
            return;
        }
    }
}

void TRtfParser::AppendPictureBytes(QByteArrayView bytes)
{
    if (Picture.TooBig)
        return;
    if (Picture.Data.size() + bytes.size() > kMaxPictureBytes) {
        Picture.TooBig = true;
        Picture.Data.clear();
        return;
    }
    Picture.Data.append(bytes);
}

void TRtfParser::FinishPicture()
{
    // Picture is reset before any early return, so the next picture starts without data or sizes
    // from this one.
    TPictureDef picture = std::move(Picture);
    Picture = {};
    if (picture.Kind == TPictureKind::pkOther || picture.TooBig || picture.Data.isEmpty() ||
        Top().Dest != TDest::dText || Top().Char.Hidden)
        return;
    QBuffer buffer(&picture.Data);
    QImageReader reader(&buffer, picture.Kind == TPictureKind::pkPng ? "PNG" : "JPG");
    const QSize own = reader.size();
    if (own.isEmpty())
        return;
    // The size the writer wanted (twips), else the picture's own, scaled in percent.
    qreal width = picture.GoalWidth > 0 ? picture.GoalWidth / 15.0 : own.width();
    // 15 twips make a pixel at 96 dpi: a goal of 3000 twips is 200 pixels, and at 50 percent 100.
    qreal height = picture.GoalHeight > 0 ? picture.GoalHeight / 15.0 : own.height();
    width = std::clamp(width * std::clamp(picture.ScaleX, 1, 1000) / 100.0, 1.0, 4000.0);
    height = std::clamp(height * std::clamp(picture.ScaleY, 1, 1000) / 100.0, 1.0, 4000.0);
    // A document laid out for a viewer's width shows no picture wider than its text there.
    const qreal room = Doc.textWidth() - 2 * Doc.documentMargin();
    // A text width of 600 with a margin of 4 leaves 592, so a picture of 1184 by 800 is laid out
    // at 592 by 400; a document without a text width sets no limit.
    if (Doc.textWidth() > 0 && room >= 1 && width > room) {
        height = std::max(1.0, height * room / width);
        width = room;
    }
    // Decoded no larger than it is shown on the sharpest screen, and never past a few
    // million pixels: a document of large photographs would hold gigabytes otherwise.
    const qreal scale = qGuiApp ? std::max(1.0, qGuiApp->devicePixelRatio()) : 1.0;
    QSizeF decoded = QSizeF(own).scaled(QSizeF(width, height) * scale, Qt::KeepAspectRatio);
    decoded = decoded.boundedTo(QSizeF(own));
    const qreal pixels = decoded.width() * decoded.height();
    // The factor applies to both sides, hence the root: 16 million pixels give 0.5 per side and so
    // 4 million.
    if (pixels > kMaxPicturePixels)
        decoded *= std::sqrt(kMaxPicturePixels / pixels);
    const QSize target(std::max(1, qRound(decoded.width())), std::max(1, qRound(decoded.height())));
    if (target != own)
        reader.setScaledSize(target);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // Text before the picture must reach the document first; flushing only now leaves the run
    // whole when a picture is dropped.
    FlushRun();
    Writer.Image(image, QSizeF(width, height), CharFormat(Top().Char), Top().Para.InTable);
}
