// The control words the rich-text reader knows: one table of name, kind, where the word
// acts and what it does there, looked up by name.
#pragma once

#include <span>
#include <string_view>

#include <QByteArrayView>

class TRtfParser;
struct TRtfToken;

// What a control word is in the format.
enum class TRtfWordKind : unsigned char {
    rkDestination,         // the group's text goes somewhere else than the running text
    rkOptionalDestination, // one of those, still read when \* says a reader may ignore it
    rkSymbol,              // stands for a character
    rkToggle,              // switches a property on, or off with the parameter 0
    rkValue,               // sets a property from its parameter
    rkFlag,                // sets a property and takes no parameter
    rkBinary,              // \binN: N bytes of raw data follow, whatever the destination
};

// Where a word has its effect; anywhere else it is ignored like an unknown word.
enum class TRtfWordScope : unsigned char {
    wsText,       // running text
    wsAnywhere,   // whatever the group's destination
    wsFontTable,  // inside the font table
    wsFontEntry,  // inside the font table, once an entry has begun with \fN
    wsColorTable, // inside the colour table
    wsPicture,    // inside a picture
};

using TRtfWordHandler = void (*)(TRtfParser& parser, const TRtfToken& token);

struct TRtfWordDef {
    std::string_view Name;
    TRtfWordKind Kind;
    TRtfWordScope Scope;
    TRtfWordHandler Handler; // null: known, and the state it stands for needs nothing set
};

// The table's entries of that name: none for a word the reader does not know, two where a
// name means one thing in the font table and another in running text (\f).
std::span<const TRtfWordDef> FindRtfWords(QByteArrayView name);
