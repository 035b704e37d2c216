// Case-blind by the ASCII rules alone (A-Z and a-z), whatever the locale: the command words,
// the settings file's sections and keys, and file names all compare this way. A locale's rules
// would differ by country (a Turkish "I" does not lower-case to "i") and could change bytes
// inside UTF-8 text.
#pragma once

#include <string>
#include <string_view>

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// text with A-Z lower-cased; every other byte as it is.
inline std::string AsciiLowerCopy(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

constexpr bool AsciiEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}
