// One message of the processor protocol and its wire frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Layout of the wire frame that carries every command and every reply (no byte stuffing):
//   10 02 <source> <target> <LEN> <command> <payload: LEN-1 bytes> 10 03 <XOR of all bytes before>
// The source byte is 0 in frames the editor sends; in a reply it is the id of the answering unit.
struct CommandFrame
{
    static constexpr std::uint8_t kDle = 0x10;
    static constexpr std::uint8_t kStx = 0x02;
    static constexpr std::uint8_t kEtx = 0x03;

    static constexpr std::size_t kSourceOffset = 2;
    static constexpr std::size_t kTargetOffset = 3;
    static constexpr std::size_t kLenOffset = 4;
    static constexpr std::size_t kCommandOffset = 5;
    static constexpr std::size_t kPayloadOffset = 6;

    // A frame is LEN + 8 bytes; LEN = payload length + 1 must fit one byte.
    static constexpr std::size_t kOverhead = 8;
    static constexpr std::size_t kMaxPayload = 254;
    static constexpr std::size_t kMaxSize = kMaxPayload + 1 + kOverhead; // 263

    static constexpr std::size_t SizeForLen(std::uint8_t len) { return std::size_t{len} + kOverhead; }
};

// A device id, a command (or reply) code and the payload bytes. Command classes derive from it and
// fill the payload in their constructors; a received frame is read back with the reading constructor.
class LCmd
{
public:
    // Mode passed to GetFrame and to the reading constructor: the framed form or the bare payload.
    static constexpr int kModePayload = 0;
    static constexpr int kModeFrame = 1;

    LCmd() = default;
    LCmd(std::uint8_t id, std::uint8_t command);
    // Reads received bytes. In frame mode a frame whose LEN byte is 0 or that is shorter than
    // LEN + 8 is refused (IsValid() false, an empty message with id and command 0). A frame without
    // the 10 02 ... 10 03 markers still yields command byte 0 and the payload but is IsDamaged().
    // The check byte is not verified. In payload mode every byte becomes payload.
    LCmd(std::span<const std::uint8_t> bytes, int mode);
    virtual ~LCmd();

    LCmd(const LCmd&) = default;
    LCmd& operator=(const LCmd&) = default;
    LCmd(LCmd&&) = default;
    LCmd& operator=(LCmd&&) = default;

    // Frame mode: the frame to send; empty when the message cannot be framed (payload over 254
    // bytes, or a refused read). Payload mode: the payload alone.
    std::vector<std::uint8_t> GetFrame(int mode) const;

    const std::vector<std::uint8_t>& GetData() const { return payload; }
    std::uint8_t GetId() const { return deviceId; }
    std::uint8_t GetCommand() const { return command; }

    // False for a refused read and for a payload too long for one frame.
    bool IsValid() const { return !refused && payload.size() <= CommandFrame::kMaxPayload; }
    // A frame read without its start or end markers; reply dispatch ignores it.
    bool IsDamaged() const { return damaged; }

protected:
    void Put(std::uint8_t byte) { payload.push_back(byte); }
    // 16-bit values travel low byte first.
    void PutWord(std::uint16_t value);
    void Put(std::span<const std::uint8_t> bytes);

private:
    std::uint8_t deviceId = 0;
    std::uint8_t command = 0;
    std::vector<std::uint8_t> payload;
    bool refused = false;
    bool damaged = false;
};
