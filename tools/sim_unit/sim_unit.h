#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/sim_unit/sim_unit_options.h"
#include "unit/channel_copy_table.h"
#include "unit/model_params.h"

class LUnitControl;

// The behaviour of one processor unit: its current settings, its 32 stored presets with their
// names and status, its device id, lock and test-signal state and its moving levels. Takes one
// received frame at a time and gives the frame it answers with. Knows nothing of lines, time
// or threads (see SimUnitRunner).
class SimUnit
{
public:
    explicit SimUnit(const SimUnitOptions& options);
    ~SimUnit();
    SimUnit(const SimUnit&) = delete;
    SimUnit& operator=(const SimUnit&) = delete;

    // One whole frame as it came off the line. Returns the reply frame; none for a frame that
    // is damaged, addressed to another unit, or the broadcast release.
    std::optional<std::vector<uint8_t>> Receive(std::span<const uint8_t> frame);

    const ModelParams& Model() const { return model_; }
    uint8_t DeviceId() const { return deviceId_; }
    bool Locked() const { return locked_; }
    const std::optional<std::string>& Password() const { return password_; }
    int CurrentPreset() const { return currentPreset_; }
    int SelectedPreset() const { return selectedPreset_; }
    uint8_t WorkMode() const { return workMode_; }
    uint8_t SineIndex() const { return sineIndex_; }
    std::string IdentifyText() const { return identifyText_; }

    // The current settings.
    const LUnitControl& Settings() const { return *settings_; }
    std::string SettingsText() const;

    // Stored presets by wire number 1..32: the record (status byte, then settings text), its
    // 14-byte name, and whether it holds a stored preset.
    std::string PresetRecord(int preset) const;
    std::string PresetName(int preset) const;
    bool PresetUsed(int preset) const;

    // The level of every channel (inputs, then outputs) that the next level request reports;
    // bit 24 of an output's value is its limiter flag.
    std::vector<uint32_t> NextLevels() const;

private:
    std::optional<std::vector<uint8_t>> Answer(uint8_t command, std::span<const uint8_t> payload);
    bool ApplyParameter(uint8_t command, std::span<const uint8_t> p);
    std::vector<uint8_t> CurrentRecord() const;
    void LoadRecord(const std::string& record);
    void LoadDefaults();
    std::vector<uint8_t> LevelPayload();

    ModelParams model_;
    ChannelCopyTable copyTable_;
    std::unique_ptr<LUnitControl> settings_;
    std::array<std::string, kPresetCount> presets_;
    std::optional<std::string> pendingName_;
    std::optional<std::string> password_;
    std::string identifyText_;
    uint8_t deviceId_ = 1;
    bool locked_ = false;
    int currentPreset_ = 0;
    int selectedPreset_ = 1;
    uint8_t workMode_ = 0;
    uint8_t sineIndex_ = 0;
    uint32_t levelStep_ = 0;
};

// A frame as the unit sends it: byte 2 carries the answering unit's id, byte 3 is 0.
std::vector<uint8_t> UnitReplyFrame(uint8_t unitId, uint8_t code, std::span<const uint8_t> payload);
