/*
 * Builds the image a fresh model holds: one default input record is copied to every input, each
 * output gets its own record whose routing depends on its index, and the name, mute masks and
 * bypass masks start cleared or at the default name. Every vector is sized from the model's N_IN
 * and N_OUT, the sizes LUnitControl::SetSettings later demands.
 */
#include "unit/settings_types.h"

#include "unit/model_params.h"

namespace {

InputSettings DefaultInput()
{
    static constexpr uint16_t kBandFrequencies[kInputBands] = {41, 71, 101, 140, 170, 200, 240, 270};
    InputSettings in;
    in.gate = {.attack = 29, .release = 99, .threshold = 60};
    in.gain = 0;
    in.polarity = 0;
    in.highPass = {.slope = 0, .frequency = 0};
    in.lowPass = {.slope = 0, .frequency = 300};
    for (int b = 0; b < kInputBands; ++b)
        in.bands[b] = {.gain = 24, .frequency = kBandFrequencies[b], .q = 40, .type = 0};
    in.delay = 0;
    return in;
}

// The input is picked by output % inputs; with 3 inputs, output index 4 gets 1 << 1 = 0x02, input
// B. inputs must be above zero for the modulo.
OutputSettings DefaultOutput(int output, int inputs)
{
    static constexpr uint16_t kBandFrequencies[kOutputBands] = {49, 101, 148, 200, 248};
    OutputSettings out;
    // Outputs take the inputs in turn: 1 and 4 from A, 2 and 5 from B, ...
    out.routing = static_cast<uint8_t>(1u << (output % inputs));
    out.highPass = {.slope = 0, .frequency = 0};
    out.lowPass = {.slope = 0, .frequency = 300};
    for (int b = 0; b < kOutputBands; ++b)
        out.bands[b] = {.gain = 24, .frequency = kBandFrequencies[b], .q = 40, .type = 0};
    out.gain = 120;
    out.polarity = 0;
    out.limiter = {.ratio = 0, .attack = 49, .release = 499, .threshold = 204};
    out.delay = 0;
    return out;
}

} // namespace

UnitSettings DefaultSettings(const ModelParams& model)
{
    UnitSettings s;
    s.lead = 0;
    s.name = kDefaultPresetName;
    // All inputs start from the same record; assign copies it N_IN times.
    s.inputs.assign(model.N_IN, DefaultInput());
    for (int o = 0; o < model.N_OUT; ++o)
        s.outputs.push_back(DefaultOutput(o, model.N_IN));
    s.inputMute = 0;
    s.outputMute = 0;
    s.inputBypass.assign(model.N_IN, 0);
    s.outputBypass.assign(model.N_OUT, 0);
    return s;
}
