/*
 * Pure functions over the model's channel counts that the page builder and the matrix drawing
 * share. Channels are numbered by one tag: inputs first, then outputs. Keys, control names and
 * page names are all derived from that tag, and each name is empty once the tag falls outside the
 * model. The block-diagram labels come from fixed per-channel section tables, each label carrying
 * its name, caption, target panel, channel tag and column. Routing has its own tag, input*N_OUT +
 * output, used by the matrix checkboxes. The matrix is drawn as line lists built from pixel row
 * tables and a per-output input bitmask.
 */
#include "editor/core/page_tables.h"

#include "editor/core/page_texts.h"

#include <algorithm>
#include <array>

namespace {

// Pixel offsets of each channel's row from the matrix top. Any input count but 4 uses the 3-row
// table, any output count but 8 uses the 6-row table, each cut to at most its own length.
constexpr std::array<int, 3> kInputRows3 = {14, 62, 110};
constexpr std::array<int, 4> kInputRows4 = {14, 46, 78, 110};
constexpr std::array<int, 6> kOutputRows6 = {0, 25, 50, 75, 100, 125};
constexpr std::array<int, 8> kOutputRows8 = {0, 18, 36, 54, 70, 88, 106, 124};
// Each input's colour for routed matrix lines; any other index gets the base colour.
constexpr std::array<TColor, 4> kInputColors = {clFuchsia, clBlue, clYellow, clLime};

struct Section
{
    const char* name;
    const char* caption;
    const char* panel; // empty: the channel's own PEQ page
};

// The order of the entries is the label's column in the block diagram, left to right.
constexpr std::array<Section, 6> kInputSections = {{
    {"Gain", "GAIN", "ipPanelGain"},
    {"Phase", "PHASE", "ipPanelGain"},
    {"Gate", "GATE", "ipPanelGate"},
    {"Xover", "HP/LP", ""},
    {"Peq", "PEQ", ""},
    {"Delay", "DELAY", "ipPanelDelay"},
}};

constexpr std::array<Section, 7> kOutputSections = {{
    {"Matrix", "MATRIX", "ipPanelMatrix"},
    {"Xover", "HP/LP", ""},
    {"Peq", "PEQ", ""},
    {"Gain", "GAIN", "ipPanelGain"},
    {"Comp", "COMP", "ipPanelGate"},
    {"Phase", "PHASE", "ipPanelGain"},
    {"Delay", "DELAY", "ipPanelDelay"},
}};

namespace cs = control_suffix;

// A limiter's column; a gate has the same fields but the ratio, and its threshold range.
constexpr std::array<GateFieldInfo, 4> kLimiterFields = {{
    {GateField::Threshold, cs::kThreshold, "Threshold", kOutputThresholdMin, kOutputThresholdMax, 7},
    {GateField::Attack, cs::kAttack, "Attack", 0, kAttackMax, 5},
    {GateField::Release, cs::kRelease, "Release", 0, kReleaseMax, 5},
    {GateField::Ratio, cs::kRatio, "Ratio", 0, kRatioMax, 5},
}};

} // namespace

// Outputs get all four limiter rows. Inputs lose the Ratio row and get the input threshold range,
// keeping the row order Threshold, Attack, Release.
std::vector<GateFieldInfo> GateFields(bool output)
{
    std::vector<GateFieldInfo> rows(kLimiterFields.begin(), kLimiterFields.end());
    if (!output) {
        std::erase_if(rows, [](const GateFieldInfo& row) { return row.field == GateField::Ratio; });
        for (GateFieldInfo& row : rows)
            if (row.field == GateField::Threshold) {
                row.minimum = kInputThresholdMin;
                row.maximum = kInputThresholdMax;
            }
    }
    return rows;
}

// Any field not found for that side falls back to the last limiter row. Asking for Ratio with
// output false therefore still returns the ratio row.
GateFieldInfo GateFieldRow(GateField field, bool output)
{
    for (const GateFieldInfo& row : GateFields(output))
        if (row.field == field) return row;
    return kLimiterFields.back(); // the ratio, which only an output has
}

int ChannelCount(const ModelParams& model)
{
    return model.N_IN + model.N_OUT;
}

// In 3x6, output 2 (the third) gets tag 3 + 2 = 5.
int ChannelTag(const ModelParams& model, int io, int channel)
{
    return io == 0 ? channel : model.N_IN + channel;
}

// In 3x6, tag 5 decodes to {1, 2} and tag 9 to nothing.
std::optional<ChannelAddress> DecodeTag(const ModelParams& model, int tag)
{
    if (tag < 0 || tag >= ChannelCount(model)) return std::nullopt;
    if (tag < model.N_IN) return ChannelAddress{0, tag};
    return ChannelAddress{1, tag - model.N_IN};
}

// Inputs are lettered and outputs numbered from 1: tag 0 is "InA", tag 3 in 3x6 is "Out1". Out of
// range, the key is empty.
std::string ChannelKey(const ModelParams& model, int tag)
{
    const auto address = DecodeTag(model, tag);
    if (!address) return {};
    if (address->io == 0) return std::string("In") + static_cast<char>('A' + address->channel);
    return "Out" + std::to_string(address->channel + 1);
}

std::string ControlName(std::string_view prefix, const ModelParams& model, int tag, std::string_view suffix)
{
    const std::string key = ChannelKey(model, tag);
    // An empty key yields an empty name, never a bare prefix plus suffix.
    if (key.empty()) return {};
    std::string name(prefix);
    name += key;
    name += suffix;
    return name;
}

std::vector<PageInfo> Pages(const ModelParams& model)
{
    std::vector<PageInfo> pages = {{"ipPanelGain", "Gain & Phase"},
                                   {"ipPanelGate", "Gate & Limit"},
                                   {"ipPanelDelay", "Delay"},
                                   {"ipPanelMatrix", "Matrix"}};
    for (int tag = 0; tag < ChannelCount(model); ++tag)
        pages.push_back({PeqPageName(model, tag), ChannelKey(model, tag) + " PEQ & Xover"});
    return pages;
}

std::string PeqPageName(const ModelParams& model, int tag)
{
    return ControlName("ipPanelPeq", model, tag, "");
}

std::vector<BlockLabelInfo> BlockLabels(const ModelParams& model)
{
    std::vector<BlockLabelInfo> labels;
    // The reservation is exact: 6 sections per input and 7 per output.
    labels.reserve(static_cast<std::size_t>(6 * model.N_IN + 7 * model.N_OUT));
    auto add = [&](int tag, std::span<const Section> sections) {
        for (int column = 0; column < static_cast<int>(sections.size()); ++column) {
            const Section& s = sections[static_cast<std::size_t>(column)];
            // An empty panel resolves to the channel's own PEQ page, e.g. "ipPanelPeqInA".
            const std::string panel = *s.panel ? std::string(s.panel) : PeqPageName(model, tag);
            labels.push_back({ControlName("ilb", model, tag, s.name), s.caption, panel, tag, column});
        }
    };
    for (int i = 0; i < model.N_IN; ++i)
        add(ChannelTag(model, 0, i), kInputSections);
    for (int o = 0; o < model.N_OUT; ++o)
        add(ChannelTag(model, 1, o), kOutputSections);
    return labels;
}

std::vector<std::string> BlockLabelNames(const ModelParams& model)
{
    std::vector<std::string> names;
    for (const BlockLabelInfo& label : BlockLabels(model))
        names.push_back(label.name);
    return names;
}

std::vector<std::string> BlockPanelNames(const ModelParams& model)
{
    std::vector<std::string> names;
    for (const BlockLabelInfo& label : BlockLabels(model))
        names.push_back(label.panel);
    return names;
}

int RoutingTag(const ModelParams& model, int input, int output)
{
    // In 3x6, input 1 to output 2 is tag 1*6 + 2 = 8. Decoding gives 8/6 = 1 and 8%6 = 2.
    return input * model.N_OUT + output;
}

std::optional<RoutingAddress> DecodeRoutingTag(const ModelParams& model, int tag)
{
    if (tag < 0 || tag >= model.N_IN * model.N_OUT) return std::nullopt;
    return RoutingAddress{tag / model.N_OUT, tag % model.N_OUT};
}

std::string RoutingBoxName(const ModelParams& model, int input, int output)
{
    // Input 1 to output 2 gives "cbOut3MatrixInB".
    return ControlName("cb", model, ChannelTag(model, 1, output), "MatrixIn") +
           static_cast<char>('A' + input);
}

std::span<const int> MatrixInputRows(const ModelParams& model)
{
    if (model.N_IN == 4) return kInputRows4;
    return std::span<const int>(kInputRows3).first(static_cast<std::size_t>(std::min(model.N_IN, 3)));
}

std::span<const int> MatrixOutputRows(const ModelParams& model)
{
    if (model.N_OUT == 8) return kOutputRows8;
    return std::span<const int>(kOutputRows6).first(static_cast<std::size_t>(std::min(model.N_OUT, 6)));
}

TColor MatrixInputColor(int input)
{
    if (input < 0 || input >= static_cast<int>(kInputColors.size())) return kMatrixBaseColor;
    return kInputColors[static_cast<std::size_t>(input)];
}

// Every input/output pair first gets a base-colour line. The routed pairs then follow in the input
// colour, so they are drawn over the base lines. routing[o] is a bitmask of inputs, bit i for
// input i: routing[0] = 5 routes InA and InC to Out1. Outputs past routing's size get no coloured
// line. The reservation of 2*nIn*nOut covers the case where every pair is routed.
std::vector<MatrixLine> MatrixDrawOrder(const ModelParams& model, std::span<const uint8_t> routing)
{
    const auto inputs = MatrixInputRows(model);
    const auto outputs = MatrixOutputRows(model);
    const int nIn = static_cast<int>(inputs.size());
    const int nOut = static_cast<int>(outputs.size());
    std::vector<MatrixLine> lines;
    lines.reserve(static_cast<std::size_t>(2 * nIn * nOut));
    auto line = [&](int i, int o, TColor color) {
        return MatrixLine{i, o, inputs[static_cast<std::size_t>(i)], outputs[static_cast<std::size_t>(o)],
                          color};
    };
    for (int i = 0; i < nIn; ++i)
        for (int o = 0; o < nOut; ++o)
            lines.push_back(line(i, o, kMatrixBaseColor));
    for (int i = 0; i < nIn; ++i)
        for (int o = 0; o < nOut; ++o)
            if (o < static_cast<int>(routing.size()) && (routing[static_cast<std::size_t>(o)] >> i) & 1)
                lines.push_back(line(i, o, MatrixInputColor(i)));
    return lines;
}
