#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class LCommProc;

// Closes the link with the release (0x11 to every unit, id 255) as its last frame: what still
// waits in the queue is dropped, the frame in flight is written to its end, the release follows
// it and leaves the port (waiting at most `drain`) before the port is closed. Safe whenever
// closing the link is, also from a reply handler and with the port gone.
void ReleaseUnitsAndClose(LCommProc& link, std::chrono::milliseconds drain);

// Writes one last frame to a port that the link has already let go, and waits until it has left
// the port (at most `drain`) before closing it again. A link closed that way has dropped the
// rest of its frame in flight; prefer ReleaseUnitsAndClose. False when the port could not be
// opened or written.
bool WriteFinalFrame(const std::string& device, const std::vector<std::uint8_t>& frame,
                     std::chrono::milliseconds drain);
