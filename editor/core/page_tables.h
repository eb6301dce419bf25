// Names, Tags and the fixed tables of the channel pages, for either build. Every channel
// control is named prefix + channel key + suffix and carries its channel's Tag, so that one
// handler per control kind serves every channel; these functions are the one place that knows
// how names and Tags are made. Standard library only.
#pragma once

#include "platform/tcolor.h"
#include "unit/model_params.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// io 0 = input, 1 = output, as the settings model addresses channels.
struct ChannelAddress
{
    int io = 0;
    int channel = 0;
    bool operator==(const ChannelAddress&) const = default;
};

int ChannelCount(const ModelParams& model);
// Inputs first (0 .. N_IN-1), then outputs.
int ChannelTag(const ModelParams& model, int io, int channel);
std::optional<ChannelAddress> DecodeTag(const ModelParams& model, int tag);
// "InA" .. "InD", "Out1" .. "Out8"; empty for a Tag outside the model.
std::string ChannelKey(const ModelParams& model, int tag);
// prefix + key + suffix ("tb" + "InB" + "Gain"); empty for a Tag outside the model.
std::string ControlName(std::string_view prefix, const ModelParams& model, int tag, std::string_view suffix);

// The suffixes of the channel controls' names. A control shown twice has a twin in the channel
// strip of its PEQ page whose suffix ends in "Backup".
namespace control_suffix {
inline constexpr char kGain[] = "Gain";
inline constexpr char kGainTwin[] = "GainBackup";
inline constexpr char kMute[] = "Mute";
inline constexpr char kMuteTwin[] = "MuteBackup";
inline constexpr char kPolarity[] = "Pola";
inline constexpr char kPolarityTwin[] = "PolaBackup";
inline constexpr char kDelay[] = "Delay";
inline constexpr char kThreshold[] = "Threshold";
inline constexpr char kAttack[] = "Attach";
inline constexpr char kRelease[] = "Release";
inline constexpr char kRatio[] = "Ratio";
inline constexpr char kBandEditor[] = "Peq";
inline constexpr char kDisplay[] = "Draw";
inline constexpr char kLevel[] = "Level";
inline constexpr char kLevelTwin[] = "LevelBackup";
inline constexpr char kLimit[] = "Limit";
inline constexpr char kLimitTwin[] = "LimitBackup";

// "HpFreq" or "LpFreq": a crossover filter's frequency edit and up-down.
constexpr const char* Frequency(bool highPass)
{
    return highPass ? "HpFreq" : "LpFreq";
}

// "HpSlop" or "LpSlop": a crossover filter's slope list, covered text and up-down.
constexpr const char* Slope(bool highPass)
{
    return highPass ? "HpSlop" : "LpSlop";
}
} // namespace control_suffix

// The fields of a gate (inputs) or limiter (outputs) column on "Gate & Limit", top to bottom,
// each a labelled edit with its up-down: the name suffix of both, the label, the up-down's range
// and how many characters may be typed.
enum class GateField
{
    Attack,
    Release,
    Threshold,
    Ratio
};

struct GateFieldInfo
{
    GateField field;
    const char* suffix;
    const char* caption;
    int minimum;
    int maximum;
    int typingLimit;
};

// Threshold, attack and release for an input; the same and the ratio for an output.
std::vector<GateFieldInfo> GateFields(bool output);
// The row of one field (an output's, for the ratio, which only outputs have).
GateFieldInfo GateFieldRow(GateField field, bool output);

// The pages, in the order they are stacked; the first is in front at start.
struct PageInfo
{
    std::string name;  // "ipPanelGain"
    std::string title; // "Gain & Phase"
};
std::vector<PageInfo> Pages(const ModelParams& model);
// "ipPanelPeqInA"; empty outside the model.
std::string PeqPageName(const ModelParams& model, int tag);

// One section label of the block diagram; its Tag is its index in the table.
struct BlockLabelInfo
{
    std::string name;    // BlockLabelNames entry: "ilbOut2Comp"
    std::string caption; // "COMP"
    std::string panel;   // BlockPanelNames entry: the page it brings to the front
    int channelTag = 0;  // the row
    int column = 0;      // the section's place in its row, left to right
};
// 6 per input, then 7 per output.
std::vector<BlockLabelInfo> BlockLabels(const ModelParams& model);
std::vector<std::string> BlockLabelNames(const ModelParams& model);
std::vector<std::string> BlockPanelNames(const ModelParams& model);

// Routing boxes: Tag = input * N_OUT + output.
struct RoutingAddress
{
    int input = 0;
    int output = 0;
    bool operator==(const RoutingAddress&) const = default;
};
int RoutingTag(const ModelParams& model, int input, int output);
std::optional<RoutingAddress> DecodeRoutingTag(const ModelParams& model, int tag);
// "cbOut1MatrixInA"
std::string RoutingBoxName(const ModelParams& model, int input, int output);

// The routing picture between the input and output rows of the block diagram.
inline constexpr int kMatrixWidth = 90;
inline constexpr int kMatrixHeight = 125;
inline constexpr TColor kMatrixBaseColor = 0xF0CAA6; // a route that is off
std::span<const int> MatrixInputRows(const ModelParams& model);
std::span<const int> MatrixOutputRows(const ModelParams& model);
// Input D has a colour of its own, as A, B and C have.
TColor MatrixInputColor(int input);

struct MatrixLine
{
    int input = 0;
    int output = 0;
    int y0 = 0; // at x 0
    int y1 = 0; // at x kMatrixWidth
    TColor color = kMatrixBaseColor;
    bool operator==(const MatrixLine&) const = default;
};
// Every route in the base colour (inputs outer, outputs inner), then the active routes in their
// input's colour, input by input: a later input lies on top where lines cross. routing[o] is
// output o's routing byte; missing bytes count as no route.
std::vector<MatrixLine> MatrixDrawOrder(const ModelParams& model, std::span<const uint8_t> routing);
