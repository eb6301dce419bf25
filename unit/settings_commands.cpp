/*
 * Turns a settings image into the ordered list of link commands that sets a whole preset on the
 * unit: the name first, then one block per input and one per output, then every mute. Channels are
 * capped by both the model's counts and the image's vectors. Each PEQ command carries its band's
 * bypass bit, taken from the channel's mask.
 */
#include "unit/settings_commands.h"

#include "link/commands.h"
#include "unit/model_params.h"

std::vector<LCmd> BuildWholeSettingCommands(const UnitSettings& s, const ModelParams& model, uint8_t id)
{
    std::vector<LCmd> cmds;
    // Only a capacity hint: each channel's figure counts its own commands plus its mute, which
    // gives the same total as the header.
    cmds.reserve(1 + 15 * model.N_IN + 13 * model.N_OUT);
    cmds.push_back(CM_MCS_PRESETNAME(id, s.name));

    // Bit band of the channel's bypass mask, as 0 or 1: mask 0x05 gives 1 for bands 0 and 2 and 0
    // for the rest.
    const auto bypassBit = [](uint8_t mask, int band) { return static_cast<uint8_t>((mask >> band) & 1); };
    // The delay goes out low byte first: 300 samples is sent as 0x2C then 0x01.
    const auto delay = [&](uint8_t io, uint8_t ch, uint16_t samples) {
        cmds.push_back(CM_MCS_DELAY(id, io, ch, static_cast<uint8_t>(samples & 0xFF),
                                    static_cast<uint8_t>(samples >> 8)));
    };
    const auto peq = [&](uint8_t io, uint8_t ch, int band, const PeqBand& b, uint8_t mask) {
        cmds.push_back(CM_MCS_PEQ(id, io, ch, static_cast<uint8_t>(band), b.gain, b.frequency, b.q, b.type,
                                  bypassBit(mask, band)));
    };

    for (int i = 0; i < model.N_IN && i < static_cast<int>(s.inputs.size()); ++i) {
        const InputSettings& in = s.inputs[i];
        const uint8_t ch = static_cast<uint8_t>(i);
        // A channel with no bypass entry sends every band as not bypassed.
        const uint8_t mask = i < static_cast<int>(s.inputBypass.size()) ? s.inputBypass[i] : 0;
        cmds.push_back(CM_MCS_GATE(id, ch, in.gate.attack, in.gate.release, in.gate.threshold));
        cmds.push_back(CM_MCS_GAIN(id, mcs::kInput, ch, in.gain));
        cmds.push_back(CM_MCS_POLARITY(id, mcs::kInput, ch, in.polarity));
        cmds.push_back(CM_MCS_HIGH_PASS(id, mcs::kInput, ch, in.highPass.frequency, in.highPass.slope));
        cmds.push_back(CM_MCS_LOW_PASS(id, mcs::kInput, ch, in.lowPass.frequency, in.lowPass.slope));
        for (int b = 0; b < kInputBands; ++b)
            peq(mcs::kInput, ch, b, in.bands[b], mask);
        delay(mcs::kInput, ch, in.delay);
    }
    for (int o = 0; o < model.N_OUT && o < static_cast<int>(s.outputs.size()); ++o) {
        const OutputSettings& out = s.outputs[o];
        const uint8_t ch = static_cast<uint8_t>(o);
        const uint8_t mask = o < static_cast<int>(s.outputBypass.size()) ? s.outputBypass[o] : 0;
        // Outputs send their gain and polarity after the bands, unlike inputs; the order follows
        // what the unit expects, so keep each loop's order as it stands.
        cmds.push_back(CM_MCS_MATRIX(id, ch, out.routing));
        cmds.push_back(CM_MCS_HIGH_PASS(id, mcs::kOutput, ch, out.highPass.frequency, out.highPass.slope));
        cmds.push_back(CM_MCS_LOW_PASS(id, mcs::kOutput, ch, out.lowPass.frequency, out.lowPass.slope));
        for (int b = 0; b < kOutputBands; ++b)
            peq(mcs::kOutput, ch, b, out.bands[b], mask);
        cmds.push_back(CM_MCS_GAIN(id, mcs::kOutput, ch, out.gain));
        cmds.push_back(CM_MCS_POLARITY(id, mcs::kOutput, ch, out.polarity));
        cmds.push_back(CM_MCS_LIMIT(id, ch, out.limiter.ratio, out.limiter.attack, out.limiter.release,
                                    out.limiter.threshold));
        delay(mcs::kOutput, ch, out.delay);
    }
    // The unit takes the mask bit itself as the muted byte: 0, or 1, 2, 4, ... 0x80.
    for (int i = 0; i < model.N_IN; ++i)
        cmds.push_back(CM_MCS_MUTE(id, mcs::kInput, static_cast<uint8_t>(i),
                                   static_cast<uint8_t>(s.inputMute & (1u << i))));
    // The mute loops run to the model's counts whatever the image's vectors hold, since the mutes
    // come from single masks.
    for (int o = 0; o < model.N_OUT; ++o)
        cmds.push_back(CM_MCS_MUTE(id, mcs::kOutput, static_cast<uint8_t>(o),
                                   static_cast<uint8_t>(s.outputMute & (1u << o))));
    return cmds;
}
