#pragma once

// The model of one processor unit: its settings image, the preset-used flags, the bank read by
// an upload and the ids found by the device-id scan. Every change goes into the image first;
// then the setter sends its command, unless the window is filling its controls.
//
// Indexes beyond the model (io other than 0 or 1, channel, band, preset, scan entry, copy row)
// are refused: a setter stores and sends nothing, a getter answers the field's zero value.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "unit/block_assembler.h"
#include "unit/model_params.h"
#include "unit/preset_records.h"
#include "unit/settings_ranges.h"
#include "unit/settings_types.h"
#include "unit/unit_file.h"

class LCmd;
class UnitWindow;

inline constexpr int kScanIdCount = 254;

struct XoverSettings
{
    FilterSettings highPass;
    FilterSettings lowPass;
    bool operator==(const XoverSettings&) const = default;
};

struct SaveUnitFileResult
{
    enum class Status
    {
        Saved,
        Cancelled,
        WriteFailed,
    };
    Status status = Status::Cancelled;
    std::string path;  // the file written or tried
    std::string error; // why it failed
};

class LUnitControl
{
public:
    // With a silent window: stores only, never sends (the simulated unit's model).
    explicit LUnitControl(const ModelParams& model);
    // The window must outlive the model.
    LUnitControl(const ModelParams& model, UnitWindow& window);

    const ModelParams& Model() const { return model_; }
    const UnitSettings& Settings() const { return settings_; }
    // Replaces the whole image without sending; refused (false) when its channel counts do not
    // fit the model.
    bool SetSettings(const UnitSettings& settings);

    // Setters: store, then send with append 0 unless the window is filling its controls.
    // io is 0 for an input, 1 for an output.
    void SetGate(int input, const GateSettings& gate);
    void SetLimit(int output, const LimiterSettings& limiter);
    void SetPeq(int io, int channel, int band, const PeqBand& values, uint8_t bypass);
    // Stores both filters; sends only the high pass (which = 1) or the low pass (which = 0).
    void SetCrossover(int io, int channel, const FilterSettings& highPass, const FilterSettings& lowPass,
                      int which);
    void SetGain(int io, int channel, uint8_t gain);
    void SetDelay(int io, int channel, uint16_t samples);
    void SetPolarity(int io, int channel, bool inverted);
    void SetMute(int io, int channel, uint8_t muted);
    void SetMatrix(int output, uint8_t routing);

    uint8_t GetGain(int io, int channel) const;
    bool GetMute(int io, int channel) const;
    bool GetPolarity(int io, int channel) const;
    GateSettings GetGate(int input) const;
    LimiterSettings GetLimit(int output) const;
    XoverSettings GetXover(int io, int channel) const;
    PeqBand GetPeqBand(int io, int channel, int band) const;
    bool GetPeqBypass(int io, int channel, int band) const;
    uint16_t GetDelay(int io, int channel) const;
    uint8_t GetMatrix(int output) const;
    // The 14 name bytes of the image, raw.
    const std::string& GetName() const { return settings_.name; }

    // Presets. k is the flag index 0..31 (wire number k + 1).
    // Flag k = (payload byte k == 0xFF); missing bytes leave their flags cleared.
    void SetPresetStatus(std::span<const uint8_t> payload);
    bool IsPresetUsed(int k) const;
    void SetPresetUsed(int k);
    // Copies 14 name bytes into the image; fewer are filled with blanks, more are cut.
    void SetPresetName(std::string_view name);
    void SetPresetName(std::span<const uint8_t> name);
    // Shows the name of reply 41 (index byte, 14 name bytes) for the preset of wire number
    // `preset` (1..32). Control bytes and 0x7F show as blanks, missing bytes as blanks.
    void ShowPresetName(int preset, std::span<const uint8_t> payload);
    // Every preset of the list back to "Default Preset".
    void ResetPresetNames();
    void SetScanIdAt(int k, uint8_t id);
    uint8_t GetScanIdAt(int k) const;

    // The image as a settings text (SETTINGS_TEXT_SIZE bytes).
    std::string GetSettingsText() const;
    // Loads a ".prs" body (at least SETTINGS_TEXT_SIZE bytes), every value brought into its
    // range (unit/settings_ranges.h), and sends the whole setting with append 1. Answers what
    // was brought into range; no value for a text too short, which changes and sends nothing.
    [[nodiscard]] std::optional<RangeAdjustments> LoadSettingsText(std::string_view text);

    // One block of the current settings (payload of reply 36); sends nothing. When it completed
    // the record, the image holds it, every value brought into its range, and the answer is
    // what was brought into range; no value before that.
    std::optional<RangeAdjustments> ReceiveSettingsBlock(std::span<const uint8_t> payload);
    // One block of stored preset `slot` (1..32; payload of reply 40). True when it completed
    // the record, which is then filed in that slot of the bank.
    bool ReceivePresetBlock(int slot, std::span<const uint8_t> payload);
    // An upload starts: forgets the records of earlier uploads, so that the unit file holds
    // only what this one read.
    void ClearPresetBank();
    // Slot k of the bank (0..31), when an upload filled it.
    const std::optional<PresetSlot>& GetPresetSlot(int k) const;

    // The unit file of the bank: the slots that are marked used and that the upload filled;
    // 'd' lines for the others.
    std::string GetUnitFileBytes() const;
    // Asks the window for a file name and writes the unit file whole.
    SaveUnitFileResult SaveUnitFile();

    // Copies one channel's settings to another in the image by copy index; sends nothing.
    // False for an index outside the table.
    bool CopyChannel(int index);

private:
    bool Sending() const;
    void Send(const LCmd& command, int append);
    InputSettings* Input(int channel);
    OutputSettings* Output(int channel);
    const InputSettings* Input(int channel) const;
    const OutputSettings* Output(int channel) const;
    bool ValidChannel(int io, int channel) const;
    // The one way a settings text, a file's or the unit's, comes into the image.
    std::optional<RangeAdjustments> TakeSettingsText(std::string_view text);

    ModelParams model_;
    UnitWindow* window_;
    UnitSettings settings_;
    std::array<bool, kPresetCount> presetUsed_{};
    std::array<std::optional<PresetSlot>, kPresetCount> presetBank_{};
    std::array<uint8_t, kScanIdCount> scanIds_{};
    BlockAssembler settingsBlocks_;
    BlockAssembler presetBlocks_;
    int presetBlocksSlot_ = 0;
};
