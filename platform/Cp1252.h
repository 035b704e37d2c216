// Windows-1252 bytes to UTF-8, and the test that tells a UTF-8 text from a 1252 one.
// Files written on Windows come in 1252; inside the program every text is UTF-8.
#pragma once

#include <string>
#include <string_view>

// The Unicode character of a Windows-1252 byte. The five bytes Windows leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, as Windows does.
char32_t Cp1252ToUnicode(unsigned char Byte);

// Appends Bytes, read as Windows-1252, to Out in UTF-8.
void AppendCp1252AsUtf8(std::string& Out, std::string_view Bytes);

// Bytes, read as Windows-1252, in UTF-8.
std::string Cp1252ToUtf8(std::string_view Bytes);

// Whether Bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut off at the end.
bool IsValidUtf8(std::string_view Bytes);
