#pragma once

// What the preset tests of the unit and of the editor share: the two builds to run each suite
// in, and the unit file that a unit's bank makes.

#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/model_params.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

// The two builds, for suites that run in each; each test is named after its build.
struct BuildCase
{
    const char* name;
    ModelParams model;
};
inline void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.name;
}
inline const BuildCase kBuilds[] = {{"Build3x6", kModel3x6}, {"Build4x8", kModel4x8}};

// Names each test of a parameterised suite after its case's `name`.
inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// The unit file a unit's bank makes, put together by hand from the unit's own records: the
// magic, then per wire number 1 to 32 the slot number and the record, or a line of 'd'.
inline std::string ExpectedUnitFile(const ModelParams& model, const std::function<bool(int)>& used,
                                    const std::function<std::string(int)>& record)
{
    std::string file(model.UNIT_FILE_MAGIC);
    for (int preset = 1; preset <= 32; ++preset) {
        if (used(preset))
            file += static_cast<char>(preset) + record(preset);
        else
            file += std::string(static_cast<std::size_t>(model.PRESET_FILE_SIZE), 'd');
        file += "\r\n";
    }
    return file;
}
