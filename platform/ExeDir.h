// Where the program's files live: the directory of the running executable.
#pragma once

#include <filesystem>
#include <string>

// The directory of the running executable (symbolic links resolved), with a trailing
// separator, in UTF-8. Empty when the platform cannot tell.
std::string ExeDir();

// A file in dir with exactly that name if one exists; otherwise one whose name matches
// without regard to case (files copied from other systems are often upper case);
// otherwise dir + name, so the caller's open reports it missing. Case is compared by ASCII
// rules alone (A-Z and a-z), the same in every locale.
std::string FindFileNoCase(const std::string& dir, const std::string& name);

// A path from UTF-8 text, the encoding of every file name the program handles (on Windows a
// narrow path would be read in the ANSI code page).
std::filesystem::path Utf8Path(const std::string& utf8);

#ifdef _WIN32
// UTF-8 text from a wide (UTF-16) Windows string; empty for nullptr.
std::string Utf8FromWide(const wchar_t* wide);
#endif
