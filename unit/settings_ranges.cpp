/*
 * Clamps a settings image to the editor's ranges and reports each change. BringIntoRange walks
 * every input and output and hands each ranged field, with its settings_limits maximum, to a
 * ChannelRanges. That lowers any value above the maximum to it and appends the field's page name,
 * the value it held and the value kept. The fields are visited in the order the settings text lays
 * them out, so the list reads in text order. AdjustedMessage then turns the list into the user's
 * message, under a lead that says where the values came from.
 */
#include "unit/settings_ranges.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace sl = settings_limits;

namespace {

// Walks the fields of one channel; names are built only for a value that has to change.
class ChannelRanges
{
public:
    ChannelRanges(std::string channel, RangeAdjustments& out) : channel_(std::move(channel)), out_(out) {}

    // Only an upper bound is checked. With channel "Out3", band 1 and what "Q", a value of 40
    // against a maximum of 30 records "Out3 band 2 Q", 40, 30 and leaves 30 in the field.
    template <typename Field>
    void Keep(Field& value, int max, std::string_view what, int band = -1)
    {
        if (value <= max) return;
        std::string field = channel_;
        if (band >= 0) field += " band " + std::to_string(band + 1);
        field += ' ';
        field += what;
        out_.push_back({std::move(field), static_cast<unsigned>(value), static_cast<unsigned>(max)});
        value = static_cast<Field>(max);
    }

    // Slope comes before frequency for each filter, and high pass before low pass, so the entries
    // come in text order.
    void Filters(FilterSettings& highPass, FilterSettings& lowPass)
    {
        Keep(highPass.slope, sl::kMaxSlope, "high-pass slope");
        Keep(highPass.frequency, sl::kMaxFrequencyIndex, "high-pass frequency");
        Keep(lowPass.slope, sl::kMaxSlope, "low-pass slope");
        Keep(lowPass.frequency, sl::kMaxFrequencyIndex, "low-pass frequency");
    }

    template <std::size_t N>
    void Bands(std::array<PeqBand, N>& bands)
    {
        for (std::size_t b = 0; b < N; ++b) {
            const int band = static_cast<int>(b);
            Keep(bands[b].gain, sl::kMaxPeqGain, "gain", band);
            Keep(bands[b].frequency, sl::kMaxFrequencyIndex, "frequency", band);
            Keep(bands[b].q, sl::kMaxPeqQ, "Q", band);
            Keep(bands[b].type, sl::kMaxPeqType, "type", band);
        }
    }

private:
    std::string channel_;
    RangeAdjustments& out_;
};

// With 13 adjustments the text is the lead, ten lines and "and 3 more"; an empty list gives the
// lead alone.
std::string AdjustedMessage(std::string_view lead, const RangeAdjustments& adjusted)
{
    std::string text(lead);
    const std::size_t shown = std::min<std::size_t>(adjusted.size(), kMaxAdjustmentLines);
    for (std::size_t i = 0; i < shown; ++i) {
        const RangeAdjustment& a = adjusted[i];
        text += "\n" + a.field + ": " + std::to_string(a.held) + ", now " + std::to_string(a.kept);
    }
    if (adjusted.size() > shown) text += "\nand " + std::to_string(adjusted.size() - shown) + " more";
    return text;
}

} // namespace

RangeAdjustments BringIntoRange(UnitSettings& s)
{
    RangeAdjustments out;
    for (std::size_t i = 0; i < s.inputs.size(); ++i) {
        InputSettings& in = s.inputs[i];
        // Inputs are named by letter and outputs by number from 1: input index 2 is "InC", output
        // index 0 is "Out1".
        ChannelRanges r(std::string("In") + static_cast<char>('A' + i), out);
        r.Keep(in.gate.attack, sl::kMaxAttack, "gate attack");
        r.Keep(in.gate.release, sl::kMaxRelease, "gate release");
        r.Keep(in.gate.threshold, sl::kMaxGateThreshold, "gate threshold");
        r.Keep(in.gain, sl::kMaxGain, "gain");
        r.Filters(in.highPass, in.lowPass);
        r.Bands(in.bands);
        r.Keep(in.delay, sl::kMaxDelay, "delay");
    }
    for (std::size_t o = 0; o < s.outputs.size(); ++o) {
        OutputSettings& output = s.outputs[o];
        ChannelRanges r("Out" + std::to_string(o + 1), out);
        r.Filters(output.highPass, output.lowPass);
        r.Bands(output.bands);
        r.Keep(output.gain, sl::kMaxGain, "gain");
        r.Keep(output.limiter.ratio, sl::kMaxRatio, "limiter ratio");
        r.Keep(output.limiter.attack, sl::kMaxAttack, "limiter attack");
        r.Keep(output.limiter.release, sl::kMaxRelease, "limiter release");
        r.Keep(output.limiter.threshold, sl::kMaxLimiterThreshold, "limiter threshold");
        r.Keep(output.delay, sl::kMaxDelay, "delay");
    }
    return out;
}

std::string ReadBackAdjustedMessage(const RangeAdjustments& adjusted)
{
    return AdjustedMessage("The unit holds settings beyond the editor's range. The editor shows and saves "
                           "the top of the range instead; the unit keeps its own value until that "
                           "setting is sent to it again.",
                           adjusted);
}

std::string PresetFileAdjustedMessage(const RangeAdjustments& adjusted)
{
    return AdjustedMessage("The file holds settings beyond the editor's range. The top of the range was "
                           "taken instead.",
                           adjusted);
}
