// Key sequences written as in the design notes, for the engine's tests and its benchmark:
// commands separated by blanks, numbers typed digit by digit, "E" for the exponent key and
// "del" for the Del key. Any other word is sent as it stands, so that a sequence can also
// hold what the engine must ignore.
#pragma once

#include "engine/Commands.h"
#include "engine/VarnCalc.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The commands a key sequence sends, in order.
inline std::vector<std::string> KeyCommands(std::string_view keys)
{
    std::vector<std::string> commands;
    std::istringstream in{std::string(keys)};
    std::string key;
    while (in >> key) {
        if (key == "E")
            commands.emplace_back(CmdExponent);
        else if (key == "del")
            commands.emplace_back(CmdDelete);
        else if (key.find_first_not_of("0123456789,") == std::string::npos)
            for (const char c : key)
                commands.emplace_back(1, c);
        else
            commands.push_back(key);
    }
    return commands;
}

inline void SendKeys(TVarnCalc& calc, std::string_view keys)
{
    for (const std::string& command : KeyCommands(keys))
        calc.ExecCommand(command);
}

// A fresh engine after the keys.
inline TVarnCalc AfterKeys(std::string_view keys)
{
    TVarnCalc calc;
    SendKeys(calc, keys);
    return calc;
}
