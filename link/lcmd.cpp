#include "link/lcmd.h"

LCmd::LCmd(std::uint8_t id, std::uint8_t code) : deviceId(id), command(code) {}

LCmd::LCmd(std::span<const std::uint8_t> bytes, int mode)
{
    if (mode != kModeFrame) {
        payload.assign(bytes.begin(), bytes.end());
        return;
    }
    // The link hands over LEN + 8 bytes from a 10 02 start, but nothing is taken on trust here:
    // anything that cannot hold the frame its LEN byte announces is refused outright.
    const std::size_t n = bytes.size();
    if (n <= CommandFrame::kLenOffset || bytes[CommandFrame::kLenOffset] == 0 ||
        n < CommandFrame::SizeForLen(bytes[CommandFrame::kLenOffset])) {
        refused = true;
        return;
    }
    const bool marked = bytes[0] == CommandFrame::kDle && bytes[1] == CommandFrame::kStx &&
                        bytes[n - 3] == CommandFrame::kDle && bytes[n - 2] == CommandFrame::kEtx;
    if (marked) {
        deviceId = bytes[CommandFrame::kSourceOffset];
        command = bytes[CommandFrame::kCommandOffset];
    } else {
        // Kept readable for diagnosis, but never to be acted on: the id stays 0 and the code is
        // whatever the first byte was.
        damaged = true;
        command = bytes[0];
    }
    const std::size_t length = bytes[CommandFrame::kLenOffset] - 1u;
    const auto first = bytes.begin() + CommandFrame::kPayloadOffset;
    payload.assign(first, first + static_cast<std::ptrdiff_t>(length));
}

LCmd::~LCmd() = default;

std::vector<std::uint8_t> LCmd::GetFrame(int mode) const
{
    if (mode != kModeFrame) return payload;
    if (!IsValid()) return {};

    std::vector<std::uint8_t> frame;
    frame.reserve(payload.size() + 1 + CommandFrame::kOverhead);
    frame.push_back(CommandFrame::kDle);
    frame.push_back(CommandFrame::kStx);
    frame.push_back(0x00);
    frame.push_back(deviceId);
    frame.push_back(static_cast<std::uint8_t>(payload.size() + 1));
    frame.push_back(command);
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(CommandFrame::kDle);
    frame.push_back(CommandFrame::kEtx);
    std::uint8_t check = 0;
    for (std::uint8_t b : frame)
        check ^= b;
    frame.push_back(check);
    return frame;
}

void LCmd::PutWord(std::uint16_t value)
{
    payload.push_back(static_cast<std::uint8_t>(value & 0xFF));
    payload.push_back(static_cast<std::uint8_t>(value >> 8));
}

void LCmd::Put(std::span<const std::uint8_t> bytes)
{
    payload.insert(payload.end(), bytes.begin(), bytes.end());
}
