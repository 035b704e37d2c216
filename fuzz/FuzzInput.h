// Reading a fuzz target's input piece by piece: single bytes, texts up to a terminator,
// length-prefixed texts and the rest. Reading past the end gives zeros and empty texts, so
// every input, however short, decodes to something.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

class TFuzzInput {
public:
    TFuzzInput(const uint8_t* Data, size_t Size) : FText(reinterpret_cast<const char*>(Data), Size)
    {
    }

    bool AtEnd() const { return FText.empty(); }

    uint8_t Byte()
    {
        if (FText.empty())
            return 0;
        const auto b = static_cast<uint8_t>(FText.front());
        FText.remove_prefix(1);
        return b;
    }

    // The text up to the next End (which is consumed), or everything left.
    std::string_view Until(char End)
    {
        const size_t pos = FText.find(End);
        const std::string_view piece = FText.substr(0, pos);
        FText.remove_prefix(pos == std::string_view::npos ? FText.size() : pos + 1);
        return piece;
    }

    // A length byte, then that many bytes (fewer at the end of the input).
    std::string_view Sized()
    {
        const size_t n = std::min<size_t>(Byte(), FText.size());
        const std::string_view piece = FText.substr(0, n);
        FText.remove_prefix(n);
        return piece;
    }

    std::string_view Rest()
    {
        const std::string_view rest = FText;
        FText = {};
        return rest;
    }

private:
    std::string_view FText;
};
