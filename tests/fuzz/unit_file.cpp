// Reads arbitrary bytes as a unit file of both builds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/preset_records.h"
#include "unit/unit_file.h"

namespace {

void Check(const ModelParams& model, std::string_view bytes)
{
    const UnitFileContent content = ReadUnitFile(model, bytes);
    if (content.check != UnitFileCheck::Ok) return;
    const std::size_t slotSize = PresetSlotSize(model);
    const std::size_t lineSize = UnitFileLineSize(model);
    for (int k = 0; k < kPresetCount; ++k) {
        const std::string& line = content.lines[k];
        // Every accepted record is whole and lies where its position says.
        if (line.size() != slotSize || bytes.substr(kUnitFileMagicSize + lineSize * k, slotSize) != line)
            std::abort();
        (void)IsUnitFileLinePresent(line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(kModel3x6, bytes);
    Check(kModel4x8, bytes);
    // Small inputs rarely reach the record split: also try them behind a right magic, padded
    // to the smallest whole file.
    for (const ModelParams* model : {&kModel3x6, &kModel4x8}) {
        std::string padded(model->UNIT_FILE_MAGIC);
        padded.append(bytes.substr(0, UnitFileSize(*model)));
        if (padded.size() < UnitFileSmallestSize(*model)) padded.resize(UnitFileSmallestSize(*model), 'd');
        Check(*model, padded);
    }
    return 0;
}
