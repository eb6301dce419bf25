// One crossover filter of a channel composed into six slots of its Plot: the analogue sections of
// the slope code in the first five slots, the last section moved into the marker slot at the
// crossover frequency, and the filter's marker on the 0 dB line.
#pragma once

class Plot;

// Slope codes: 0 bypass; 1..8 Butterworth of that order; 9..16 Bessel of order code - 8;
// 17..20 Linkwitz-Riley, two Butterworth filters of order code - 16 in cascade.

// A channel's Plot holds its bands first (0..bands-1), then the high pass's six slots, then the
// low pass's six; the last of a filter's six is its marker slot.
inline constexpr int kCrossoverSlots = 6;
inline constexpr int kCrossoverMarkerPlace = kCrossoverSlots - 1;

constexpr int CrossoverFirstSlot(int bands, bool highPass)
{
    return bands + (highPass ? 0 : kCrossoverSlots);
}

constexpr int CrossoverMarkerSlot(int bands, bool highPass)
{
    return CrossoverFirstSlot(bands, highPass) + kCrossoverMarkerPlace;
}

// Slots first .. first + 4 take the sections, first + 5 is the marker slot that carries the
// crossover frequency; the six summed are the filter's response. A code outside 0..20 (a unit
// or a file may hold one) is drawn as bypass: all six slots flat, the marker still shown.
void ComposeCrossover(Plot& plot, bool highPass, int code, double frequency, int first);
