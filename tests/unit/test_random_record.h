#pragma once

// Preset records of seeded random bytes, for tests that move records around whole.

#include <cstddef>
#include <random>
#include <string>

inline std::string RandomRecord(std::size_t size, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string r(size, '\0');
    for (char& c : r)
        c = static_cast<char>(rng() & 0xFF);
    return r;
}
