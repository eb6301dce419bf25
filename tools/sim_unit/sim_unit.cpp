/*
 * Simulates one processor unit on its frame protocol. Receive checks a frame's address, Answer
 * picks the reply by command code, and ApplyParameter validates the indices of single-parameter
 * commands and passes them to LUnitControl. The current settings live in LUnitControl, while each
 * of the 32 stored presets is a string record: one status byte, then settings text. CurrentRecord
 * builds the same layout, so store, recall, download and block reads move whole records between
 * the two. Every reply is built by UnitReplyFrame with the unit id as it was when the request came
 * in.
 */
#include "tools/sim_unit/sim_unit.h"

#include <algorithm>
#include <cstdio>

#include "link/commands.h"
#include "link/frame_reassembler.h"
#include "unit/preset_records.h"
#include "unit/settings_text.h"
#include "unit/unit_control.h"

namespace {

// The answer to a request the unit cannot carry out (unknown command, short payload, index out
// of range): an empty frame of a code that the editor ignores. It still releases the editor's
// next request, as any frame does.
constexpr uint8_t kRefused = 0x00;

// Levels sweep up and down over this many level requests, each channel a little behind the one
// before it, so that every meter segment and every limiter lamp lights now and then.
constexpr uint32_t kLevelPeriod = 24;
constexpr uint32_t kLevelTop = 10485760; // lights every segment
// Output levels above this carry the limiter flag. With a period of 24 that means rise 11 or 12;
// for example 10485760 * 11 / 12 = 9612373, so each output's lamp is lit at phases 11 to 13.
constexpr uint32_t kLimiterLevel = 9389877;

// Pads the number to two digits, so 7 gives "User Preset 07", and the name takes exactly
// kPresetNameSize bytes of the buffer.
std::string PresetNameFor(int preset)
{
    char name[16];
    std::snprintf(name, sizeof name, "User Preset %02d", preset);
    return std::string(name, kPresetNameSize);
}

} // namespace

// Lays out DLE STX, id, a zero byte, LEN, code, payload and DLE ETX, then an XOR of every earlier
// byte, DLE and STX included. LEN counts the code byte plus the payload, so a 2-byte payload gives
// LEN 3 and an 11-byte frame. A payload longer than kMaxPayload is cut to that size.
std::vector<uint8_t> UnitReplyFrame(uint8_t unitId, uint8_t code, std::span<const uint8_t> payload)
{
    const size_t size = std::min(payload.size(), CommandFrame::kMaxPayload);
    std::vector<uint8_t> frame;
    frame.reserve(size + CommandFrame::kOverhead + 1);
    for (uint8_t b :
         {CommandFrame::kDle, CommandFrame::kStx, unitId, uint8_t{0}, static_cast<uint8_t>(size + 1), code})
        frame.push_back(b);
    for (size_t i = 0; i < size; ++i)
        frame.push_back(payload[i]);
    frame.push_back(CommandFrame::kDle);
    frame.push_back(CommandFrame::kEtx);
    uint8_t check = 0;
    for (uint8_t b : frame)
        check ^= b;
    frame.push_back(check);
    return frame;
}

SimUnit::SimUnit(const SimUnitOptions& options)
    : model_(options.model), copyTable_(BuildChannelCopyTable(model_)),
      settings_(std::make_unique<LUnitControl>(model_)), deviceId_(options.deviceId)
{
    // The stored password always has kPasswordSize bytes, so kPassSubmit can compare it byte for
    // byte, and a unit given a password starts locked.
    if (options.lockPassword) {
        // Four bytes on the wire; the editor fills a shorter password with zero bytes.
        password_ = options.lockPassword->substr(0, mcs::kPasswordSize);
        password_->resize(mcs::kPasswordSize, '\0');
        locked_ = true;
    }
    const std::string_view type = model_.UNIT_TYPE_TEXT;
    std::string_view version = model_.UNIT_VERSION_TEXT;
    // When the version text begins with the type text, only the rest is kept, so the defaults join
    // without repeating the type: "3x6 " and "3x6 V017" give "3x6 V017".
    if (version.substr(0, type.size()) == type) version.remove_prefix(type.size());
    identifyText_ =
        options.typeText.value_or(std::string(type)) + options.versionText.value_or(std::string(version));

    // A free slot holds status byte 0 and then the default settings text, so recalling it loads
    // the defaults like any other record.
    const std::string freeRecord = std::string(1, '\0') + BuildSettingsText(DefaultSettings(model_), model_);
    presets_.fill(freeRecord);
    for (int preset : options.presets) {
        // Numbers outside 1 to 32 are skipped, and a repeated number writes the same record again.
        // Preset 5, for instance, gets every input gain 115.
        if (preset < 1 || preset > kPresetCount) continue;
        // Each stored preset differs from the defaults in its name and in its input gains, so
        // that a recall shows on the pages.
        UnitSettings s = DefaultSettings(model_);
        s.name = PresetNameFor(preset);
        for (auto& input : s.inputs)
            input.gain = static_cast<uint8_t>(120 - preset);
        presets_[preset - 1] =
            std::string(1, static_cast<char>(kPresetPresent)) + BuildSettingsText(s, model_);
    }
}

SimUnit::~SimUnit() = default;

std::string SimUnit::SettingsText() const
{
    return settings_->GetSettingsText();
}

std::string SimUnit::PresetRecord(int preset) const
{
    if (preset < 1 || preset > kPresetCount) return {};
    return presets_[preset - 1];
}

std::string SimUnit::PresetName(int preset) const
{
    if (preset < 1 || preset > kPresetCount) return {};
    // The name is the kPresetNameSize bytes right after the status byte.
    return presets_[preset - 1].substr(1, kPresetNameSize);
}

bool SimUnit::PresetUsed(int preset) const
{
    if (preset < 1 || preset > kPresetCount) return false;
    // Free slots hold 0 in the status byte, so only kPresetPresent counts as used.
    return static_cast<uint8_t>(presets_[preset - 1][0]) == kPresetPresent;
}

std::optional<std::vector<uint8_t>> SimUnit::Receive(std::span<const uint8_t> frame)
{
    // A frame that IsSoundFrame rejects, a release, and a frame for another id get no reply.
    // Frames sent to the broadcast id reach this unit too.
    if (!IsSoundFrame(frame)) return std::nullopt;
    const uint8_t target = frame[CommandFrame::kTargetOffset];
    const uint8_t command = frame[CommandFrame::kCommandOffset];
    if (command == mcs::kRelease) {
        // The editor leaves: a unit with a password is locked again for the next one.
        if (target == deviceId_ || target == mcs::kBroadcastId) locked_ = password_.has_value();
        return std::nullopt;
    }
    if (target != deviceId_ && target != mcs::kBroadcastId) return std::nullopt;
    // LEN also counts the command byte, hence the len - 1 payload bytes.
    const size_t len = frame[CommandFrame::kLenOffset];
    return Answer(command, frame.subspan(CommandFrame::kPayloadOffset, len - 1));
}

std::optional<std::vector<uint8_t>> SimUnit::Answer(uint8_t command, std::span<const uint8_t> p)
{
    // Copied before the switch: every reply frame uses this copy, not deviceId_.
    const uint8_t id = deviceId_;
    auto reply = [id](uint8_t code, std::span<const uint8_t> payload = {}) {
        return UnitReplyFrame(id, code, payload);
    };
    auto refuse = [&] { return reply(kRefused); };
    auto ack = [&] { return reply(mcs::kReplyAck); };
    const int blocks = model_.TRANSFER_BLOCKS;

    switch (command) {
    case mcs::kProbe: return reply(mcs::kReplyProbe);
    // Keep-alive and several setters acknowledge by echoing their own command code with an empty
    // payload.
    case mcs::kKeepAlive: return reply(command);
    case mcs::kIdentify: {
        std::vector<uint8_t> text(identifyText_.begin(), identifyText_.end());
        return reply(mcs::kReplyIdentify, text);
    }
    case mcs::kCurrentPreset: {
        const uint8_t preset = static_cast<uint8_t>(currentPreset_);
        return reply(mcs::kReplyCurrentPreset, std::span(&preset, 1));
    }
    case mcs::kChangeDeviceId:
        // Neither 0 nor the broadcast id can become a unit id.
        if (p.empty() || p[0] == 0 || p[0] == mcs::kBroadcastId) return refuse();
        deviceId_ = p[0];
        return reply(command); // still from the old id: the unit answers before it changes
    case mcs::kRecallPreset:
        // Preset 0 stands for the defaults. Numbers 1 to 32 load that slot's record, used or free,
        // and become the current preset.
        if (p.empty() || p[0] > kPresetCount) return refuse();
        if (p[0] == 0)
            LoadDefaults();
        else
            LoadRecord(presets_[p[0] - 1]);
        currentPreset_ = p[0];
        return ack();
    case mcs::kStorePreset: {
        if (p.empty() || p[0] < 1 || p[0] > kPresetCount) return refuse();
        // A name sent by kPresetName goes into the current settings before they are snapshotted.
        // pendingName_ stays set, so later stores reuse it until a factory reset.
        if (pendingName_) settings_->SetPresetName(std::string_view(*pendingName_));
        const std::vector<uint8_t> record = CurrentRecord();
        presets_[p[0] - 1].assign(record.begin(), record.end());
        currentPreset_ = p[0];
        return reply(command);
    }
    case mcs::kPresetStatus: {
        // One byte per slot in wire order 1 to 32: kPresetPresent when used, 0 when free.
        std::vector<uint8_t> status(kPresetCount);
        for (int k = 0; k < kPresetCount; ++k)
            status[k] = PresetUsed(k + 1) ? kPresetPresent : 0x00;
        return reply(mcs::kReplyPresetStatus, status);
    }
    case mcs::kFactoryReset: {
        // Frees every slot and returns the settings, current preset, selected preset and pending
        // name to their start values. Device id, lock and password are kept.
        const std::string freeRecord =
            std::string(1, '\0') + BuildSettingsText(DefaultSettings(model_), model_);
        presets_.fill(freeRecord);
        LoadDefaults();
        currentPreset_ = 0;
        selectedPreset_ = 1;
        pendingName_.reset();
        return ack();
    }
    case mcs::kSelectPreset:
        // Only chooses the slot that kReadPresetBlock reads; nothing is loaded.
        if (p.empty() || p[0] < 1 || p[0] > kPresetCount) return refuse();
        selectedPreset_ = p[0];
        return ack();
    case mcs::kDownload: {
        // p[0] is the block number and p[1] a zero-based slot index, unlike the wire numbers of
        // recall and store. The data lands at kBlockDataSize times the block, so block 0 also
        // rewrites the status byte, and bytes past the record's end are dropped. The reply echoes
        // the block number.
        if (p.size() < 2 || p[0] >= blocks || p[1] >= kPresetCount || p.size() - 2 > kBlockDataSize)
            return refuse();
        std::string& record = presets_[p[1]];
        const size_t offset = kBlockDataSize * p[0];
        const size_t count = std::min(p.size() - 2, record.size() - offset);
        std::copy_n(p.begin() + 2, count, record.begin() + static_cast<std::ptrdiff_t>(offset));
        return reply(mcs::kReplyDownloadBlock, p.first(1));
    }
    case mcs::kPresetName:
        // Only the first kPresetNameSize bytes are kept, and the name takes effect at the next
        // kStorePreset.
        if (p.size() < static_cast<std::size_t>(kPresetNameSize)) return refuse();
        pendingName_ = std::string(p.begin(), p.begin() + kPresetNameSize);
        return ack();
    case mcs::kReadSettingsBlock:
    case mcs::kReadPresetBlock: {
        if (p.empty() || p[0] >= blocks) return refuse();
        // The reply starts with the block number, followed by that block as BlockData cuts it from
        // a status-plus-text record. kReadSettingsBlock reads the current settings;
        // kReadPresetBlock reads the slot chosen by kSelectPreset.
        std::vector<uint8_t> payload{p[0]};
        std::string record;
        if (command == mcs::kReadSettingsBlock) {
            const std::vector<uint8_t> current = CurrentRecord();
            record.assign(current.begin(), current.end());
        } else {
            record = presets_[selectedPreset_ - 1];
        }
        const std::string_view data = BlockData(model_, record, p[0]);
        payload.insert(payload.end(), data.begin(), data.end());
        return reply(command == mcs::kReadSettingsBlock ? mcs::kReplySettingsBlock : mcs::kReplyPresetBlock,
                     payload);
    }
    case mcs::kReadPresetName: {
        // Here p[0] is zero-based: 0 asks for preset 1, and the reply is that index followed by
        // the name.
        if (p.empty() || p[0] >= kPresetCount) return refuse();
        const std::string name = PresetName(p[0] + 1);
        std::vector<uint8_t> payload{p[0]};
        payload.insert(payload.end(), name.begin(), name.end());
        return reply(mcs::kReplyPresetName, payload);
    }
    case mcs::kCopyChannel:
        if (p.empty() || !settings_->CopyChannel(p[0])) return refuse();
        return ack();
    case mcs::kLockStatus: {
        std::vector<uint8_t> status(mcs::kLockStatusSize, 0);
        // Only byte 5 of the kLockStatusSize bytes carries state: 1 for locked, 0 for unlocked.
        status[5] = locked_ ? 1 : 0;
        return reply(mcs::kReplyLockStatus, status);
    }
    case mcs::kPassSubmit: {
        // A nonzero p[0] is answered as rejected. With p[0] at 0 and no password set, any
        // submission is accepted; otherwise p[1] to p[4] must match, and a match unlocks. A
        // mismatch leaves the lock as it was. The reply echoes p[0] and then 1 or 0.
        if (p.size() < 1 + mcs::kPasswordSize) return refuse();
        uint8_t accepted = 1;
        if (p[0] != 0) {
            accepted = 0;
        } else if (password_) {
            accepted = std::equal(password_->begin(), password_->end(), p.begin() + 1, p.begin() + 5) ? 1 : 0;
            if (accepted) locked_ = false;
        }
        const uint8_t result[2] = {p[0], accepted};
        return reply(mcs::kReplyPassSubmit, result);
    }
    case mcs::kSetLock:
        if (p.size() < mcs::kPasswordSize) return refuse();
        // The first kPasswordSize bytes become the new password, and the unit locks at once.
        password_ = std::string(p.begin(), p.begin() + mcs::kPasswordSize);
        locked_ = true;
        return reply(command);
    case mcs::kWorkMode:
        if (p.size() < 2) return refuse();
        workMode_ = p[0];
        sineIndex_ = p[1];
        return reply(command);
    // Each level request moves the sweep on by one step.
    case mcs::kLevels: return reply(mcs::kReplyLevels, LevelPayload());
    default:
        // Commands whose code lies between kGate and kMatrix go to ApplyParameter. Any other code,
        // or a parameter it turns down, gets the kRefused frame.
        if (command >= mcs::kGate && command <= mcs::kMatrix && ApplyParameter(command, p))
            return reply(command);
        return refuse();
    }
}

bool SimUnit::ApplyParameter(uint8_t command, std::span<const uint8_t> p)
{
    // Little-endian: bytes 0x34, 0x12 at the given offset give 0x1234.
    auto word = [&](size_t at) { return static_cast<uint16_t>(p[at] | p[at + 1] << 8); };
    // p[0] picks the side (0 for input, 1 for output), p[1] the channel on that side, and need is
    // the smallest payload accepted. For example, {1, 2, 30} passes for kGain when N_OUT is above
    // 2 and sets output 2 to 30.
    auto channelOk = [&](size_t need) {
        return p.size() >= need && p[0] <= 1 && p[1] < (p[0] == 0 ? model_.N_IN : model_.N_OUT);
    };
    LUnitControl& s = *settings_;
    switch (command) {
    case mcs::kGate:
        // Gate and limiter take a bare channel index with no side byte: gates work on inputs,
        // limiters on outputs.
        if (p.size() < 5 || p[0] >= model_.N_IN) return false;
        s.SetGate(p[0], GateSettings{p[1], word(2), p[4]});
        return true;
    case mcs::kLimit:
        if (p.size() < 6 || p[0] >= model_.N_OUT) return false;
        s.SetLimit(p[0], LimiterSettings{p[1], p[2], word(3), p[5]});
        return true;
    case mcs::kLowPass:
    case mcs::kHighPass: {
        if (!channelOk(5)) return false;
        // The crossover is read, one of its two filters is changed, and both are written back, so
        // the other filter keeps its value.
        XoverSettings x = s.GetXover(p[0], p[1]);
        FilterSettings& f = command == mcs::kHighPass ? x.highPass : x.lowPass;
        f.frequency = word(2);
        f.slope = p[4];
        s.SetCrossover(p[0], p[1], x.highPass, x.lowPass, command == mcs::kHighPass ? 1 : 0);
        return true;
    }
    case mcs::kPeq:
        // The band index is checked against the input or output band count, depending on p[0].
        if (!channelOk(9) || p[2] >= (p[0] == 0 ? kInputBands : kOutputBands)) return false;
        s.SetPeq(p[0], p[1], p[2], PeqBand{p[3], word(4), p[6], p[7]}, p[8]);
        return true;
    case mcs::kGain:
        if (!channelOk(3)) return false;
        s.SetGain(p[0], p[1], p[2]);
        return true;
    case mcs::kMute:
        if (!channelOk(3)) return false;
        s.SetMute(p[0], p[1], p[2]);
        return true;
    case mcs::kPolarity:
        if (!channelOk(3)) return false;
        s.SetPolarity(p[0], p[1], p[2] != 0);
        return true;
    case mcs::kDelay:
        if (!channelOk(4)) return false;
        s.SetDelay(p[0], p[1], word(2));
        return true;
    case mcs::kMatrix:
        if (p.size() < 2 || p[0] >= model_.N_OUT) return false;
        s.SetMatrix(p[0], p[1]);
        return true;
    default: return false;
    }
}

std::vector<uint8_t> SimUnit::CurrentRecord() const
{
    // Uses the same layout as a stored record, with status kPresetPresent, so the result can be
    // written into a slot or cut into blocks.
    const std::string text = settings_->GetSettingsText();
    std::vector<uint8_t> record(text.size() + 1);
    record[0] = kPresetPresent;
    std::copy(text.begin(), text.end(), record.begin() + 1);
    return record;
}

void SimUnit::LoadRecord(const std::string& record)
{
    // Skips the status byte. When ParseSettingsText gives nothing, the current settings stay as
    // they are.
    const std::string_view text = std::string_view(record).substr(1);
    if (auto parsed = ParseSettingsText(text, settings_->Settings(), model_)) settings_->SetSettings(*parsed);
}

void SimUnit::LoadDefaults()
{
    settings_->SetSettings(DefaultSettings(model_));
}

std::vector<uint32_t> SimUnit::NextLevels() const
{
    const int channels = model_.N_IN + model_.N_OUT;
    std::vector<uint32_t> levels(channels);
    for (int c = 0; c < channels; ++c) {
        // Channel c runs 3 steps ahead of channel c - 1 on a triangle wave. Phase 0 gives 0, phase
        // 3 gives kLevelTop * 3 / 12 = 2621440, and phase 12 gives kLevelTop. Only outputs, from
        // index N_IN on, can get the limiter flag.
        const uint32_t phase = (levelStep_ + 3u * static_cast<uint32_t>(c)) % kLevelPeriod;
        const uint32_t rise = phase <= kLevelPeriod / 2 ? phase : kLevelPeriod - phase;
        uint32_t level = static_cast<uint32_t>(uint64_t{kLevelTop} * rise / (kLevelPeriod / 2));
        if (c >= model_.N_IN && level > kLimiterLevel) level |= mcs::kLevelLimiterFlag;
        levels[c] = level;
    }
    return levels;
}

std::vector<uint8_t> SimUnit::LevelPayload()
{
    std::vector<uint8_t> payload;
    // Each level goes out as four bytes, low byte first, inputs then outputs. The step advances
    // only afterwards, so NextLevels called before a request shows what that request will report.
    for (uint32_t level : NextLevels())
        for (int shift = 0; shift < 32; shift += 8)
            payload.push_back(static_cast<uint8_t>(level >> shift));
    ++levelStep_;
    return payload;
}
