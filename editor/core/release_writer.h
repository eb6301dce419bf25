#pragma once

#include <chrono>
#include <cstdint>

class LCommProc;

// Closes the link with the release (0x11 to every unit, id 255) as its last frame: what still
// waits in the queue is dropped, the frame in flight is written to its end, the release follows
// it and leaves the port (waiting at most `drain`) before the port is closed. Safe whenever
// closing the link is, also from a reply handler and with the port gone.
void ReleaseUnitsAndClose(LCommProc& link, std::chrono::milliseconds drain);
