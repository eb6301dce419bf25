// Feeds arbitrary bytes to the settings text parser of both builds, as a ".prs" file would.
// First byte: the build; the rest: the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "link/lcmd.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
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
    const bool loaded = unit.LoadSettingsText(text);
    if (loaded) {
        // Everything in range is stored whole, and the whole setting went out.
        if (unit.GetSettingsText() != text.substr(0, textSize)) std::abort();
        if (window.sent != static_cast<std::size_t>(1 + 15 * model.N_IN + 13 * model.N_OUT)) std::abort();
    } else if (window.sent != 0 || unit.GetSettingsText() != before) {
        std::abort();
    }

    // What the unit sends is kept byte for byte.
    if (text.size() >= textSize) {
        const auto image = ParseSettingsText(text, DefaultSettings(model), model, TextValues::AsSent);
        if (!image || BuildSettingsText(*image, model) != text.substr(0, textSize)) std::abort();
    }
    return 0;
}
