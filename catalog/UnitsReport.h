// How the catalogue tells its caller that loading stopped at a bad line of the units file.
// The window shows the text in a message box, raviz-calc on standard error, tests record it.
#pragma once

#include <iosfwd>
#include <string>

class TUnitsReport {
public:
    // Called at most once per load, before the catalogue is complete; loading ends when it
    // returns and what came before the bad line stays loaded. Text is UTF-8 and holds one
    // carriage return between its two sentences.
    virtual void ShowBadLine(const std::string& Text) = 0;

    virtual ~TUnitsReport() = default;
};

// The message for a bad line (or for a read error after LineNo lines):
// Fehler in "units.txt", Zeile <LineNo>.<CR>Kann Datei nicht vollständig laden!
std::string BadLineMessage(long long LineNo);

// Writes the message to a stream, one sentence per line. A bare carriage return on a
// terminal would let the second sentence overwrite the first, so it becomes a line feed.
class TUnitsReportStream final : public TUnitsReport {
public:
    explicit TUnitsReportStream(std::ostream& Out) : FOut(Out) {}
    void ShowBadLine(const std::string& Text) override;

private:
    std::ostream& FOut;
};
