// Picking and dragging the markers of a response display: which marker a press grabs, and where
// a dragged band or crossover filter goes. Positions are control pixels of the display; marker
// numbers are the slots of the channel's Plot (bands 0..N-1, high pass N+5, low pass N+11, N the
// channel's band count).
#pragma once

#include <span>

class ResponsePlotModel;

enum class MarkerKind
{
    None,
    Band,
    HighPass,
    LowPass
};

inline constexpr int kLastMarker = 20; // the numbers examined are 0..20
inline constexpr int kGrabColumns = 5; // a press less than this many columns away grabs
inline constexpr double kDragGainLimit = 12.0;

MarkerKind KindOfMarker(int marker, int bands);

// The marker that a press of the left button at (x, y) grabs, or -1: the lowest-numbered placed
// marker within 4 columns of the press, a band's marker only when the press is within one level
// step of the band's gain (`bandGains`, dB, one per band). Markers never placed are never grabbed.
// A crossover marker is grabbed at any level of its column.
int MarkerAt(const ResponsePlotModel& display, int x, int y, bool leftButton, int bands,
             std::span<const double> bandGains);

// The marker that the cross cursor shows over at (x, y), or -1: as a press, but a crossover
// marker counts only within one level step of the 0 dB line, where it is drawn.
int MarkerUnderCursor(const ResponsePlotModel& display, int x, int y, int bands,
                      std::span<const double> bandGains);

struct BandDragTarget
{
    int frequencyIndex; // 0..300, on the 1/30-octave grid
    double gain;        // whole dB, -12..12
};

// Where a band dragged to (x, y) goes; `currentGain` is the band's gain before this step (the
// level row counts from it).
BandDragTarget BandDragTo(const ResponsePlotModel& display, int x, int y, double currentGain);

// The frequency index a crossover marker dragged to column x takes: a high pass stops at the low
// pass's index and a low pass at the high pass's (`otherIndex`).
int CrossoverDragTo(const ResponsePlotModel& display, int x, bool highPass, int otherIndex);
