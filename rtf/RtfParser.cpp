// The rich-text reader's state machine.
#include "rtf/RtfParser.h"

#include <algorithm>

// Reads tokens one at a time and turns them into text runs, paragraphs and pictures for Writer,
// with the top of Stack deciding what each token means. An opening brace copies the top state and
// a closing brace drops it, so formatting and destination end with their group. Dest routes text
// to the current run, a table, a field instruction, picture data or nowhere; fields, font tables
// and pictures are completed once their last group has closed. SkipCount and Starred are kept
// outside the stack and cleared at every brace.
TRtfParser::TRtfParser(QByteArrayView data, QTextDocument& doc)
    : Tokens(data), Doc(doc), Writer(doc, RowDef)
{
    Stack.reserve(64);
    Stack.emplace_back(); // outside the document's own group
}

// Input that breaks off inside a group still ends normally: the pending run is flushed and the
// last paragraph finished with whatever state is on top, as the stack keeps at least one entry.
void TRtfParser::Run()
{
    while (!Ended && !Writer.Full()) {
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
            // No SkipFallback here: one text token can hold the fallback and real text after it,
            // so TextBytes counts byte by byte.
            TextBytes(token.Text);
            break;
        }
    }
    FlushRun();
    Writer.Finish(Top().Para);
    if (Writer.Full())
        Writer.LeftOut();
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
    // At the limit only the count grows, so GroupClose can match each excess brace without popping
    // a state that an outer group still needs.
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
    // Inner groups inherit the field number, so the field is finished only when the group now on
    // top no longer carries it.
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
    // With SkipCount 1, "?abc" becomes "abc"; with SkipCount 3, "ab" is dropped whole and one skip
    // is left for the next token.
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
            // A leading ';' stores an untouched CurrentColor as entry 0, which Color treats as
            // "auto".
            if (c == ';') {
                Colors.push_back(CurrentColor);
                CurrentColor = {};
            }
        }
        break;
    case TDest::dFieldInst:
        if (s.Field >= 0 && Fields[static_cast<size_t>(s.Field)].Inst.size() < 4096)
            Fields[static_cast<size_t>(s.Field)].Inst.append(bytes);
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
    // Escaped characters go through TextBytes, not AddChar, so that they also reach field
    // instructions and font names.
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
    const std::span<const TRtfWordDef> words = FindRtfWords(token.Name);
    // Handled before Starred and the scope check, since binary data must be consumed in any
    // destination or its bytes would be read as tokens.
    if (!words.empty() && words.front().Kind == TRtfWordKind::rkBinary) {
        words.front().Handler(*this, token);
        return;
    }
    if (Starred) {
        Starred = false;
        // \* marks a destination a reader may ignore; we read the few we know.
        if (words.empty() || words.front().Kind != TRtfWordKind::rkOptionalDestination) {
            Top().Dest = TDest::dSkip;
            return;
        }
    }
    // One name can have several entries; the first whose scope fits wins, and one without a
    // handler still ends the search.
    for (const TRtfWordDef& word : words) {
        if (ActsHere(word.Scope)) {
            if (word.Handler)
                word.Handler(*this, token);
            return;
        }
    }
}

bool TRtfParser::ActsHere(TRtfWordScope scope) const
{
    const TDest dest = Stack.back().Dest;
    switch (scope) {
    case TRtfWordScope::wsText:
        return dest == TDest::dText;
    case TRtfWordScope::wsAnywhere:
        return true;
    case TRtfWordScope::wsFontTable:
        return dest == TDest::dFontTable;
    case TRtfWordScope::wsFontEntry:
        return dest == TDest::dFontTable && CurrentFont;
    case TRtfWordScope::wsColorTable:
        return dest == TDest::dColorTable;
    case TRtfWordScope::wsPicture:
        return dest == TDest::dPicture;
    }
    return false;
}
