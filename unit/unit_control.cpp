/*
 * Keeps one unit's settings image and turns edits to it into commands for its window. Each setter
 * checks its indexes through Input, Output or ValidChannel, writes the image, and only then sends
 * one command, skipped while the window reports it is updating; getters read the same image.
 * Settings texts, whether a file's or one assembled from the unit's reply blocks, all enter
 * through TakeSettingsText, which parses onto the current image and brings values into range
 * before replacing it. Preset blocks are assembled per slot into a bank, and GetUnitFileBytes
 * writes out those slots that are also flagged used.
 */
#include "unit/unit_control.h"

#include "link/commands.h"
#include "unit/channel_copy_table.h"
#include "unit/settings_commands.h"
#include "unit/settings_text.h"
#include "unit/unit_window.h"

namespace {

// Settings changes go out with append 0 so that a dragged control sends only its latest value;
// a whole setting is queued with append 1 so that none of its commands replaces another.
constexpr int kAppendReplace = 0;
constexpr int kAppendQueue = 1;

// Values of the io argument; ValidChannel refuses any other value, so io 2 fails both tests.
constexpr int kInputIo = 0;
constexpr int kOutputIo = 1;

// One static instance shared by every model built without a window; it lives for the whole
// program, so it outlives each of them as the window pointer requires.
UnitWindow& Silent()
{
    static SilentUnitWindow window;
    return window;
}

// Mask bit of a channel or band: band 3 gives 0x08. Bands stop at kInputBands = 8, so every band
// bit fits the byte.
uint8_t Bit(int channel)
{
    return static_cast<uint8_t>(1u << channel);
}

// Cuts or pads to exactly kPresetNameSize bytes, the fixed name length SetSettings also demands;
// "ab" becomes "ab" followed by blanks.
std::string NameBytes(std::string_view name)
{
    std::string out(name.substr(0, kPresetNameSize));
    out.resize(kPresetNameSize, ' ');
    return out;
}

} // namespace

LUnitControl::LUnitControl(const ModelParams& model) : LUnitControl(model, Silent()) {}

// settings_ starts as the model's default image, so its vectors already have the sizes the setters
// index after checking only N_IN and N_OUT.
LUnitControl::LUnitControl(const ModelParams& model, UnitWindow& window)
    : model_(model), window_(&window), settings_(DefaultSettings(model)), settingsBlocks_(model),
      presetBlocks_(model)
{
}

bool LUnitControl::SetSettings(const UnitSettings& settings)
{
    // Setters and getters index these vectors by channel after checking only against N_IN and
    // N_OUT, so an image with other sizes would let them read or write outside the vectors.
    if (settings.inputs.size() != static_cast<std::size_t>(model_.N_IN) ||
        settings.outputs.size() != static_cast<std::size_t>(model_.N_OUT) ||
        settings.inputBypass.size() != static_cast<std::size_t>(model_.N_IN) ||
        settings.outputBypass.size() != static_cast<std::size_t>(model_.N_OUT) ||
        settings.name.size() != static_cast<std::size_t>(kPresetNameSize))
        return false;
    settings_ = settings;
    return true;
}

bool LUnitControl::Sending() const
{
    // Setters still store while this is false; only the command is skipped.
    return !window_->GetUpdating();
}

void LUnitControl::Send(const LCmd& command, int append)
{
    window_->SendCommand(command, append);
}

InputSettings* LUnitControl::Input(int channel)
{
    // Null for a channel outside the model; callers test it instead of indexing.
    return channel >= 0 && channel < model_.N_IN ? &settings_.inputs[channel] : nullptr;
}

OutputSettings* LUnitControl::Output(int channel)
{
    return channel >= 0 && channel < model_.N_OUT ? &settings_.outputs[channel] : nullptr;
}

const InputSettings* LUnitControl::Input(int channel) const
{
    return channel >= 0 && channel < model_.N_IN ? &settings_.inputs[channel] : nullptr;
}

const OutputSettings* LUnitControl::Output(int channel) const
{
    return channel >= 0 && channel < model_.N_OUT ? &settings_.outputs[channel] : nullptr;
}

bool LUnitControl::ValidChannel(int io, int channel) const
{
    return (io == kInputIo && Input(channel)) || (io == kOutputIo && Output(channel));
}

// --- setters ---------------------------------------------------------------------------------

void LUnitControl::SetGate(int input, const GateSettings& gate)
{
    InputSettings* in = Input(input);
    if (!in) return;
    in->gate = gate;
    if (Sending())
        Send(CM_MCS_GATE(window_->GetDeviceId(), static_cast<uint8_t>(input), gate.attack, gate.release,
                         gate.threshold),
             kAppendReplace);
}

void LUnitControl::SetLimit(int output, const LimiterSettings& limiter)
{
    OutputSettings* out = Output(output);
    if (!out) return;
    out->limiter = limiter;
    if (Sending())
        Send(CM_MCS_LIMIT(window_->GetDeviceId(), static_cast<uint8_t>(output), limiter.ratio, limiter.attack,
                          limiter.release, limiter.threshold),
             kAppendReplace);
}

void LUnitControl::SetPeq(int io, int channel, int band, const PeqBand& values, uint8_t bypass)
{
    // The band range depends on io: 0..7 for inputs, 0..4 for outputs.
    if (!ValidChannel(io, channel)) return;
    const int bands = io == kInputIo ? kInputBands : kOutputBands;
    if (band < 0 || band >= bands) return;
    // The bypass flag lives only in the channel's mask, bit band, not in the band record; bypass
    // on band 2 sets 0x04 and leaves the other bits.
    uint8_t& mask = io == kInputIo ? settings_.inputBypass[channel] : settings_.outputBypass[channel];
    if (io == kInputIo)
        settings_.inputs[channel].bands[band] = values;
    else
        settings_.outputs[channel].bands[band] = values;
    if (bypass)
        mask = static_cast<uint8_t>(mask | Bit(band));
    else
        mask = static_cast<uint8_t>(mask & ~Bit(band));
    if (Sending())
        Send(CM_MCS_PEQ(window_->GetDeviceId(), static_cast<uint8_t>(io), static_cast<uint8_t>(channel),
                        static_cast<uint8_t>(band), values.gain, values.frequency, values.q, values.type,
                        bypass),
             kAppendReplace);
}

void LUnitControl::SetCrossover(int io, int channel, const FilterSettings& highPass,
                                const FilterSettings& lowPass, int which)
{
    if (!ValidChannel(io, channel)) return;
    if (io == kInputIo) {
        settings_.inputs[channel].highPass = highPass;
        settings_.inputs[channel].lowPass = lowPass;
    } else {
        settings_.outputs[channel].highPass = highPass;
        settings_.outputs[channel].lowPass = lowPass;
    }
    // Both filters are already stored, so the image stays whole even though only one filter is
    // sent.
    if (!Sending()) return;
    const uint8_t id = window_->GetDeviceId();
    const auto i = static_cast<uint8_t>(io);
    const auto ch = static_cast<uint8_t>(channel);
    // Any which other than 1 sends the low pass.
    if (which == 1)
        Send(CM_MCS_HIGH_PASS(id, i, ch, highPass.frequency, highPass.slope), kAppendReplace);
    else
        Send(CM_MCS_LOW_PASS(id, i, ch, lowPass.frequency, lowPass.slope), kAppendReplace);
}

void LUnitControl::SetGain(int io, int channel, uint8_t gain)
{
    if (!ValidChannel(io, channel)) return;
    (io == kInputIo ? settings_.inputs[channel].gain : settings_.outputs[channel].gain) = gain;
    if (Sending())
        Send(CM_MCS_GAIN(window_->GetDeviceId(), static_cast<uint8_t>(io), static_cast<uint8_t>(channel),
                         gain),
             kAppendReplace);
}

void LUnitControl::SetDelay(int io, int channel, uint16_t samples)
{
    if (!ValidChannel(io, channel)) return;
    (io == kInputIo ? settings_.inputs[channel].delay : settings_.outputs[channel].delay) = samples;
    // The wire takes the delay low byte first: 300 samples (0x012C) sends 0x2C, then 0x01.
    if (Sending())
        Send(CM_MCS_DELAY(window_->GetDeviceId(), static_cast<uint8_t>(io), static_cast<uint8_t>(channel),
                          static_cast<uint8_t>(samples & 0xFF), static_cast<uint8_t>(samples >> 8)),
             kAppendReplace);
}

void LUnitControl::SetPolarity(int io, int channel, bool inverted)
{
    if (!ValidChannel(io, channel)) return;
    // Readers test for non-zero, so clearing must leave 0, whatever the byte held before (a
    // read-back or a copy may have brought another channel's bit).
    (io == kInputIo ? settings_.inputs[channel].polarity : settings_.outputs[channel].polarity) =
        inverted ? Bit(channel) : 0;
    if (Sending())
        Send(CM_MCS_POLARITY(window_->GetDeviceId(), static_cast<uint8_t>(io), static_cast<uint8_t>(channel),
                             inverted ? 1 : 0),
             kAppendReplace);
}

void LUnitControl::SetMute(int io, int channel, uint8_t muted)
{
    if (!ValidChannel(io, channel)) return;
    // Mute lives only in the io's mask, one bit per channel, not in the channel record.
    uint8_t& mask = io == kInputIo ? settings_.inputMute : settings_.outputMute;
    if (muted)
        mask = static_cast<uint8_t>(mask | Bit(channel));
    else
        mask = static_cast<uint8_t>(mask & ~Bit(channel));
    if (Sending())
        Send(CM_MCS_MUTE(window_->GetDeviceId(), static_cast<uint8_t>(io), static_cast<uint8_t>(channel),
                         muted),
             kAppendReplace);
}

void LUnitControl::SetMatrix(int output, uint8_t routing)
{
    OutputSettings* out = Output(output);
    if (!out) return;
    out->routing = routing;
    if (Sending())
        Send(CM_MCS_MATRIX(window_->GetDeviceId(), static_cast<uint8_t>(output), routing), kAppendReplace);
}

// --- getters ---------------------------------------------------------------------------------

uint8_t LUnitControl::GetGain(int io, int channel) const
{
    // A refused index answers 0, as for every getter's zero value.
    if (!ValidChannel(io, channel)) return 0;
    return io == kInputIo ? settings_.inputs[channel].gain : settings_.outputs[channel].gain;
}

bool LUnitControl::GetMute(int io, int channel) const
{
    if (!ValidChannel(io, channel)) return false;
    return ((io == kInputIo ? settings_.inputMute : settings_.outputMute) & Bit(channel)) != 0;
}

bool LUnitControl::GetPolarity(int io, int channel) const
{
    if (!ValidChannel(io, channel)) return false;
    return (io == kInputIo ? settings_.inputs[channel].polarity : settings_.outputs[channel].polarity) != 0;
}

GateSettings LUnitControl::GetGate(int input) const
{
    const InputSettings* in = Input(input);
    return in ? in->gate : GateSettings{};
}

LimiterSettings LUnitControl::GetLimit(int output) const
{
    const OutputSettings* out = Output(output);
    return out ? out->limiter : LimiterSettings{};
}

XoverSettings LUnitControl::GetXover(int io, int channel) const
{
    if (!ValidChannel(io, channel)) return {};
    if (io == kInputIo) return {settings_.inputs[channel].highPass, settings_.inputs[channel].lowPass};
    return {settings_.outputs[channel].highPass, settings_.outputs[channel].lowPass};
}

PeqBand LUnitControl::GetPeqBand(int io, int channel, int band) const
{
    // A band past the io's count answers a zero band instead of reaching outside the array.
    if (!ValidChannel(io, channel) || band < 0) return {};
    if (io == kInputIo) return band < kInputBands ? settings_.inputs[channel].bands[band] : PeqBand{};
    return band < kOutputBands ? settings_.outputs[channel].bands[band] : PeqBand{};
}

bool LUnitControl::GetPeqBypass(int io, int channel, int band) const
{
    if (!ValidChannel(io, channel) || band < 0 || band >= (io == kInputIo ? kInputBands : kOutputBands))
        return false;
    const uint8_t mask = io == kInputIo ? settings_.inputBypass[channel] : settings_.outputBypass[channel];
    return (mask & Bit(band)) != 0;
}

uint16_t LUnitControl::GetDelay(int io, int channel) const
{
    if (!ValidChannel(io, channel)) return 0;
    return io == kInputIo ? settings_.inputs[channel].delay : settings_.outputs[channel].delay;
}

uint8_t LUnitControl::GetMatrix(int output) const
{
    const OutputSettings* out = Output(output);
    return out ? out->routing : 0;
}

// --- presets, names, ids ---------------------------------------------------------------------

void LUnitControl::SetPresetStatus(std::span<const uint8_t> payload)
{
    // Every flag is rewritten: byte k equal to kPresetPresent sets flag k, any other byte clears
    // it, and so does a payload shorter than k + 1 bytes, so no flag survives from an earlier
    // status.
    for (int k = 0; k < kPresetCount; ++k)
        presetUsed_[k] = static_cast<std::size_t>(k) < payload.size() && payload[k] == kPresetPresent;
}

bool LUnitControl::IsPresetUsed(int k) const
{
    return k >= 0 && k < kPresetCount && presetUsed_[k];
}

void LUnitControl::SetPresetUsed(int k)
{
    if (k >= 0 && k < kPresetCount) presetUsed_[k] = true;
}

void LUnitControl::SetPresetName(std::string_view name)
{
    settings_.name = NameBytes(name);
}

void LUnitControl::SetPresetName(std::span<const uint8_t> name)
{
    SetPresetName(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

void LUnitControl::ShowPresetName(int preset, std::span<const uint8_t> payload)
{
    // preset is the 1-based wire number, not a flag index.
    if (preset < 1 || preset > kPresetCount) return;
    // The list shows text; control bytes from the unit (zeros above all, but also CR or LF)
    // would break its lines.
    std::string shown(kPresetNameSize, ' ');
    for (int i = 0; i < kPresetNameSize; ++i) {
        // Payload byte 0 is the index byte, so name byte i sits at i + 1; a short payload leaves
        // the remaining positions blank.
        const std::size_t at = static_cast<std::size_t>(i) + 1;
        if (at >= payload.size()) break;
        const uint8_t c = payload[at];
        if (c >= 0x20 && c != 0x7F) shown[i] = static_cast<char>(c);
    }
    window_->SetPresetName(preset, shown);
}

void LUnitControl::ResetPresetNames()
{
    const std::string name = kDefaultPresetName;
    for (int preset = 1; preset <= kPresetCount; ++preset)
        window_->SetPresetName(preset, name);
}

void LUnitControl::SetScanIdAt(int k, uint8_t id)
{
    // An out-of-range k is ignored, and reading it answers 0.
    if (k >= 0 && k < kScanIdCount) scanIds_[k] = id;
}

uint8_t LUnitControl::GetScanIdAt(int k) const
{
    return k >= 0 && k < kScanIdCount ? scanIds_[k] : 0;
}

// --- settings text and blocks ----------------------------------------------------------------

std::string LUnitControl::GetSettingsText() const
{
    return BuildSettingsText(settings_, model_);
}

std::optional<RangeAdjustments> LUnitControl::TakeSettingsText(std::string_view text)
{
    // Parses onto a copy of the current image, so a text too short leaves settings_ untouched.
    std::optional<UnitSettings> taken = ParseSettingsText(text, settings_, model_);
    if (!taken) return std::nullopt;
    // The adjustment runs on the parsed copy before it replaces the image, so settings_ never
    // takes an out-of-range value from a text.
    RangeAdjustments adjusted = BringIntoRange(*taken);
    settings_ = std::move(*taken);
    return adjusted;
}

std::optional<RangeAdjustments> LUnitControl::LoadSettingsText(std::string_view text)
{
    // The image is taken first and the commands are built from settings_ afterwards, so the unit
    // receives the values after range adjustment, not the raw text.
    std::optional<RangeAdjustments> adjusted = TakeSettingsText(text);
    if (!adjusted) return std::nullopt;
    for (const LCmd& command : BuildWholeSettingCommands(settings_, model_, window_->GetDeviceId()))
        Send(command, kAppendQueue);
    return adjusted;
}

std::optional<RangeAdjustments> LUnitControl::ReceiveSettingsBlock(std::span<const uint8_t> payload)
{
    // The assembler answers only when a block completes a record; earlier blocks give nothing, and
    // so does this method.
    const std::optional<std::string> record = settingsBlocks_.Add(payload);
    if (!record) return std::nullopt;
    // The status byte is not used.
    return TakeSettingsText(std::string_view(*record).substr(1));
}

bool LUnitControl::ReceivePresetBlock(int slot, std::span<const uint8_t> payload)
{
    if (slot < 1 || slot > kPresetCount || payload.empty()) return false;
    // A block whose first byte is 0 is block 0, the one that begins a record.
    const bool starts = payload[0] == 0;
    // A block 0 that the assembler would ignore must not move the record to another slot.
    if (starts && payload.size() < 1 + BlockDataSize(model_, 0)) return false;
    // Blocks of another preset than the one whose block 0 began the record do not belong to it.
    if (!starts && slot != presetBlocksSlot_) return false;
    const std::optional<std::string> record = presetBlocks_.Add(payload);
    // The slot is recorded only when the assembler actually entered a record, so a block 0 it
    // refused cannot claim the following blocks for another preset.
    if (starts && presetBlocks_.InRecord()) presetBlocksSlot_ = slot;
    if (!record) return false;
    // The bank is 0-based: preset 1 goes to presetBank_[0].
    presetBank_[slot - 1] = PresetSlot{static_cast<uint8_t>(slot), *record};
    return true;
}

void LUnitControl::ClearPresetBank()
{
    // Resetting the assembler and setting the slot to 0, which no preset number matches, drops a
    // record half read earlier; its later blocks are refused until a new block 0 arrives.
    presetBank_.fill(std::nullopt);
    presetBlocks_.Reset();
    presetBlocksSlot_ = 0;
}

const std::optional<PresetSlot>& LUnitControl::GetPresetSlot(int k) const
{
    // A static empty slot lets an out-of-range k return a reference too.
    static const std::optional<PresetSlot> kNone;
    return k >= 0 && k < kPresetCount ? presetBank_[k] : kNone;
}

// --- unit file -------------------------------------------------------------------------------

std::string LUnitControl::GetUnitFileBytes() const
{
    UnitFileSlots slots;
    // A slot needs both the used flag and a record from the upload; all others stay empty, and
    // BuildUnitFile fills their lines with kUnusedSlotByte.
    for (int k = 0; k < kPresetCount; ++k)
        if (presetUsed_[k] && presetBank_[k]) slots[k] = presetBank_[k];
    return BuildUnitFile(model_, slots);
}

SaveUnitFileResult LUnitControl::SaveUnitFile()
{
    SaveUnitFileResult result;
    const std::optional<std::string> chosen = window_->AskUnitFileName();
    // An empty name counts as a cancel, just like no answer.
    if (!chosen || chosen->empty()) {
        result.status = SaveUnitFileResult::Status::Cancelled;
        return result;
    }
    // WithExtension appends the extension unless the name already ends with it in any letter case,
    // so "A.UNT" would not gain a second one if the extension were ".unt".
    result.path = WithExtension(*chosen, kUnitFileExtension);
    const FileWriteResult written = WriteFileWhole(result.path, GetUnitFileBytes());
    result.status = written.ok ? SaveUnitFileResult::Status::Saved : SaveUnitFileResult::Status::WriteFailed;
    // The error is copied in every case; result.path already holds the name tried, whatever the
    // write did.
    result.error = written.error;
    return result;
}

// --- channel copy ----------------------------------------------------------------------------

bool LUnitControl::CopyChannel(int index)
{
    // The table is rebuilt from the model on each call, and index picks one of its rows.
    const ChannelCopyTable table = BuildChannelCopyTable(model_);
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return false;
    const ChannelCopyEntry e = table[index];
    // Sets the target's bit to the source's and leaves every other bit; mask 0x01 copied from 0 to
    // 2 gives 0x05.
    const auto copyBit = [](uint8_t& mask, int from, int to) {
        mask = static_cast<uint8_t>((mask & ~Bit(to)) | ((mask & Bit(from)) ? Bit(to) : 0));
    };
    // Keeps the target's high byte and takes the source's low byte: to 0x0134 and from 0x0250 give
    // 0x0150.
    const auto copyLowByte = [](uint16_t& to, uint16_t from) {
        to = static_cast<uint16_t>((to & 0xFF00) | (from & 0x00FF));
    };
    // Kind 0 copies an input, any other kind an output; the row's source and target index the
    // vectors directly.
    if (e.kind == 0) {
        const InputSettings& src = settings_.inputs[e.source];
        InputSettings& dst = settings_.inputs[e.target];
        // The whole record is copied, then the target's threshold is restored and only the
        // source's low byte is put in, so the threshold moves only by the byte that the settings
        // text carries.
        const uint16_t threshold = dst.gate.threshold;
        dst = src;
        dst.gate.threshold = threshold;
        copyLowByte(dst.gate.threshold, src.gate.threshold);
        // The band bypass mask belongs to the channel, so it is copied whole, while mute is a
        // single bit in a shared mask.
        settings_.inputBypass[e.target] = settings_.inputBypass[e.source];
        copyBit(settings_.inputMute, e.source, e.target);
    } else {
        const OutputSettings& src = settings_.outputs[e.source];
        OutputSettings& dst = settings_.outputs[e.target];
        // The target keeps its own routing, the inputs that feed it; everything else but the
        // threshold's high byte comes from the source.
        const uint8_t routing = dst.routing;
        const uint16_t threshold = dst.limiter.threshold;
        dst = src;
        dst.routing = routing;
        dst.limiter.threshold = threshold;
        copyLowByte(dst.limiter.threshold, src.limiter.threshold);
        settings_.outputBypass[e.target] = settings_.outputBypass[e.source];
        copyBit(settings_.outputMute, e.source, e.target);
    }
    return true;
}
