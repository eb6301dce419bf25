/*
 * Builds the unit's command frames. Each constructor hands LCmd its id and command code, then puts
 * the payload bytes in the order the unit reads them, with the addressing bytes first. The
 * record-taking constructors only pick fields out of the channel records and forward to the
 * byte-taking ones. AddressBytes and ChangeKey read that order back from a finished frame: the
 * command byte plus the bytes that say which input, output, channel or band it changes.
 */
#include "link/commands.h"

#include <algorithm>

namespace {

std::uint8_t LowByte(std::uint16_t value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

} // namespace

// Counts the payload bytes after the command byte that name what a command changes. Commands not
// listed, such as kWorkMode or kDownload, have none.
std::size_t mcs::AddressBytes(std::uint8_t command)
{
    switch (command) {
    case kGate:
    case kLimit:
    case kMatrix: return 1; // input or output
    case kLowPass:
    case kHighPass:
    case kGain:
    case kMute:
    case kPolarity:
    case kDelay: return 2; // io, channel
    case kPeq: return 3;   // io, channel, band
    default: return 0;
    }
}

std::optional<std::vector<std::uint8_t>> mcs::ChangeKey(std::span<const std::uint8_t> frame)
{
    constexpr std::size_t kCommand = CommandFrame::kCommandOffset;
    // A frame that ends at or before the command byte has no key.
    if (frame.size() <= kCommand) return std::nullopt;
    // A short frame gives a shorter key: a kPeq frame ending after its channel byte yields only
    // command, io and channel. Two frames share a key when their command and address bytes match,
    // whatever values follow.
    const std::size_t end = std::min(frame.size(), kCommand + 1 + AddressBytes(frame[kCommand]));
    return std::vector<std::uint8_t>(frame.begin() + kCommand,
                                     frame.begin() + static_cast<std::ptrdiff_t>(end));
}

CM_MCS_CMD::CM_MCS_CMD(std::uint8_t id, std::uint8_t code) : LCmd(id, code) {}

CM_MCS_CMD::CM_MCS_CMD(std::uint8_t id, std::uint8_t code, std::uint8_t byte) : LCmd(id, code)
{
    Put(byte);
}

CM_MCS_CMD::~CM_MCS_CMD() = default;

CM_MCS_DOWNLOAD::CM_MCS_DOWNLOAD(std::uint8_t id, std::uint8_t slotIndex, std::uint8_t blockNumber,
                                 std::span<const std::uint8_t> data)
    : LCmd(id, mcs::kDownload)
{
    // The block number goes before the slot index, the reverse of the parameter order.
    Put(blockNumber);
    Put(slotIndex);
    Put(data);
}

CM_MCS_DOWNLOAD::~CM_MCS_DOWNLOAD() = default;

namespace {

// Copies exactly `size` bytes of text, cut or filled with `fill`.
std::vector<std::uint8_t> FixedText(std::string_view text, std::size_t size, std::uint8_t fill)
{
    std::vector<std::uint8_t> bytes(size, fill);
    // Cuts or pads to size: with size 14 and blank fill, "Main" becomes "Main" followed by ten
    // blanks.
    std::copy_n(text.begin(), std::min(size, text.size()), bytes.begin());
    return bytes;
}

} // namespace

CM_MCS_PRESETNAME::CM_MCS_PRESETNAME(std::uint8_t id, std::string_view name) : LCmd(id, mcs::kPresetName)
{
    // Preset names are padded with blanks, and the passwords below with zero bytes.
    Put(FixedText(name, static_cast<std::size_t>(kPresetNameSize), ' '));
}

CM_MCS_PRESETNAME::~CM_MCS_PRESETNAME() = default;

CM_MCS_PASS_SUBMIT::CM_MCS_PASS_SUBMIT(std::uint8_t id, std::uint8_t selector, std::string_view password)
    : LCmd(id, mcs::kPassSubmit)
{
    Put(selector);
    Put(FixedText(password, mcs::kPasswordSize, 0));
}

CM_MCS_PASS_SUBMIT::~CM_MCS_PASS_SUBMIT() = default;

CM_MCS_SET_LOCK::CM_MCS_SET_LOCK(std::uint8_t id, std::string_view password) : LCmd(id, mcs::kSetLock)
{
    Put(FixedText(password, mcs::kPasswordSize, 0));
}

CM_MCS_SET_LOCK::~CM_MCS_SET_LOCK() = default;

CM_MCS_GATE::CM_MCS_GATE(std::uint8_t id, std::uint8_t input, std::uint8_t attack, std::uint16_t release,
                         std::uint16_t threshold)
    : LCmd(id, mcs::kGate)
{
    Put(input);
    Put(attack);
    PutWord(release);
    // Only the low byte of the threshold goes out, so 0x0123 travels as 0x23.
    Put(LowByte(threshold));
}

// The threshold comes from the separate argument; gate.threshold is not read.
CM_MCS_GATE::CM_MCS_GATE(std::uint8_t id, std::uint8_t input, const GateSettings& gate,
                         std::uint16_t threshold)
    : CM_MCS_GATE(id, input, gate.attack, gate.release, threshold)
{
}

CM_MCS_GATE::~CM_MCS_GATE() = default;

CM_MCS_LOW_PASS::CM_MCS_LOW_PASS(std::uint8_t id, std::uint8_t io, std::uint8_t channel,
                                 std::uint16_t frequencyIndex, std::uint8_t slopeCode)
    : LCmd(id, mcs::kLowPass)
{
    Put(io);
    Put(channel);
    PutWord(frequencyIndex);
    Put(slopeCode);
}

// Takes both filter records so that the low-pass and high-pass commands can be built from the same
// pair. Only the second, low-pass record is used here.
CM_MCS_LOW_PASS::CM_MCS_LOW_PASS(std::uint8_t id, std::uint8_t io, std::uint8_t channel,
                                 const FilterSettings&, const FilterSettings& lowPass)
    : CM_MCS_LOW_PASS(id, io, channel, lowPass.frequency, lowPass.slope)
{
}

CM_MCS_LOW_PASS::~CM_MCS_LOW_PASS() = default;

CM_MCS_HIGH_PASS::CM_MCS_HIGH_PASS(std::uint8_t id, std::uint8_t io, std::uint8_t channel,
                                   std::uint16_t frequencyIndex, std::uint8_t slopeCode)
    : LCmd(id, mcs::kHighPass)
{
    Put(io);
    Put(channel);
    PutWord(frequencyIndex);
    Put(slopeCode);
}

// Uses the first record, the high-pass one, and ignores the second.
CM_MCS_HIGH_PASS::CM_MCS_HIGH_PASS(std::uint8_t id, std::uint8_t io, std::uint8_t channel,
                                   const FilterSettings& highPass, const FilterSettings&)
    : CM_MCS_HIGH_PASS(id, io, channel, highPass.frequency, highPass.slope)
{
}

CM_MCS_HIGH_PASS::~CM_MCS_HIGH_PASS() = default;

CM_MCS_PEQ::CM_MCS_PEQ(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t band,
                       std::uint8_t gainIndex, std::uint16_t frequencyIndex, std::uint8_t qIndex,
                       std::uint8_t type, std::uint8_t bypass)
    : LCmd(id, mcs::kPeq)
{
    // io, channel and band come first, the three bytes AddressBytes counts for kPeq, so a PEQ
    // frame's key names the band it changes.
    Put(io);
    Put(channel);
    Put(band);
    Put(gainIndex);
    PutWord(frequencyIndex);
    Put(qIndex);
    Put(type);
    Put(bypass);
}

CM_MCS_PEQ::CM_MCS_PEQ(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t band,
                       const PeqBand& bandRecord, std::uint8_t bypass)
    : CM_MCS_PEQ(id, io, channel, band, bandRecord.gain, bandRecord.frequency, bandRecord.q, bandRecord.type,
                 bypass)
{
}

CM_MCS_PEQ::~CM_MCS_PEQ() = default;

CM_MCS_GAIN::CM_MCS_GAIN(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t gain)
    : LCmd(id, mcs::kGain)
{
    Put(io);
    Put(channel);
    Put(gain);
}

CM_MCS_GAIN::~CM_MCS_GAIN() = default;

CM_MCS_MUTE::CM_MCS_MUTE(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t muted)
    : LCmd(id, mcs::kMute)
{
    Put(io);
    Put(channel);
    Put(muted);
}

CM_MCS_MUTE::~CM_MCS_MUTE() = default;

CM_MCS_POLARITY::CM_MCS_POLARITY(std::uint8_t id, std::uint8_t io, std::uint8_t channel,
                                 std::uint8_t inverted)
    : LCmd(id, mcs::kPolarity)
{
    Put(io);
    Put(channel);
    // Any nonzero flag goes out as 0xFF and zero as 0x00, so inverted 1 sends 0xFF.
    Put(inverted != 0 ? 0xFF : 0x00);
}

CM_MCS_POLARITY::~CM_MCS_POLARITY() = default;

CM_MCS_LIMIT::CM_MCS_LIMIT(std::uint8_t id, std::uint8_t output, std::uint8_t ratio, std::uint8_t attack,
                           std::uint16_t release, std::uint16_t threshold)
    : LCmd(id, mcs::kLimit)
{
    Put(output);
    Put(ratio);
    Put(attack);
    PutWord(release);
    Put(LowByte(threshold));
}

// As with the gate, the threshold argument is used rather than limiter.threshold, and only its low
// byte travels.
CM_MCS_LIMIT::CM_MCS_LIMIT(std::uint8_t id, std::uint8_t output, const LimiterSettings& limiter,
                           std::uint16_t threshold)
    : CM_MCS_LIMIT(id, output, limiter.ratio, limiter.attack, limiter.release, threshold)
{
}

CM_MCS_LIMIT::~CM_MCS_LIMIT() = default;

CM_MCS_DELAY::CM_MCS_DELAY(std::uint8_t id, std::uint8_t io, std::uint8_t channel, std::uint8_t delayLow,
                           std::uint8_t delayHigh)
    : LCmd(id, mcs::kDelay)
{
    Put(io);
    Put(channel);
    // The caller splits the delay into two bytes, and the low byte goes first.
    Put(delayLow);
    Put(delayHigh);
}

CM_MCS_DELAY::~CM_MCS_DELAY() = default;

CM_MCS_WORK_MODE::CM_MCS_WORK_MODE(std::uint8_t id, std::uint8_t mode, std::uint8_t sineFrequencyIndex)
    : LCmd(id, mcs::kWorkMode)
{
    // kWorkMode has no address bytes, so every work-mode frame has the command byte alone as its
    // key.
    Put(mode);
    Put(sineFrequencyIndex);
}

CM_MCS_WORK_MODE::~CM_MCS_WORK_MODE() = default;

CM_MCS_MATRIX::CM_MCS_MATRIX(std::uint8_t id, std::uint8_t output, std::uint8_t routing)
    : LCmd(id, mcs::kMatrix)
{
    // output is kMatrix's single address byte, so each output's routing has a key of its own.
    Put(output);
    Put(routing);
}

CM_MCS_MATRIX::~CM_MCS_MATRIX() = default;
