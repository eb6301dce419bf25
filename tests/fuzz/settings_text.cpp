// Feeds arbitrary bytes to the settings text parser of both builds, as a ".prs" file would, and
// saves and opens again what the model took. First byte: the build; the rest: the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "link/lcmd.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/settings_ranges.h"
#include "unit/settings_text.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

namespace {

class CountingWindow : public UnitWindow
{
public:
    std::size_t sent = 0;
    bool GetUpdating() const override { return false; }
    uint8_t GetDeviceId() const override { return 1; }
    void SendCommand(const LCmd& command, int) override
    {
        if (!command.IsValid() || command.GetFrame(LCmd::kModeFrame).empty()) std::abort();
        ++sent;
    }
    void SetPresetName(int, const std::string&) override {}
    std::optional<std::string> AskUnitFileName() override { return std::nullopt; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const ModelParams& model = (data[0] & 1) ? kModel4x8 : kModel3x6;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t textSize = SettingsTextSize(model);

    CountingWindow window;
    LUnitControl unit(model, window);
    const std::string before = unit.GetSettingsText();
    const std::optional<RangeAdjustments> adjusted = unit.LoadSettingsText(text);
    if (adjusted.has_value() != (text.size() >= textSize)) std::abort();
    if (adjusted) {
        // The whole setting went out; a text with every value in range is stored whole, and a
        // value brought into range came down to its top.
        if (window.sent != static_cast<std::size_t>(1 + 15 * model.N_IN + 13 * model.N_OUT)) std::abort();
        const std::string taken = unit.GetSettingsText();
        if (adjusted->empty() && taken != text.substr(0, textSize)) std::abort();
        for (const RangeAdjustment& a : *adjusted)
            if (a.kept >= a.held || a.field.empty()) std::abort();
        // What the editor writes opens again to the same values, with nothing to bring into range.
        const std::string saved = PresetFileBytes(taken);
        if (saved.size() != static_cast<std::size_t>(model.PRESET_FILE_SIZE)) std::abort();
        LUnitControl again(model, window);
        const std::optional<RangeAdjustments> reopened = again.LoadSettingsText(saved);
        if (!reopened || !reopened->empty() || again.GetSettingsText() != taken) std::abort();
    } else if (window.sent != 0 || unit.GetSettingsText() != before) {
        std::abort();
    }

    // The parse itself keeps every byte as it stands.
    if (text.size() >= textSize) {
        const auto image = ParseSettingsText(text, DefaultSettings(model), model);
        if (!image || BuildSettingsText(*image, model) != text.substr(0, textSize)) std::abort();
    }
    return 0;
}
