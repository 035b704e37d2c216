// The units file on disk.
#include "catalog/UnitsFile.h"

#include "platform/Errors.h"
#include "platform/FileLocations.h"
#include "platform/FileRead.h"

#include <utility>

std::string DefaultUnitsPath()
{
    return UnitsFilePath();
}

TUnitsFileBytes ReadUnitsFile(const std::string& Path)
{
    // Nothing after a Ctrl-Z belongs to the text, so reading may end with the piece that has it.
    TFileContents file = ReadWholeFile(Path, '\x1A');
    // A read error is no open failure: the lines read before it still load.
    if (!file.Ok() && file.Problem != TFileProblem::fpReadFailed)
        throw EInOutError(FileProblemMessage(file.Problem, file.SystemError));
    TUnitsFileBytes result;
    result.Bytes = std::move(file.Bytes);
    result.ReadFailed = file.Problem == TFileProblem::fpReadFailed;
    return result;
}
