// The rich-text reader's state machine: an explicit group stack (no recursion, so any
// nesting depth is safe), the destinations, the font and colour tables, code pages,
// Unicode with its fallback skipping, fields and pictures.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include "rtf/RtfControlWords.h"
#include "rtf/RtfDocumentWriter.h"
#include "rtf/RtfFormat.h"
#include "rtf/RtfTokenizer.h"

class TRtfParser {
public:
    TRtfParser(QByteArrayView data, QTextDocument& doc);
    void Run();

    // Groups nested deeper than this share the state of the deepest one kept.
    static constexpr size_t kMaxDepth = 2048;
    // Picture data beyond this is not kept, and the picture is not shown.
    static constexpr qsizetype kMaxPictureBytes = 64 * 1024 * 1024;
    // The most pixels a picture is decoded with.
    static constexpr qreal kMaxPicturePixels = 4'000'000;

private:
    friend struct TRtfWords; // the control words' handlers

    enum class TDest : unsigned char {
        dText,
        dSkip,
        dFontTable,
        dColorTable,
        dFieldInst,
        dPicture
    };

    struct TState {
        TRtfCharProps Char;
        TRtfParaProps Para;
        TDest Dest = TDest::dText;
        int Uc = 1;     // fallback characters after each \uN
        int Field = -1; // the innermost field this group belongs to
    };

    struct TFontDef {
        QByteArray NameBytes;
        bool NameDone = false; // the ';' after the name has been read
        QString Name;
        int Charset = -1;
        int CodePage = 0; // \cpgN; 0: from the charset
        QFont::StyleHint Hint = QFont::AnyStyle;
        int Resolved = 0; // the code page its bytes decode with; 0: not yet known
    };

    struct TColorDef {
        int Red = -1, Green = -1, Blue = -1;
    };

    struct TFieldDef {
        QByteArray Inst;
        QString Href;           // set for a HYPERLINK field once its result begins
        bool HasResult = false; // its result has shown something
    };

    enum class TPictureKind : unsigned char { pkOther, pkPng, pkJpeg };
    struct TPictureDef {
        TPictureKind Kind = TPictureKind::pkOther;
        QByteArray Data;
        int Nibble = -1; // a first hex digit waiting for its second
        bool TooBig = false;
        int Width = 0, Height = 0, GoalWidth = 0, GoalHeight = 0;
        int ScaleX = 100, ScaleY = 100;
    };

    TRtfTokenizer Tokens;
    QTextDocument& Doc;
    TRtfRowDef RowDef;
    TRtfDocumentWriter Writer;

    std::vector<TState> Stack;
    size_t ExcessDepth = 0; // groups opened beyond kMaxDepth
    bool Ended = false;     // the document's own group has closed
    bool Starred = false;   // \* seen: the next control word names an optional destination
    int SkipCount = 0;      // fallback characters still to skip after \uN
    char16_t HighSurrogate = 0;

    int DocCodePage = 1252;
    int DefaultFont = -1;
    std::map<int, TFontDef> Fonts;
    TFontDef* CurrentFont = nullptr; // the font table entry being read
    std::vector<TColorDef> Colors;
    TColorDef CurrentColor;
    std::vector<TFieldDef> Fields;
    TPictureDef Picture;
    int FootnoteCount = 0;
    int BorderTarget = 0; // 1: cell or row borders follow; 0: paragraph borders
    int CellShading = 0;  // \clcbpat for the next \cellx

    // The text run not yet written: characters with one format, and undecoded bytes.
    QString RunText;
    TRtfCharProps RunProps;
    bool RunInTable = false;
    QByteArray RunBytes;
    int RunCodePage = 1252;

    TState& Top() { return Stack.back(); }

    void GroupOpen();
    void GroupClose();
    void ControlWord(const TRtfToken& token);
    void ControlSymbol(char symbol);
    bool ActsHere(TRtfWordScope scope) const;
    void TextBytes(QByteArrayView bytes);
    bool SkipFallback(); // consumes one fallback character if any are due

    void AddByte(unsigned char byte);
    void AddChar(char16_t ch);
    void AddUnicode(std::int32_t value);
    void PrepareRun();
    void DecodeRunBytes();
    void FlushRun();
    void EndParagraph();

    int FontCodePage(int font) const;
    int ResolveCodePage(const TFontDef& font) const;
    const TFontDef* FindFont(int font) const;
    QColor Color(int index) const;
    QTextCharFormat CharFormat(const TRtfCharProps& props) const;
    void FinishFontTable();
    void FinishPicture();
    void PictureHex(QByteArrayView text);
    void AppendPictureBytes(QByteArrayView bytes);
    void BeginFieldResult();
    void FinishField(int field);
};
