// The command classes of the processor protocol. Each fixes its command code and lays out its
// payload; the arguments after the device id come in wire order, and the classes that send a part of
// a channel record also take the record itself. Made on the stack for one send.
#pragma once

#include "link/channel_records.h"
#include "link/lcmd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Command codes the editor sends.
namespace mcs {
inline constexpr std::uint8_t kProbe = 0x10;
inline constexpr std::uint8_t kRelease = 0x11;
inline constexpr std::uint8_t kKeepAlive = 0x12;
inline constexpr std::uint8_t kIdentify = 0x13;
inline constexpr std::uint8_t kCurrentPreset = 0x14;
inline constexpr std::uint8_t kChangeDeviceId = 0x1A;
inline constexpr std::uint8_t kRecallPreset = 0x20;
inline constexpr std::uint8_t kStorePreset = 0x21;
inline constexpr std::uint8_t kPresetStatus = 0x22;
inline constexpr std::uint8_t kFactoryReset = 0x23;
inline constexpr std::uint8_t kSelectPreset = 0x24;
inline constexpr std::uint8_t kDownload = 0x25;
inline constexpr std::uint8_t kPresetName = 0x26;
inline constexpr std::uint8_t kReadSettingsBlock = 0x27;
inline constexpr std::uint8_t kReadPresetBlock = 0x28;
inline constexpr std::uint8_t kReadPresetName = 0x29;
inline constexpr std::uint8_t kCopyChannel = 0x2A;
inline constexpr std::uint8_t kLockStatus = 0x2C;
inline constexpr std::uint8_t kPassSubmit = 0x2D;
inline constexpr std::uint8_t kSetLock = 0x2F;
inline constexpr std::uint8_t kGate = 0x30;
inline constexpr std::uint8_t kLowPass = 0x31;
inline constexpr std::uint8_t kHighPass = 0x32;
inline constexpr std::uint8_t kPeq = 0x33;
inline constexpr std::uint8_t kGain = 0x34;
inline constexpr std::uint8_t kMute = 0x35;
inline constexpr std::uint8_t kPolarity = 0x36;
inline constexpr std::uint8_t kLimit = 0x37;
inline constexpr std::uint8_t kDelay = 0x38;
inline constexpr std::uint8_t kWorkMode = 0x39;
inline constexpr std::uint8_t kMatrix = 0x3A;
inline constexpr std::uint8_t kLevels = 0x40;

// Reply codes the editor acts on.
inline constexpr std::uint8_t kReplyAck = 1;
inline constexpr std::uint8_t kReplyProbe = 16;
inline constexpr std::uint8_t kReplyIdentify = 19;
inline constexpr std::uint8_t kReplyCurrentPreset = 20;
inline constexpr std::uint8_t kReplyPresetStatus = 34;
inline constexpr std::uint8_t kReplySettingsBlock = 36;
inline constexpr std::uint8_t kReplyDownloadBlock = 37;
inline constexpr std::uint8_t kReplyPresetBlock = 40;
inline constexpr std::uint8_t kReplyPresetName = 41;
inline constexpr std::uint8_t kReplyLockStatus = 44;
inline constexpr std::uint8_t kReplyPassSubmit = 45;
inline constexpr std::uint8_t kReplyLevels = 64;
// In the level reply, an output's 32-bit word carries its limiter flag in bit 24, beside the level.
inline constexpr std::uint32_t kLevelLimiterFlag = 1u << 24;

// Channel address: io 0 is an input, 1 an output; the channel index counts from 0.
inline constexpr std::uint8_t kInput = 0;
inline constexpr std::uint8_t kOutput = 1;

inline constexpr std::size_t kPasswordSize = 4;
// Payload of the lock-status reply.
inline constexpr std::size_t kLockStatusSize = 6;

// The device id that addresses every unit on the bus; 1..254 address one.
inline constexpr std::uint8_t kBroadcastId = 255;

// How many address bytes follow the command byte of a settings change: which input, output,
// channel or band it is for. None for any other command.
std::size_t AddressBytes(std::uint8_t command);
// Command byte and address bytes of a frame: two settings changes are of the same control when
// their keys agree, and the link then sends only the newer. None for a frame too short to carry
// a command.
std::optional<std::vector<std::uint8_t>> ChangeKey(std::span<const std::uint8_t> frame);
} // namespace mcs

// Any command without payload or with one payload byte.
class CM_MCS_CMD : public LCmd
{
public:
    CM_MCS_CMD(std::uint8_t id, std::uint8_t command);
    CM_MCS_CMD(std::uint8_t id, std::uint8_t command, std::uint8_t byte);
    ~CM_MCS_CMD() override;
};

// 0x25: [block number][slot index 0-31][data]; data is 40 bytes, or the rest of the record in
// the last block.
class CM_MCS_DOWNLOAD : public LCmd
{
public:
    CM_MCS_DOWNLOAD(std::uint8_t id, std::uint8_t slotIndex, std::uint8_t blockNumber,
                    std::span<const std::uint8_t> data);
    ~CM_MCS_DOWNLOAD() override;
};

// 0x26: always exactly 14 name bytes; a longer name is cut, a shorter one filled with blanks.
class CM_MCS_PRESETNAME : public LCmd
{
public:
    CM_MCS_PRESETNAME(std::uint8_t id, std::string_view name);
    ~CM_MCS_PRESETNAME() override;
};

// 0x2D: [selector][4 password characters]; missing characters go out as zero bytes.
class CM_MCS_PASS_SUBMIT : public LCmd
{
public:
    CM_MCS_PASS_SUBMIT(std::uint8_t id, std::uint8_t selector, std::string_view password);
    ~CM_MCS_PASS_SUBMIT() override;
};

// 0x2F: [4 password characters]; missing characters go out as zero bytes.
class CM_MCS_SET_LOCK : public LCmd
{
public:
    CM_MCS_SET_LOCK(std::uint8_t id, std::string_view password);
    ~CM_MCS_SET_LOCK() override;
};

// 0x30: [input][attack][release low][release high][threshold low byte].
class CM_MCS_GATE : public LCmd
{
public:
    CM_MCS_GATE(std::uint8_t id, std::uint8_t input, std::uint8_t attack, std::uint16_t release,
                std::uint16_t threshold);
    // Attack and release from the record; the threshold is passed on its own.
    CM_MCS_GATE(std::uint8_t id, std::uint8_t input, const GateSettings& gate, std::uint16_t threshold);
    ~CM_MCS_GATE() override;
};

// 0x31: [io][channel][frequency index low][high][slope code] of the low-pass filter.
class CM_MCS_LOW_PASS : public LCmd
{
public:
    CM_MCS_LOW_PASS(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint16_t frequencyIndex,
                    std::uint8_t slopeCode);
    // Both filters of the channel; the low pass is sent.
    CM_MCS_LOW_PASS(std::uint8_t id, std::uint8_t io, std::uint8_t channel, const FilterSettings& highPass,
                    const FilterSettings& lowPass);
    ~CM_MCS_LOW_PASS() override;
};

// 0x32: [io][channel][frequency index low][high][slope code] of the high-pass filter.
class CM_MCS_HIGH_PASS : public LCmd
{
public:
    CM_MCS_HIGH_PASS(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint16_t frequencyIndex,
                     std::uint8_t slopeCode);
    // Both filters of the channel; the high pass is sent.
    CM_MCS_HIGH_PASS(std::uint8_t id, std::uint8_t io, std::uint8_t channel, const FilterSettings& highPass,
                     const FilterSettings& lowPass);
    ~CM_MCS_HIGH_PASS() override;
};

// 0x33: [io][channel][band][gain index][frequency index low][high][Q index][type][bypass].
class CM_MCS_PEQ : public LCmd
{
public:
    CM_MCS_PEQ(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t band,
               std::uint8_t gainIndex, std::uint16_t frequencyIndex, std::uint8_t qIndex, std::uint8_t type,
               std::uint8_t bypass);
    CM_MCS_PEQ(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t band,
               const PeqBand& bandRecord, std::uint8_t bypass);
    ~CM_MCS_PEQ() override;
};

// 0x34: [io][channel][gain index].
class CM_MCS_GAIN : public LCmd
{
public:
    CM_MCS_GAIN(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t gain);
    ~CM_MCS_GAIN() override;
};

// 0x35: [io][channel][muted], the byte passed through as given.
class CM_MCS_MUTE : public LCmd
{
public:
    CM_MCS_MUTE(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t muted);
    ~CM_MCS_MUTE() override;
};

// 0x36: [io][channel][0xFF when inverted is non-zero, else 0x00].
class CM_MCS_POLARITY : public LCmd
{
public:
    CM_MCS_POLARITY(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t inverted);
    ~CM_MCS_POLARITY() override;
};

// 0x37: [output][ratio][attack][release low][release high][threshold low byte].
class CM_MCS_LIMIT : public LCmd
{
public:
    CM_MCS_LIMIT(std::uint8_t id, std::uint8_t output, std::uint8_t ratio, std::uint8_t attack,
                 std::uint16_t release, std::uint16_t threshold);
    // Ratio, attack and release from the record; the threshold is passed on its own.
    CM_MCS_LIMIT(std::uint8_t id, std::uint8_t output, const LimiterSettings& limiter,
                 std::uint16_t threshold);
    ~CM_MCS_LIMIT() override;
};

// 0x38: [io][channel][delay low][delay high], samples at 48 kHz.
class CM_MCS_DELAY : public LCmd
{
public:
    CM_MCS_DELAY(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t delayLow,
                 std::uint8_t delayHigh);
    ~CM_MCS_DELAY() override;
};

// 0x39: [mode: 0 normal, 1 pink noise, 2 white noise, 3 sine][sine frequency index].
class CM_MCS_WORK_MODE : public LCmd
{
public:
    CM_MCS_WORK_MODE(std::uint8_t id, std::uint8_t mode, std::uint8_t sineFrequencyIndex);
    ~CM_MCS_WORK_MODE() override;
};

// 0x3A: [output][routing byte: bit i set = input i feeds the output].
class CM_MCS_MATRIX : public LCmd
{
public:
    CM_MCS_MATRIX(std::uint8_t id, std::uint8_t output, std::uint8_t routing);
    ~CM_MCS_MATRIX() override;
};
