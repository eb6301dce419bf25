#pragma once

// The byte streams the link meets on the line and the frames each must give, shared by the
// reassembly rules' own tests and the link's: both must read the line alike.

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace reassembly {

using Bytes = std::vector<std::uint8_t>;

// Frames written by hand: 10 02 src dst LEN cmd payload 10 03 xor.
inline const Bytes kF1 = {0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x03, 0x10, 0x03, 0x7F};
inline const Bytes kF2 = {0x10, 0x02, 0x00, 0x01, 0x01, 0x22, 0x10, 0x03, 0x23};
// Its payload holds 10 02 and 10 03: only LEN says where it ends.
inline const Bytes kF3 = {0x10, 0x02, 0x05, 0x00, 0x07, 0x40, 0x01, 0x10,
                          0x02, 0x10, 0x03, 0x00, 0x10, 0x03, 0x43};

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline Bytes WithoutLast(Bytes b)
{
    b.pop_back();
    return b;
}

struct LineCase
{
    const char* name;
    Bytes bytes;
    std::vector<Bytes> frames; // completed, in order
    bool partialLeft = false;  // a begun frame waits at the end
};

// Test names say enough; gtest would otherwise print the case's bytes.
inline void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const LineCase kLineCases[] = {
    {"LeadingNoiseAndRepeatedStartAreDropped",
     {0x00, 0x10, 0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x03, 0x10, 0x03, 0x7F},
     {kF1}},
    {"GarbageBeforeAndBetweenFrames",
     Cat({{0x00, 0xFF, 0x03, 0x0D, 0x11, 0x13, 0x1A, 0x7E}, kF1, {0x55, 0xAA, 0x03}, kF3}),
     {kF1, kF3}},
    {"FrameMissingLastByteIsCompletedByNextFrame",
     Cat({WithoutLast(kF1), kF2, kF3}),
     {Cat({WithoutLast(kF1), {0x10}}), kF3}},
    {"EmptyLengthFrameIsEightBytes",
     {0x10, 0x02, 0x05, 0x00, 0x00, 0x10, 0x03, 0x00, 0x10, 0x02},
     {{0x10, 0x02, 0x05, 0x00, 0x00, 0x10, 0x03, 0x00}},
     true},
};

} // namespace reassembly
