#pragma once

#include <QString>

#include <string_view>

// Text from the unit, the model tables and the files is bytes; each byte is its own character.
inline QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
