// The bad-line message and its text-stream reporter.
#include "catalog/UnitsReport.h"

#include <ostream>

// Builds the message with a carriage return between its sentences; the stream reporter swaps that
// for a line feed while writing byte by byte.
std::string BadLineMessage(long long LineNo)
{
    return "Fehler in \"units.txt\", Zeile " + std::to_string(LineNo) +
           ".\rKann Datei nicht vollständig laden!";
}

void TUnitsReportStream::ShowBadLine(const std::string& Text)
{
    for (const char c : Text)
        FOut.put(c == '\r' ? '\n' : c);
    FOut.put('\n');
    FOut.flush();
}
