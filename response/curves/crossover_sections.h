// The analogue sections that make up the crossover filters, per order. A low pass is a cascade
// of 1 / (1 + a s) and 1 / (1 + a s + b s^2); the high pass is the same with 1/s for s.
// The values are the unit's own, four decimals in single precision, kept digit for digit so
// that the curves show what the unit does.
#pragma once

#include <array>

inline constexpr int kMaxCrossoverOrder = 8;
inline constexpr int kSectionPlaces = 5; // place 0: first-order section; 1..4: second-order

// Per order (row 1..8; row 0 unused): place 0 holds 1.0 for odd orders, places 1..4 the a of
// each second-order section (b = 1). An absent section is 0.
inline constexpr std::array<std::array<float, kSectionPlaces>, kMaxCrossoverOrder + 1> ButterworthSections = {
    {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 1.4142f, 0.0f, 0.0f, 0.0f},
        {1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.7654f, 1.8478f, 0.0f, 0.0f},
        {1.0f, 0.6180f, 1.6180f, 0.0f, 0.0f},
        {0.0f, 0.5176f, 1.4142f, 1.9319f, 0.0f},
        {1.0f, 0.4450f, 1.2470f, 1.8019f, 0.0f},
        {0.0f, 0.3902f, 1.1111f, 1.6629f, 1.9616f},
    }};

struct BesselPlace
{
    float a;
    float b; // 0 at place 0, the first-order section
};

// Per order (row 1..8; row 0 unused): place 0 the first-order a (odd orders), places 1..4 the
// (a, b) of the second-order sections. An absent section is (0, 0).
inline constexpr std::array<std::array<BesselPlace, kSectionPlaces>, kMaxCrossoverOrder + 1> BesselSections =
    {{
        {{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}},
        {{{1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}},
        {{{0.0f, 0.0f}, {1.3617f, 0.6180f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}},
        {{{0.7560f, 0.0f}, {0.9996f, 0.4772f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}},
        {{{0.0f, 0.0f}, {1.3397f, 0.4889f}, {0.7743f, 0.3890f}, {0.0f, 0.0f}, {0.0f, 0.0f}}},
        {{{0.6656f, 0.0f}, {1.1402f, 0.4128f}, {0.6216f, 0.3245f}, {0.0f, 0.0f}, {0.0f, 0.0f}}},
        {{{0.0f, 0.0f}, {1.2217f, 0.3887f}, {0.9686f, 0.3505f}, {0.5131f, 0.2756f}, {0.0f, 0.0f}}},
        {{{0.5937f, 0.0f}, {1.0944f, 0.3395f}, {0.8304f, 0.3011f}, {0.4332f, 0.2381f}, {0.0f, 0.0f}}},
        {{{0.0f, 0.0f}, {1.1112f, 0.3126f}, {0.9754f, 0.2979f}, {0.7202f, 0.2621f}, {0.3728f, 0.2087f}}},
    }};

// A Linkwitz-Riley filter of order 2n is two equal Butterworth filters of order n in cascade.
// Per n (row 1..4; row 0 unused): the four places fill the filter's first four slots, each a
// first-order section (order 1, a) or a second-order section (order 2, a, b = 1); order 0 is
// absent.
struct CascadePlace
{
    int order;
    float a;
};

inline constexpr int kMaxLinkwitzRileyHalfOrder = 4;
inline constexpr std::array<std::array<CascadePlace, 4>, kMaxLinkwitzRileyHalfOrder + 1>
    LinkwitzRileySections = {{
        {{{0, 0.0f}, {0, 0.0f}, {0, 0.0f}, {0, 0.0f}}},
        {{{1, 1.0f}, {1, 1.0f}, {0, 0.0f}, {0, 0.0f}}},
        {{{2, 1.4142f}, {2, 1.4142f}, {0, 0.0f}, {0, 0.0f}}},
        {{{1, 1.0f}, {1, 1.0f}, {2, 1.0f}, {2, 1.0f}}},
        {{{2, 1.8478f}, {2, 1.8478f}, {2, 0.7654f}, {2, 0.7654f}}},
    }};
