// Feeds arbitrary block payloads to the two block streams of the model and to a bare assembler.
// Input: first byte selects the build; then records of [length][selector][payload bytes].

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "unit/block_assembler.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/preset_records.h"
#include "unit/settings_text.h"
#include "unit/unit_control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const ModelParams& model = (data[0] & 1) ? kModel4x8 : kModel3x6;
    LUnitControl unit(model);
    BlockAssembler assembler(model);
    const std::size_t recordSize = PresetRecordSize(model);

    std::size_t pos = 1;
    while (pos + 2 <= size) {
        const std::size_t length = data[pos];
        const uint8_t selector = data[pos + 1];
        pos += 2;
        const std::size_t n = std::min(length, size - pos);
        const std::span<const uint8_t> payload(data + pos, n);
        pos += n;

        if (const auto record = assembler.Add(payload); record && record->size() != recordSize) std::abort();
        if (selector & 0x80) {
            const int slot = selector & 0x3F; // 0..63: includes slots the bank does not have
            if (unit.ReceivePresetBlock(slot, payload)) {
                const auto& filed = unit.GetPresetSlot(slot - 1);
                if (!filed || filed->number != slot || filed->record.size() != recordSize) std::abort();
            }
        } else {
            unit.ReceiveSettingsBlock(payload);
        }
        if (unit.GetSettingsText().size() != SettingsTextSize(model)) std::abort();
    }
    return 0;
}
