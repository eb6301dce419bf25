#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Writes one last frame to a port that the link has just let go, and waits until it has left
// the port (at most `drain`) before closing it again. Used for the release that tells every
// unit on the bus the editor has gone. False when the port could not be opened or written.
bool WriteFinalFrame(const std::string& device, const std::vector<std::uint8_t>& frame,
                     std::chrono::milliseconds drain);
