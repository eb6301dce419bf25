// Filling the pages from the model, the shared handlers of each control kind and the level
// meters.
#include "editor/channel_pages.h"

#include "editor/core/page_tables.h"
#include "editor/page_widgets.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/controls/ti_label.h"
#include "platform/qt/latin1.h"
#include "response/curves/value_scales.h"
#include "response/widgets/my_peq.h"
#include "response/widgets/my_track_bar.h"
#include "response/widgets/progress_bar.h"
#include "response/widgets/up_down.h"
#include "unit/unit_control.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>
#include <optional>

namespace sl = settings_limits;
namespace cs = control_suffix;

namespace {

// Writes the text as Latin-1 into the edit. A null edit is skipped, so callers can pass a Find
// result straight in without checking it.
void SetText(QLineEdit* edit, const std::string& text)
{
    if (edit) edit->setText(Latin1(text));
}

} // namespace

ChannelPages::~ChannelPages() = default;

// The name is lower-cased before lookup because the index keys are lower-case. An unknown name
// gives null, and Find<T> turns a control of another class into null too.
QObject* ChannelPages::FindObject(const QString& name) const
{
    return index.value(name.toLower(), nullptr);
}

// Reads the dynamic "Tag" property. A null control gives -1. A control without the property gives
// 0, because an invalid QVariant converts to 0.
int ChannelPages::TagOf(const QObject* control)
{
    return control ? control->property("Tag").toInt() : -1;
}

// Bounds-checked by tag. Any tag outside responseAreas, negative ones included, gives null instead
// of indexing past the vector.
QWidget* ChannelPages::ResponseArea(int tag) const
{
    if (tag < 0 || tag >= static_cast<int>(responseAreas.size())) return nullptr;
    return responseAreas[static_cast<std::size_t>(tag)];
}

// A name that finds no widget, or a widget that is not one of pageArea's pages, leaves the current
// page as it is.
void ChannelPages::BringPageToFront(const QString& pageName)
{
    auto* page = Find<QWidget>(pageName);
    if (!page || pageArea->indexOf(page) < 0) return;
    // The stack would hand the focus on to the first edit of the page coming in, which the user
    // never clicked into and whose leaving would send its record once more. The focus leaves
    // the old page (an edit there sends what was typed into it) and goes nowhere.
    QWidget* focus = QApplication::focusWidget();
    if (QWidget* old = pageArea->currentWidget(); focus && old && old != page && old->isAncestorOf(focus))
        focus->clearFocus();
    pageArea->setCurrentWidget(page);
}

QWidget* ChannelPages::CurrentPage() const
{
    return pageArea->currentWidget();
}

// Button id 1 means metres and 2 means feet. Everything else counts as milliseconds: a missing
// group, no checked button (checkedId -1), or any other id.
DelayUnit ChannelPages::CurrentDelayUnit() const
{
    switch (delayUnitButtons ? delayUnitButtons->checkedId() : 0) {
    case 1: return DelayUnit::M;
    case 2: return DelayUnit::Ft;
    default: return DelayUnit::Ms;
    }
}

// ---- Filling ------------------------------------------------------------------------------------

void ChannelPages::ShowUnit()
{
    // Inputs are addressed with io 0 and outputs with io 1, both through ChannelTag. Each Show*
    // reads its values from the unit model and writes them into the controls and their twins.
    for (int i = 0; i < model.N_IN; ++i) {
        const int tag = ChannelTag(model, 0, i);
        ShowGain(tag);
        ShowMute(tag);
        ShowPolarity(tag);
        ShowGate(tag);
        ShowXover(tag);
        ShowPeq(tag);
        ShowDelay(tag);
    }
    for (int o = 0; o < model.N_OUT; ++o) {
        const int tag = ChannelTag(model, 1, o);
        ShowRouting(o);
        ShowXover(tag);
        ShowPeq(tag);
        ShowGain(tag);
        ShowMute(tag);
        ShowGate(tag);
        ShowPolarity(tag);
        ShowDelay(tag);
    }
    // Setting the routing boxes from code raises no click, so the picture is repainted here. Its
    // paint reads the routing bytes from the model.
    if (matrixPicture) matrixPicture->update();
}

// Puts one fader position on both the main and the twin strip: the fader, its thumb colour and its
// edit text. This keeps the two copies of a channel's gain in step.
void ChannelPages::WriteGainFace(int tag, int position)
{
    for (const char* suffix : {cs::kGain, cs::kGainTwin}) {
        if (auto* fader = Find<LMyTrackBar>(Name("tb", tag, suffix))) {
            fader->SetPosition(position);
            fader->SetThumbColor(GainThumbColor(position));
        }
        SetText(Find<QLineEdit>(Name("ed", tag, suffix)), GainText(position));
    }
}

void ChannelPages::ShowGain(int tag)
{
    const auto a = DecodeTag(model, tag);
    // The stored gain is turned into a fader position, and both strips are written from that
    // position.
    WriteGainFace(tag, GainPosition(unit.GetGain(a->io, a->channel)));
}

// A muted channel shows a lowered red panel, an unmuted one a raised button-face panel. Both
// panels are set, whichever of them exists.
void ChannelPages::SetMuteLook(int tag, bool muted)
{
    for (const char* suffix : {cs::kMute, cs::kMuteTwin})
        if (auto* panel = Find<ClickPanel>(Name("pl", tag, suffix)))
            panel->SetLowered(muted, ToQColor(muted ? clRed : clBtnFace));
}

void ChannelPages::ShowMute(int tag)
{
    const auto a = DecodeTag(model, tag);
    SetMuteLook(tag, unit.GetMute(a->io, a->channel));
}

void ChannelPages::ShowPolarity(int tag)
{
    const auto a = DecodeTag(model, tag);
    const bool inverted = unit.GetPolarity(a->io, a->channel);
    for (const char* suffix : {cs::kPolarity, cs::kPolarityTwin})
        if (auto* box = Find<QCheckBox>(Name("cb", tag, suffix))) box->setChecked(inverted);
}

const char* ChannelPages::GateSuffix(GateField field)
{
    return GateFieldRow(field, true).suffix;
}

// Attack and release share the time format. A field outside the four listed cases gives an empty
// string.
std::string ChannelPages::GateText(GateField field, int position)
{
    switch (field) {
    case GateField::Attack:
    case GateField::Release: return TimeText(position);
    case GateField::Threshold: return ThresholdText(position);
    case GateField::Ratio: return RatioText(position);
    }
    return {};
}

void ChannelPages::WriteGateText(int tag, GateField field, int position)
{
    SetText(Find<QLineEdit>(Name("ed", tag, GateSuffix(field))), GateText(field, position));
}

// Inputs (io 0) show their gate and outputs show their limiter. Ratio exists only on the limiter,
// so it stays 0 for inputs.
void ChannelPages::ShowGate(int tag)
{
    const auto a = DecodeTag(model, tag);
    const bool output = a->io != 0;
    int attack = 0;
    int release = 0;
    int threshold = 0;
    int ratio = 0;
    if (!output) {
        const GateSettings gate = unit.GetGate(a->channel);
        attack = gate.attack;
        release = gate.release;
        threshold = gate.threshold;
    } else {
        const LimiterSettings limit = unit.GetLimit(a->channel);
        attack = limit.attack;
        release = limit.release;
        threshold = limit.threshold;
        ratio = limit.ratio;
    }
    auto position = [&](GateField field) {
        switch (field) {
        case GateField::Attack: return attack;
        case GateField::Release: return release;
        // Positions are the threshold minus kThresholdOffset, and StoreGateField adds the offset
        // back. A stored threshold of kThresholdOffset + 5 shows as position 5.
        case GateField::Threshold: return threshold - kThresholdOffset;
        case GateField::Ratio: return ratio;
        }
        return 0;
    };
    // Values the unit sent beyond the scales land on the nearest end; the up-downs clamp.
    for (const GateFieldInfo& row : GateFields(output)) {
        if (auto* upDown = Find<UpDown>(Name("ud", tag, row.suffix))) {
            upDown->setPosition(position(row.field));
            // The text comes from the up-down's position after the up-down has clamped it, so the
            // text always matches the control and not a raw out-of-range value.
            WriteGateText(tag, row.field, upDown->position());
        }
    }
}

// The low-pass filter is written first, then the high-pass one. Each has a slope up-down, an edit,
// a combo box, and a frequency up-down with its own edit.
void ChannelPages::ShowXover(int tag)
{
    const auto a = DecodeTag(model, tag);
    const XoverSettings xover = unit.GetXover(a->io, a->channel);
    const std::pair<bool, FilterSettings> filters[] = {{false, xover.lowPass}, {true, xover.highPass}};
    for (const auto& [highPass, filter] : filters) {
        const char* slope = cs::Slope(highPass);
        const char* freq = cs::Frequency(highPass);
        // The slope code is clamped to 0..kMaxSlope before it is used as a position, as a combo
        // index, or through the up-down as a SlopeTexts index.
        const int code = std::clamp<int>(filter.slope, 0, sl::kMaxSlope);
        if (auto* upDown = Find<UpDown>(Name("ud", tag, slope))) {
            // The slope up-down runs negated, so its position is minus the code. Code 3 becomes
            // position -3, and the text is SlopeTexts[3], read back through the up-down's
            // position.
            upDown->setPosition(-code);
            if (auto* text = Find<QLineEdit>(Name("ed", tag, slope)))
                text->setText(QLatin1String(SlopeTexts[static_cast<std::size_t>(-upDown->position())]));
        }
        if (auto* list = Find<QComboBox>(Name("cb", tag, slope))) list->setCurrentIndex(code);
        if (auto* upDown = Find<UpDown>(Name("ud", tag, freq))) {
            // The frequency index is clamped to 0..kMaxFrequencyIndex and mapped to an up-down
            // position. The edit then shows the frequency belonging to the position the up-down
            // actually holds.
            upDown->setPosition(
                XoverIndexToPosition(std::clamp<int>(filter.frequency, 0, sl::kMaxFrequencyIndex)));
            SetText(Find<QLineEdit>(Name("ed", tag, freq)),
                    FrequencyText(XoverFrequency(upDown->position())));
        }
    }
}

// Without a band editor for the channel nothing is written. Inputs have kInputBands bands and
// outputs kOutputBands.
void ChannelPages::ShowPeq(int tag)
{
    const auto a = DecodeTag(model, tag);
    auto* peq = Find<TMyPEQ>(Name("peq", tag, cs::kBandEditor));
    if (!peq) return;
    const int bands = a->io == 0 ? kInputBands : kOutputBands;
    for (int b = 0; b < bands; ++b) {
        const PeqBand band = unit.GetPeqBand(a->io, a->channel, b);
        // Each band value is clamped to its settings range before conversion. The frequency and
        // gain indices become hertz and decibels through their tables; Q is passed on as the
        // clamped index.
        const float hz = IndexToFreq(std::clamp<int>(band.frequency, 0, sl::kMaxFrequencyIndex));
        const auto q = static_cast<float>(std::clamp<int>(band.q, 0, sl::kMaxPeqQ));
        const float db = IndexToPeqGain(std::clamp<int>(band.gain, 0, sl::kMaxPeqGain));
        const int type = std::clamp<int>(band.type, 0, sl::kMaxPeqType);
        peq->SetFreqValue(b, hz);
        if (a->io == 0) {
            peq->SetQValue(b, q);
            peq->SetGainValue(b, db);
        } else {
            peq->SetGainValue(b, db);
            peq->SetQValue(b, q);
        }
        peq->SetTypeValue(b, type);
        peq->SetBypassValue(b, unit.GetPeqBypass(a->io, a->channel, b));
    }
}

// The delay fader runs inverted, so its value is negated to get the delay. A fader value of -480
// is shown as delay 480, converted into whichever unit the delay-unit buttons select.
void ChannelPages::WriteDelayText(int tag)
{
    if (auto* fader = Find<LMyTrackBar>(Name("tb", tag, cs::kDelay)))
        SetText(Find<QLineEdit>(Name("ed", tag, cs::kDelay)),
                DelayText(model, -fader->value(), CurrentDelayUnit()));
}

// The stored delay is clamped to 0..kMaxDelay and negated into a fader position. The text is then
// rebuilt from the fader, so it shows the clamped value.
void ChannelPages::ShowDelay(int tag)
{
    const auto a = DecodeTag(model, tag);
    if (auto* fader = Find<LMyTrackBar>(Name("tb", tag, cs::kDelay)))
        fader->SetPosition(-std::clamp<int>(unit.GetDelay(a->io, a->channel), 0, sl::kMaxDelay));
    WriteDelayText(tag);
}

// Each output has one routing byte, with bit i standing for input i. A byte of 0b101 checks the
// boxes of inputs 0 and 2 and clears the rest.
void ChannelPages::ShowRouting(int output)
{
    const uint8_t routing = unit.GetMatrix(output);
    for (int i = 0; i < model.N_IN; ++i)
        if (auto* box = Find<QCheckBox>(Latin1(RoutingBoxName(model, i, output))))
            box->setChecked((routing >> i) & 1);
}

// ---- Block diagram ------------------------------------------------------------------------------

void ChannelPages::ilbInAGainClick(QObject* sender)
{
    auto* label = qobject_cast<TiLabel*>(sender);
    if (!label) return;
    const int tag = label->GetTag();
    // Clicking the label already selected, or one whose tag has no page, changes nothing.
    if (tag == selectedLabelTag || tag < 0 || tag >= static_cast<int>(blockPanelNames.size())) return;
    auto* previous = Find<TiLabel>(Latin1(blockLabelNames[static_cast<std::size_t>(selectedLabelTag)]));
    // If the previously selected label cannot be found, the selection, the looks and the page all
    // stay unchanged.
    if (!previous) return;
    previous->SetBorderStyle(ilbsRaised);
    previous->SetBackGroundColor(clBtnFace);
    label->SetBorderStyle(ilbsLowered);
    label->SetBackGroundColor(clLime);
    selectedLabelTag = tag;
    BringPageToFront(Latin1(blockPanelNames[static_cast<std::size_t>(tag)]));
}

// ---- Gain, mute, polarity, delay -----------------------------------------------------------------

void ChannelPages::GainMoved(LMyTrackBar* sender, const char* textSuffix, const char* twinSuffix)
{
    // A fader with an unknown tag does nothing, and so does one whose edit or twin fader is
    // missing.
    const int tag = TagOf(sender);
    const auto a = DecodeTag(model, tag);
    if (!a || !Find<QLineEdit>(Name("ed", tag, textSuffix)) ||
        !Find<LMyTrackBar>(Name("tb", tag, twinSuffix)))
        return;
    const int position = sender->value();
    // The sender's value is written back onto itself and onto its twin, so both faders, their
    // colours and both texts follow the move.
    WriteGainFace(tag, position);
    // The model, not the fader's history, decides whether the unit still has to hear of it: a
    // move back to a position the fader had before its twin moved must still be sent.
    const auto gain = static_cast<uint8_t>(PositionGain(position));
    if (unit.GetGain(a->io, a->channel) != gain) unit.SetGain(a->io, a->channel, gain);
}

void ChannelPages::tbInAGainChange(LMyTrackBar* sender)
{
    GainMoved(sender, cs::kGain, cs::kGainTwin);
}

void ChannelPages::tbInAGainBackupChange(LMyTrackBar* sender)
{
    GainMoved(sender, cs::kGainTwin, cs::kGain);
}

// Toggles the mute and shows it on both panels. The model receives 1 when muting and 0 when
// unmuting.
void ChannelPages::plInAMuteClick(ClickPanel* sender)
{
    const int tag = TagOf(sender);
    const auto a = DecodeTag(model, tag);
    auto* main = Find<ClickPanel>(Name("pl", tag, cs::kMute));
    if (!a || !main || !Find<ClickPanel>(Name("pl", tag, cs::kMuteTwin))) return;
    // The panel on "Gain & Phase" holds the state.
    const bool muted = main->IsLowered();
    SetMuteLook(tag, !muted);
    unit.SetMute(a->io, a->channel, muted ? 0 : 1);
}

// The sender's new check state goes to the model first. Both boxes are then set to it, so the one
// not clicked follows.
void ChannelPages::cbInAPolaClick(QCheckBox* sender)
{
    const int tag = TagOf(sender);
    const auto a = DecodeTag(model, tag);
    auto* main = Find<QCheckBox>(Name("cb", tag, cs::kPolarity));
    auto* backup = Find<QCheckBox>(Name("cb", tag, cs::kPolarityTwin));
    if (!a || !main || !backup) return;
    const bool inverted = sender->isChecked();
    unit.SetPolarity(a->io, a->channel, inverted);
    // Setting a box raises no click, so the twin follows without a second frame.
    main->setChecked(inverted);
    backup->setChecked(inverted);
}

// The edit text is rebuilt from the fader, and the delay sent is the negated fader value clamped
// to 0..kMaxDelay.
void ChannelPages::tbInADelayChange(LMyTrackBar* sender)
{
    const int tag = TagOf(sender);
    const auto a = DecodeTag(model, tag);
    if (!a || !Find<QLineEdit>(Name("ed", tag, cs::kDelay))) return;
    WriteDelayText(tag);
    unit.SetDelay(a->io, a->channel, static_cast<uint16_t>(std::clamp(-sender->value(), 0, sl::kMaxDelay)));
}

// Rewrites every channel's delay text in the newly chosen unit without sending anything. The loop
// ends at the first channel that lacks either delay control, and later channels keep their old
// text.
void ChannelPages::rdDelayUnitClick()
{
    for (int tag = 0; tag < ChannelCount(model); ++tag) {
        if (!Find<QLineEdit>(Name("ed", tag, cs::kDelay)) || !Find<LMyTrackBar>(Name("tb", tag, cs::kDelay)))
            return;
        WriteDelayText(tag);
    }
}

// ---- Gate and limiter ----------------------------------------------------------------------------

void ChannelPages::StoreGateField(int tag, GateField field, int position)
{
    const auto a = DecodeTag(model, tag);
    if (!a) return;
    if (a->io == 0) {
        GateSettings gate = unit.GetGate(a->channel);
        switch (field) {
        case GateField::Attack: gate.attack = static_cast<uint8_t>(position); break;
        case GateField::Release: gate.release = static_cast<uint16_t>(position); break;
        // This undoes the offset ShowGate subtracts. Position 5 is stored as kThresholdOffset + 5.
        case GateField::Threshold: gate.threshold = static_cast<uint16_t>(position + kThresholdOffset); break;
        case GateField::Ratio: return;
        }
        unit.SetGate(a->channel, gate);
    } else {
        LimiterSettings limit = unit.GetLimit(a->channel);
        switch (field) {
        case GateField::Attack: limit.attack = static_cast<uint8_t>(position); break;
        case GateField::Release: limit.release = static_cast<uint16_t>(position); break;
        case GateField::Threshold:
            limit.threshold = static_cast<uint16_t>(position + kThresholdOffset);
            break;
        case GateField::Ratio: limit.ratio = static_cast<uint8_t>(position); break;
        }
        unit.SetLimit(a->channel, limit);
    }
}

// An edit that cannot be found means the field does not exist for this channel, and the step is
// ignored.
void ChannelPages::GateUpDownChanging(UpDown* sender, int proposed, GateField field)
{
    const int tag = TagOf(sender);
    if (!Find<QLineEdit>(Name("ed", tag, GateSuffix(field)))) return;
    // The proposed position is clamped to the up-down's range before the text and the model see
    // it. A proposal of maximum + 1 is shown and stored as the maximum.
    const int c = std::clamp(proposed, sender->minimum(), sender->maximum());
    WriteGateText(tag, field, c);
    StoreGateField(tag, field, c);
}

void ChannelPages::udInAAttachChangingEx(UpDown* sender, int proposed)
{
    GateUpDownChanging(sender, proposed, GateField::Attack);
}

void ChannelPages::udInAReleaseChangingEx(UpDown* sender, int proposed)
{
    GateUpDownChanging(sender, proposed, GateField::Release);
}

void ChannelPages::udInAThresholdChangingEx(UpDown* sender, int proposed)
{
    GateUpDownChanging(sender, proposed, GateField::Threshold);
}

void ChannelPages::udOut1RatioChangingEx(UpDown* sender, int proposed)
{
    GateUpDownChanging(sender, proposed, GateField::Ratio);
}

// Runs when the user leaves a gate or limiter edit. The text is parsed according to its field;
// time and threshold texts are parsed within the up-down's range.
void ChannelPages::GateEditExit(EntryEdit* sender, GateField field)
{
    const int tag = TagOf(sender);
    auto* upDown = Find<UpDown>(Name("ud", tag, GateSuffix(field)));
    if (!upDown) return;
    const std::string text = sender->text().toStdString();
    std::optional<int> position;
    switch (field) {
    case GateField::Attack:
    case GateField::Release: position = ParseTimeText(text, upDown->minimum(), upDown->maximum()); break;
    case GateField::Threshold:
        position = ParseThresholdText(text, upDown->minimum(), upDown->maximum());
        break;
    case GateField::Ratio: position = ParseRatioText(text); break;
    }
    // Text that cannot be parsed is replaced by the text of the up-down's current position, and
    // nothing is stored.
    if (!position) {
        sender->ShowAgain(Latin1(GateText(field, upDown->position())));
        return;
    }
    // The up-down applies its own range here, so a ratio parsed without bounds is clamped too. The
    // edit is rewritten in the standard form, and the clamped position is stored.
    upDown->setPosition(*position);
    sender->setText(Latin1(GateText(field, upDown->position())));
    StoreGateField(tag, field, upDown->position());
}

void ChannelPages::edInAAttachExit(EntryEdit* sender)
{
    GateEditExit(sender, GateField::Attack);
}

void ChannelPages::edInAReleaseExit(EntryEdit* sender)
{
    GateEditExit(sender, GateField::Release);
}

void ChannelPages::edInAThresholdExit(EntryEdit* sender)
{
    GateEditExit(sender, GateField::Threshold);
}

void ChannelPages::edOut1RatioExit(EntryEdit* sender)
{
    GateEditExit(sender, GateField::Ratio);
}

// ---- Routing -------------------------------------------------------------------------------------

void ChannelPages::cbOut1MatrixInAClick(QCheckBox* sender)
{
    // The box's tag decodes to an output and an input. That input's bit in the output's routing
    // byte is set or cleared, and the byte is sent.
    const auto a = DecodeRoutingTag(model, TagOf(sender));
    if (!a) return;
    uint8_t routing = unit.GetMatrix(a->output);
    // Input 2 gives bit 0x04. Checking its box on a byte of 0x01 makes 0x05; clearing it on 0x05
    // makes 0x01 again.
    const auto bit = static_cast<uint8_t>(1u << a->input);
    routing =
        sender->isChecked() ? static_cast<uint8_t>(routing | bit) : static_cast<uint8_t>(routing & ~bit);
    unit.SetMatrix(a->output, routing);
    if (matrixPicture) matrixPicture->update();
}

// Collects each output's routing byte and draws the lines MatrixDrawOrder returns, in that order,
// each 1 pixel wide from x = 0 at y0 to the full width at y1.
void ChannelPages::DrawMatrix(QPainter& painter) const
{
    std::vector<uint8_t> routing;
    for (int o = 0; o < model.N_OUT; ++o)
        routing.push_back(unit.GetMatrix(o));
    // Without a picture the width falls back to kMatrixWidth.
    const int width = matrixPicture ? matrixPicture->width() : kMatrixWidth;
    for (const MatrixLine& line : MatrixDrawOrder(model, routing)) {
        painter.setPen(QPen(ToQColor(line.color), 1));
        painter.drawLine(0, line.y0, width, line.y1);
    }
}

// ---- Levels --------------------------------------------------------------------------------------

void ChannelPages::ShowLevels(std::span<const uint8_t> payload)
{
    // A reply that does not decode leaves every meter as it was.
    const auto reading = DecodeLevelReply(model, payload);
    if (!reading) return;
    for (int i = 0; i < model.N_IN; ++i) {
        const int tag = ChannelTag(model, 0, i);
        auto* meter = Find<LProgressBar>(Name("pb", tag, cs::kLevel));
        auto* backup = Find<LProgressBar>(Name("pb", tag, cs::kLevelTwin));
        // Filling stops at the first channel missing either meter, so later channels are not
        // updated by this reply.
        if (!meter || !backup) return;
        meter->SetPosition(reading->inputSegments[static_cast<std::size_t>(i)]);
        // The twin copies the meter's own position rather than the raw reading, so any limit the
        // meter applies shows on both.
        backup->SetPosition(meter->GetPosition());
    }
    for (int o = 0; o < model.N_OUT; ++o) {
        const int tag = ChannelTag(model, 1, o);
        auto* meter = Find<LProgressBar>(Name("pb", tag, cs::kLevel));
        auto* lamp = Find<LProgressBar>(Name("pb", tag, cs::kLimit));
        auto* meterBackup = Find<LProgressBar>(Name("pb", tag, cs::kLevelTwin));
        auto* lampBackup = Find<LProgressBar>(Name("pb", tag, cs::kLimitTwin));
        if (!meter || !lamp || !meterBackup || !lampBackup) return;
        // The limiter lamp is a bar at position 1 when the lamp flag is set and at 0 otherwise.
        // Its twin copies it the same way as the meter twin.
        lamp->SetPosition(reading->limiterLamps[static_cast<std::size_t>(o)] ? 1 : 0);
        meter->SetPosition(reading->outputSegments[static_cast<std::size_t>(o)]);
        meterBackup->SetPosition(meter->GetPosition());
        lampBackup->SetPosition(lamp->GetPosition());
    }
}

void ChannelPages::ClearMeters()
{
    // Sets every meter held in meters to 0, the limiter lamps among them when they were stored
    // there.
    for (LProgressBar* meter : meters)
        meter->SetPosition(0);
}
