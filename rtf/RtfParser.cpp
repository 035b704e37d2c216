// The rich-text reader's state machine.
#include "rtf/RtfParser.h"

#include <algorithm>

namespace {

constexpr int kMaxTwips = 31680; // 22 inches: the largest page a word processor offers
constexpr int kMaxTabStops = 64;
constexpr size_t kMaxCells = 63; // the most cells a row can have in a word processor

bool On(const TRtfToken& t)
{
    return !t.HasParam || t.Param != 0;
}
int Twips(const TRtfToken& t)
{
    return std::clamp(t.Param, -kMaxTwips, kMaxTwips);
}

} // namespace

TRtfParser::TRtfParser(QByteArrayView data, QTextDocument& doc)
    : Tokens(data), Doc(doc), Writer(doc, RowDef)
{
    Stack.reserve(64);
    Stack.emplace_back(); // outside the document's own group
}

void TRtfParser::Run()
{
    while (!Ended) {
        const TRtfToken token = Tokens.Next();
        switch (token.Kind) {
        case TRtfTokenKind::tkEnd:
            Ended = true;
            break;
        case TRtfTokenKind::tkGroupOpen:
            GroupOpen();
            break;
        case TRtfTokenKind::tkGroupClose:
            GroupClose();
            break;
        case TRtfTokenKind::tkControlWord:
            if (SkipFallback()) {
                if (token.Name == "bin") // a skipped \bin skips its data as well
                    Tokens.ReadBinary(token.Param);
                break;
            }
            ControlWord(token);
            break;
        case TRtfTokenKind::tkControlSymbol:
            if (!SkipFallback())
                ControlSymbol(token.Symbol);
            break;
        case TRtfTokenKind::tkHexByte:
            if (!SkipFallback()) {
                const char byte = static_cast<char>(token.Byte);
                Starred = false;
                TextBytes(QByteArrayView(&byte, 1));
            }
            break;
        case TRtfTokenKind::tkText:
            TextBytes(token.Text);
            break;
        }
    }
    FlushRun();
    Writer.Finish(Top().Para);
}

bool TRtfParser::SkipFallback()
{
    if (SkipCount <= 0)
        return false;
    --SkipCount;
    return true;
}

void TRtfParser::GroupOpen()
{
    SkipCount = 0;
    Starred = false;
    if (Stack.size() >= kMaxDepth)
        ++ExcessDepth;
    else
        Stack.push_back(Stack.back());
}

void TRtfParser::GroupClose()
{
    SkipCount = 0;
    Starred = false;
    if (ExcessDepth > 0) {
        --ExcessDepth;
        return;
    }
    if (Stack.size() <= 1) {
        Ended = true;
        return;
    }
    const TDest closed = Stack.back().Dest;
    const int closedField = Stack.back().Field;
    Stack.pop_back();
    if (closedField >= 0 && Top().Field != closedField)
        FinishField(closedField);
    if (closed == TDest::dFontTable && Top().Dest != TDest::dFontTable)
        FinishFontTable();
    else if (closed == TDest::dPicture && Top().Dest != TDest::dPicture)
        FinishPicture();
    // The closing brace of the document's own group ends the document; what follows it
    // is not part of it.
    if (Stack.size() == 1)
        Ended = true;
}

void TRtfParser::TextBytes(QByteArrayView bytes)
{
    Starred = false;
    qsizetype start = 0;
    while (SkipCount > 0 && start < bytes.size()) {
        --SkipCount;
        ++start;
    }
    bytes = bytes.sliced(start);
    if (bytes.isEmpty())
        return;
    TState& s = Top();
    switch (s.Dest) {
    case TDest::dText:
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b == '\t')
                AddChar(u'\t');
            else if (b >= 0x20)
                AddByte(b);
        }
        break;
    case TDest::dFontTable:
        if (CurrentFont && !CurrentFont->NameDone) {
            const qsizetype end = bytes.indexOf(';');
            CurrentFont->NameBytes.append(end < 0 ? bytes : bytes.first(end));
            CurrentFont->NameDone = end >= 0;
        }
        break;
    case TDest::dColorTable:
        for (const char c : bytes) {
            if (c == ';') {
                Colors.push_back(CurrentColor);
                CurrentColor = {};
            }
        }
        break;
    case TDest::dFieldInst:
        if (s.Field >= 0 && Fields[s.Field].Inst.size() < 4096)
            Fields[s.Field].Inst.append(bytes);
        break;
    case TDest::dPicture:
        PictureHex(bytes);
        break;
    case TDest::dSkip:
        break;
    }
}

void TRtfParser::ControlSymbol(char symbol)
{
    if (symbol == '*') {
        Starred = true;
        return;
    }
    Starred = false;
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
        TextBytes(QByteArrayView(&symbol, 1));
        return;
    }
    if (Top().Dest != TDest::dText)
        return;
    switch (symbol) {
    case '~':
        AddChar(0x00A0);
        break; // no-break space
    case '-':
        AddChar(0x00AD);
        break; // optional hyphen
    case '_':
        AddChar(0x2011);
        break; // no-break hyphen
    case '\t':
        AddChar(u'\t');
        break;
    case '\r':
    case '\n':
        EndParagraph();
        break; // a backslash before a line end is \par
    default:
        break;
    }
}

void TRtfParser::ControlWord(const TRtfToken& token)
{
    const TRtfWord word = LookupRtfWord(token.Name);
    if (word == TRtfWord::rwBin) {
        const QByteArrayView data = Tokens.ReadBinary(token.HasParam ? token.Param : 0);
        if (Top().Dest == TDest::dPicture)
            AppendPictureBytes(data);
        Starred = false;
        return;
    }
    TState& s = Top();
    if (Starred) {
        Starred = false;
        // \* marks a destination a reader may ignore; we read the few we know.
        if (word != TRtfWord::rwFieldInst && word != TRtfWord::rwShapePict) {
            s.Dest = TDest::dSkip;
            return;
        }
    }
    if (s.Dest != TDest::dText) {
        DestinationWord(word, token);
        return;
    }
    TRtfCharProps& c = s.Char;
    TRtfParaProps& p = s.Para;
    switch (word) {
    case TRtfWord::rwAnsi:
        DocCodePage = 1252;
        break;
    case TRtfWord::rwMac:
        DocCodePage = 10000;
        break;
    case TRtfWord::rwPc:
        DocCodePage = 437;
        break;
    case TRtfWord::rwPca:
        DocCodePage = 850;
        break;
    case TRtfWord::rwAnsiCpg:
        if (token.Param > 0)
            DocCodePage = token.Param;
        break;
    case TRtfWord::rwDeff:
        DefaultFont = token.Param;
        break;
    case TRtfWord::rwDefTab:
        if (token.Param > 0) {
            QTextOption option = Doc.defaultTextOption();
            option.setTabStopDistance(std::min(token.Param, kMaxTwips) / 15.0);
            Doc.setDefaultTextOption(option);
        }
        break;
    case TRtfWord::rwUc:
        s.Uc = std::max(0, token.Param);
        break;
    case TRtfWord::rwU:
        if (token.HasParam)
            AddUnicode(token.Param);
        break;
    case TRtfWord::rwFontTable:
        s.Dest = TDest::dFontTable;
        CurrentFont = nullptr;
        break;
    case TRtfWord::rwColorTable:
        s.Dest = TDest::dColorTable;
        Colors.clear();
        CurrentColor = {};
        break;
    case TRtfWord::rwPict:
        s.Dest = TDest::dPicture;
        Picture = {};
        break;
    case TRtfWord::rwField:
        Fields.emplace_back();
        s.Field = static_cast<int>(Fields.size()) - 1;
        break;
    case TRtfWord::rwFieldInst:
        s.Dest = TDest::dFieldInst;
        break;
    case TRtfWord::rwFieldResult:
        BeginFieldResult();
        break;
    case TRtfWord::rwSkipDestination:
        s.Dest = TDest::dSkip;
        break;
    case TRtfWord::rwFont:
        c.Font = token.Param;
        break;
    case TRtfWord::rwPlain: {
        const int link = c.Link; // a field's result stays a link through \plain
        c = {};
        c.Link = link;
        break;
    }
    case TRtfWord::rwBold:
        c.Bold = On(token);
        break;
    case TRtfWord::rwItalic:
        c.Italic = On(token);
        break;
    case TRtfWord::rwUnderline:
        c.Underline = On(token);
        break;
    case TRtfWord::rwUnderlineNone:
        c.Underline = false;
        break;
    case TRtfWord::rwStrike:
        c.Strike = On(token);
        break;
    case TRtfWord::rwCaps:
        c.Caps = On(token);
        break;
    case TRtfWord::rwSmallCaps:
        c.SmallCaps = On(token);
        break;
    case TRtfWord::rwHidden:
        c.Hidden = On(token);
        break;
    case TRtfWord::rwFontSize:
        if (token.Param > 0)
            c.FontSize = std::min(token.Param, 3276);
        break;
    case TRtfWord::rwForeground:
        c.Foreground = token.Param;
        break;
    case TRtfWord::rwBackground:
        c.Background = token.Param;
        break;
    case TRtfWord::rwSuper:
        c.Script = On(token) ? 1 : 0;
        break;
    case TRtfWord::rwSub:
        c.Script = On(token) ? -1 : 0;
        break;
    case TRtfWord::rwNoSuperSub:
        c.Script = 0;
        break;
    case TRtfWord::rwPar:
    case TRtfWord::rwBreak:
    case TRtfWord::rwNestedCell:
    case TRtfWord::rwNestedRow:
        EndParagraph();
        break;
    case TRtfWord::rwPard:
        p = {};
        break;
    case TRtfWord::rwLine:
        AddChar(0x2028);
        break;
    case TRtfWord::rwTab:
        AddChar(u'\t');
        break;
    case TRtfWord::rwLeftAlign:
        p.Align = TRtfAlign::raLeft;
        break;
    case TRtfWord::rwCenter:
        p.Align = TRtfAlign::raCenter;
        break;
    case TRtfWord::rwRightAlign:
        p.Align = TRtfAlign::raRight;
        break;
    case TRtfWord::rwJustify:
        p.Align = TRtfAlign::raJustify;
        break;
    case TRtfWord::rwLeftIndent:
        p.LeftIndent = Twips(token);
        break;
    case TRtfWord::rwRightIndent:
        p.RightIndent = Twips(token);
        break;
    case TRtfWord::rwFirstIndent:
        p.FirstIndent = Twips(token);
        break;
    case TRtfWord::rwSpaceBefore:
        p.SpaceBefore = Twips(token);
        break;
    case TRtfWord::rwSpaceAfter:
        p.SpaceAfter = Twips(token);
        break;
    case TRtfWord::rwLineSpacing:
        p.LineSpacing = Twips(token);
        break;
    case TRtfWord::rwLineMultiple:
        p.LineMultiple = On(token);
        break;
    case TRtfWord::rwInTable:
        p.InTable = true;
        break;
    case TRtfWord::rwTableDepth:
        p.InTable = token.Param > 0;
        break;
    case TRtfWord::rwTabStop:
        if (p.Tabs.size() < kMaxTabStops && token.Param > 0)
            p.Tabs.append(QTextOption::Tab(std::min(token.Param, kMaxTwips), p.NextTabType));
        p.NextTabType = QTextOption::LeftTab;
        break;
    case TRtfWord::rwTabRight:
    case TRtfWord::rwTabDecimal:
        p.NextTabType = QTextOption::RightTab;
        break;
    case TRtfWord::rwTabCenter:
        p.NextTabType = QTextOption::CenterTab;
        break;
    case TRtfWord::rwEmDash:
        AddChar(0x2014);
        break;
    case TRtfWord::rwEnDash:
        AddChar(0x2013);
        break;
    case TRtfWord::rwEmSpace:
        AddChar(0x2003);
        break;
    case TRtfWord::rwEnSpace:
        AddChar(0x2002);
        break;
    case TRtfWord::rwQmSpace:
        AddChar(0x2005);
        break;
    case TRtfWord::rwBullet:
        AddChar(0x2022);
        break;
    case TRtfWord::rwLQuote:
        AddChar(0x2018);
        break;
    case TRtfWord::rwRQuote:
        AddChar(0x2019);
        break;
    case TRtfWord::rwLDblQuote:
        AddChar(0x201C);
        break;
    case TRtfWord::rwRDblQuote:
        AddChar(0x201D);
        break;
    case TRtfWord::rwZwj:
        AddChar(0x200D);
        break;
    case TRtfWord::rwZwnj:
        AddChar(0x200C);
        break;
    case TRtfWord::rwLtrMark:
        AddChar(0x200E);
        break;
    case TRtfWord::rwRtlMark:
        AddChar(0x200F);
        break;
    case TRtfWord::rwFootnoteMark:
        for (const QChar ch : QString::number(++FootnoteCount))
            AddChar(ch.unicode());
        break;
    case TRtfWord::rwRowDefaults:
        RowDef = {};
        BorderTarget = 0;
        CellShading = 0;
        break;
    case TRtfWord::rwCell:
        FlushRun();
        Writer.CellEnd(p);
        break;
    case TRtfWord::rwRow: {
        FlushRun();
        QList<QColor> shading;
        for (const TRtfCellDef& cell : RowDef.Cells)
            shading.append(cell.Shading > 0 ? Color(cell.Shading) : QColor());
        Writer.RowEnd(shading);
        break;
    }
    case TRtfWord::rwCellX:
        if (RowDef.Cells.size() < kMaxCells)
            RowDef.Cells.push_back({Twips(token), CellShading});
        CellShading = 0;
        break;
    case TRtfWord::rwRowLeft:
        RowDef.Left = Twips(token);
        break;
    case TRtfWord::rwRowGap:
        RowDef.Gap = std::max(0, Twips(token));
        break;
    case TRtfWord::rwRowCenter:
        RowDef.Align = TRtfAlign::raCenter;
        break;
    case TRtfWord::rwRowRight:
        RowDef.Align = TRtfAlign::raRight;
        break;
    case TRtfWord::rwRowLeftAlign:
        RowDef.Align = TRtfAlign::raLeft;
        break;
    case TRtfWord::rwCellShading:
        CellShading = token.Param;
        break;
    case TRtfWord::rwCellBorder:
    case TRtfWord::rwRowBorder:
        BorderTarget = 1;
        break;
    case TRtfWord::rwParaBorder:
        BorderTarget = 0;
        break;
    case TRtfWord::rwBorderStyle:
        if (BorderTarget == 1)
            RowDef.Borders = true;
        break;
    default:
        break;
    }
}

void TRtfParser::DestinationWord(TRtfWord word, const TRtfToken& token)
{
    TState& s = Top();
    if (word == TRtfWord::rwSkipDestination) {
        s.Dest = TDest::dSkip;
        return;
    }
    switch (s.Dest) {
    case TDest::dFontTable:
        if (word == TRtfWord::rwFont) {
            CurrentFont = &Fonts[token.Param];
            *CurrentFont = {};
        } else if (CurrentFont) {
            switch (word) {
            case TRtfWord::rwCharset:
                CurrentFont->Charset = token.Param;
                break;
            case TRtfWord::rwCodePage:
                CurrentFont->CodePage = std::max(0, token.Param);
                break;
            case TRtfWord::rwFamilyRoman:
                CurrentFont->Hint = QFont::Serif;
                break;
            case TRtfWord::rwFamilySwiss:
                CurrentFont->Hint = QFont::SansSerif;
                break;
            case TRtfWord::rwFamilyModern:
                CurrentFont->Hint = QFont::Monospace;
                break;
            case TRtfWord::rwFamilyScript:
                CurrentFont->Hint = QFont::Cursive;
                break;
            case TRtfWord::rwFamilyDecor:
                CurrentFont->Hint = QFont::Decorative;
                break;
            default:
                break;
            }
        }
        break;
    case TDest::dColorTable: {
        const int value = std::clamp(token.Param, 0, 255);
        if (word == TRtfWord::rwRed)
            CurrentColor.Red = value;
        else if (word == TRtfWord::rwGreen)
            CurrentColor.Green = value;
        else if (word == TRtfWord::rwBlue)
            CurrentColor.Blue = value;
        break;
    }
    case TDest::dPicture:
        switch (word) {
        case TRtfWord::rwPng:
            Picture.Kind = TPictureKind::pkPng;
            break;
        case TRtfWord::rwJpeg:
            Picture.Kind = TPictureKind::pkJpeg;
            break;
        case TRtfWord::rwOtherPicture:
            Picture.Kind = TPictureKind::pkOther;
            break;
        case TRtfWord::rwPicWidth:
            Picture.Width = token.Param;
            break;
        case TRtfWord::rwPicHeight:
            Picture.Height = token.Param;
            break;
        case TRtfWord::rwPicGoalWidth:
            Picture.GoalWidth = token.Param;
            break;
        case TRtfWord::rwPicGoalHeight:
            Picture.GoalHeight = token.Param;
            break;
        case TRtfWord::rwPicScaleX:
            Picture.ScaleX = token.Param;
            break;
        case TRtfWord::rwPicScaleY:
            Picture.ScaleY = token.Param;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}
