// The program's arguments and console streams in UTF-8 on every platform.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name, in UTF-8. Windows hands main() the ANSI code page's
// rendering of them, so there they are taken from the wide command line instead.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error take UTF-8 bytes and pass them on unchanged: on Windows the
// console shows them as UTF-8 and a redirected stream gets no carriage returns added.
void Utf8Console();
