// Writes a value into a settings text at a byte offset, as the unit's records hold it: one
// byte, or two with the high byte first.
#pragma once

#include <string>

inline void Poke(std::string& text, int offset, int size, int value)
{
    if (size == 2) {
        text[offset] = static_cast<char>(value >> 8);
        text[offset + 1] = static_cast<char>(value & 0xFF);
    } else {
        text[offset] = static_cast<char>(value);
    }
}
