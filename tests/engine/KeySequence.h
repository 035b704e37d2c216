// Sends a key sequence written as in the design notes: commands separated by blanks, numbers
// typed digit by digit, "E" for the exponent key and "del" for backspace.
#pragma once

#include "engine/VarnCalc.h"

#include <sstream>
#include <string>
#include <string_view>

inline void SendKeys(TVarnCalc& calc, std::string_view keys)
{
    std::istringstream in{std::string(keys)};
    std::string key;
    while (in >> key) {
        if (key == "E")
            calc.ExecCommand("Exponent");
        else if (key == "del")
            calc.ExecCommand("\b");
        else if (key.find_first_not_of("0123456789,") == std::string::npos)
            for (const char c : key)
                calc.ExecCommand(std::string_view(&c, 1));
        else
            calc.ExecCommand(key);
    }
}

// A fresh engine after the keys.
inline TVarnCalc AfterKeys(std::string_view keys)
{
    TVarnCalc calc;
    SendKeys(calc, keys);
    return calc;
}
