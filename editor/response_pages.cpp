/*
 * Ties each channel's response display, band editor and crossover controls to the unit model, and
 * keeps the curves in step with both. The constructor makes one display and one Plot per channel
 * tag and connects the mouse, band and crossover signals. Each handler finds the sibling controls
 * by the names ControlName gives them, decodes the tag into io and channel, and writes through
 * LUnitControl. It then redraws from what the model now holds. While Updating() holds, the
 * handlers only show values and store nothing. dragHandle is the state the three mouse handlers
 * share during a drag.
 */
#include "editor/response_pages.h"

#include "editor/channel_pages.h"
#include "editor/core/page_tables.h"
#include "editor/core/page_texts.h"
#include "editor/page_widgets.h"
#include "platform/qt/latin1.h"
#include "response/curves/crossover_composer.h"
#include "response/curves/crossover_edit.h"
#include "response/curves/marker_drag.h"
#include "response/curves/plot.h"
#include "response/curves/value_scales.h"
#include "response/widgets/my_fft_draw.h"
#include "response/widgets/my_peq.h"
#include "response/widgets/up_down.h"
#include "unit/unit_control.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

namespace cs = control_suffix;

// A stored index outside the table, such as one read from a file or the unit, is pulled to the
// nearest end so it still maps to a frequency.
int FrequencyIndex(int stored)
{
    return std::clamp(stored, kFreqIndexMin, kFreqIndexMax);
}

// The bytes of a band from the band editor's values. The editor and the drag keep their values
// on the scales; the clamp to the records' ranges keeps any other value from wrapping round in
// a byte field.
PeqBand BandBytes(double frequency, double gain, float q, int type)
{
    PeqBand band;
    // The frequency goes through the same clamp as stored indices, so the byte written is always
    // one IndexToFreq can read back.
    band.frequency = static_cast<uint16_t>(FrequencyIndex(FreqToIndex(frequency)));
    band.gain = static_cast<uint8_t>(std::clamp(PeqGainToIndex(static_cast<float>(gain)), 0, kGainIndexMax));
    band.q = static_cast<uint8_t>(std::clamp(QValueToIndex(q), 0, kQIndexMax));
    // The editor's type is stored as it stands; only values above kMaxPeqType are cut down.
    band.type = static_cast<uint8_t>(std::clamp(type, 0, settings_limits::kMaxPeqType));
    return band;
}

} // namespace

ResponsePages::ResponsePages(const ModelParams& m, LUnitControl& unitControl, ChannelPages& channelPages,
                             ControlFill& controlFill, QObject* parent)
    : QObject(parent), model(m), unit(unitControl), pages(channelPages), fill(controlFill)
{
    // Displays and plots are pushed in tag order, so a channel's tag is its index in both vectors;
    // Display and PlotOf rely on this.
    const int channels = ChannelCount(model);
    for (int tag = 0; tag < channels; ++tag) {
        QWidget* area = pages.ResponseArea(tag);
        auto* display = new LMyFFTDraw(area);
        pages.AddControl(display, Latin1(ControlName("fft", model, tag, cs::kDisplay)), tag);
        ApplyMainFormDisplaySettings(*display);
        displays.push_back(display);
        // The display belongs to its page area through the Qt parent, while its Plot is owned
        // here.
        plots.push_back(std::make_unique<Plot>(display));
        // The signals carry their sender, so one handler serves every channel; the modifiers are
        // dropped.
        connect(display, &LMyFFTDraw::MouseDown, this,
                [this](LMyFFTDraw* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                    fftInADrawMouseDown(sender, button, x, y);
                });
        connect(display, &LMyFFTDraw::MouseMove, this,
                [this](LMyFFTDraw* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
                    fftInADrawMouseMove(sender, buttons, x, y);
                });
        connect(display, &LMyFFTDraw::MouseUp, this,
                [this](LMyFFTDraw* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
                    fftInADrawMouseUp(sender);
                });

        // A page without a band editor gets no band connection; Bands then gives 0.
        if (auto* peq = BandEditor(tag))
            connect(peq, &TMyPEQ::OnChange, this, &ResponsePages::peqInAPeqChane);
        // One pass for the high-pass controls and one for the low-pass controls, whose names
        // differ only by suffix.
        for (const bool highPass : {true, false}) {
            const char* slope = cs::Slope(highPass);
            const char* freq = cs::Frequency(highPass);
            if (auto* list = pages.Find<QComboBox>(Latin1(ControlName("cb", model, tag, slope))))
                // activated: the user's choice only, never the program's.
                connect(list, &QComboBox::activated, this, [this, list, highPass](int) {
                    highPass ? cbOut1HpSlopChange(list) : cbOut1LpSlopChange(list);
                });
            auto* slopeUpDown = pages.Find<UpDown>(Latin1(ControlName("ud", model, tag, slope)));
            auto* slopeText = pages.Find<QLineEdit>(Latin1(ControlName("ed", model, tag, slope)));
            // The up-down covers every code only when its minimum is -(kSlopeCodes - 1); its
            // handlers turn the negated position into a code.
            if (model.XOVER_SLOPE_MIN != -(kSlopeCodes - 1)) {
                // A build whose up-down reaches fewer codes lists them in another order than the
                // list and the curves: the list is its one slope input, the others stay out of
                // sight and out of the Tab order.
                for (QWidget* hidden : {static_cast<QWidget*>(slopeUpDown), static_cast<QWidget*>(slopeText)})
                    if (hidden) {
                        hidden->hide();
                        hidden->setFocusPolicy(Qt::NoFocus);
                    }
            } else if (slopeUpDown) {
                // changingEx gives the position proposed before the up-down takes it, so the
                // handler shows and stores the new value.
                connect(slopeUpDown, &UpDown::changingEx, this, [this, slopeUpDown, highPass](int proposed) {
                    highPass ? udInAHpSlopChangingEx(slopeUpDown, proposed)
                             : udInALpSlopChangingEx(slopeUpDown, proposed);
                });
            }
            // A frequency up-down's position is a step on the crossover scale, not the record's
            // index; FrequencyStep converts it.
            if (auto* upDown = pages.Find<UpDown>(Latin1(ControlName("ud", model, tag, freq))))
                connect(upDown, &UpDown::changingEx, this, [this, upDown, highPass](int proposed) {
                    highPass ? udInAHpFreqChangingEx(upDown, proposed)
                             : udInALpFreqChangingEx(upDown, proposed);
                });
            // entered comes from Enter, or from leaving the edit after typing, so both paths end
            // in FrequencyTyped.
            if (auto* edit = pages.Find<EntryEdit>(Latin1(ControlName("ed", model, tag, freq))))
                connect(edit, &EntryEdit::entered, this,
                        [this, edit, highPass] { highPass ? edInAHpFreqExit(edit) : edInALpFreqExit(edit); });
        }
    }
}

ResponsePages::~ResponsePages() = default;

LMyFFTDraw* ResponsePages::Display(int tag) const
{
    // A tag outside the channels gives null instead of an out-of-range index; every caller checks
    // for it.
    if (tag < 0 || tag >= static_cast<int>(displays.size())) return nullptr;
    return displays[static_cast<std::size_t>(tag)];
}

Plot* ResponsePages::PlotOf(int tag) const
{
    if (tag < 0 || tag >= static_cast<int>(plots.size())) return nullptr;
    return plots[static_cast<std::size_t>(tag)].get();
}

TMyPEQ* ResponsePages::BandEditor(int tag) const
{
    return pages.Find<TMyPEQ>(Latin1(ControlName("peq", model, tag, cs::kBandEditor)));
}

int ResponsePages::Bands(int tag) const
{
    const TMyPEQ* peq = BandEditor(tag);
    // 0 without an editor, so the crossover curves then start at the first slot.
    return peq ? peq->GetChannelNumber() : 0;
}

// ---- Drawing --------------------------------------------------------------------------------------

void ResponsePages::DrawCrossover(bool highPass, int code, double frequency, int firstSlot, int tag)
{
    // Without a plot for the tag, nothing is drawn.
    if (Plot* plot = PlotOf(tag)) ComposeCrossover(*plot, highPass, code, frequency, firstSlot);
}

void ResponsePages::DrawResponse(LMyFFTDraw* display)
{
    if (!display) return;
    // The tag comes from the display widget itself, so every channel's display shares this method.
    const int tag = ChannelPages::TagOf(display);
    const auto address = DecodeTag(model, tag);
    TMyPEQ* peq = BandEditor(tag);
    Plot* plot = PlotOf(tag);
    if (!address || !peq || !plot) return;
    // The band curves come from the editor's values; the crossover curves come from the model; the
    // sum is drawn last. The plot's filter types are always the editor's types plus one.
    const int bands = peq->GetChannelNumber();
    for (int b = 0; b < bands; ++b) {
        const double gain = peq->GetGainValue(b);
        // A bypassed band is flat; its marker still shows the gain it would have.
        plot->Curve(b).SetFilter(peq->GetBypassValue(b) ? 0.0 : gain, peq->GetFreqValue(b), peq->GetQValue(b),
                                 peq->GetTypeValue(b) + 1);
        plot->DrawMarker(b, static_cast<float>(gain), 0);
    }
    // The crossover curves take the slots after the bands, which CrossoverFirstSlot works out from
    // the band count.
    ComposeStoredFilter(tag, true, bands);
    ComposeStoredFilter(tag, false, bands);
    plot->DrawResponse(tag);
}

void ResponsePages::DrawAllResponses()
{
    for (LMyFFTDraw* display : displays)
        DrawResponse(display);
}

void ResponsePages::ShowUnit(const std::function<void()>& alsoFill)
{
    {
        // Everything filled inside this scope counts as the program's doing. The scope closes
        // before drawing, so the curves are drawn once from the finished values.
        ControlFill::Scope filling(fill);
        if (alsoFill) alsoFill();
        pages.ShowUnit();
    }
    DrawAllResponses();
}

// ---- Crossover controls ---------------------------------------------------------------------------

void ResponsePages::ComposeStoredFilter(int tag, bool highPass, int bands)
{
    const auto a = DecodeTag(model, tag);
    if (!a) return;
    // Reads the model, not the controls, so the curve shows what will be or has been sent.
    const XoverSettings x = unit.GetXover(a->io, a->channel);
    // The frequency index is clamped before conversion, so an out-of-range byte still draws at an
    // end of the scale.
    const FilterSettings& filter = highPass ? x.highPass : x.lowPass;
    DrawCrossover(highPass, filter.slope, IndexToFreq(FrequencyIndex(filter.frequency)),
                  CrossoverFirstSlot(bands, highPass), tag);
}

void ResponsePages::StoreAndDrawFilter(int tag, bool highPass, std::optional<int> slope,
                                       std::optional<int> frequencyIndex)
{
    const auto a = DecodeTag(model, tag);
    if (!a) return;
    // Read-modify-write: both filters are copied, and only the given fields of the chosen one
    // change.
    XoverSettings x = unit.GetXover(a->io, a->channel);
    FilterSettings& filter = highPass ? x.highPass : x.lowPass;
    if (slope) filter.slope = static_cast<uint8_t>(*slope);
    if (frequencyIndex) filter.frequency = static_cast<uint16_t>(*frequencyIndex);
    // Both filters are sent each time; the last argument is 1 for a high-pass change and 0 for a
    // low-pass change.
    unit.SetCrossover(a->io, a->channel, x.highPass, x.lowPass, highPass ? 1 : 0);
    // Drawn as the model now holds it, not as asked.
    ComposeStoredFilter(tag, highPass, Bands(tag));
    // Redraws the sum, so the new crossover curve joins the band curves.
    if (Plot* plot = PlotOf(tag)) plot->DrawResponse(tag);
}

void ResponsePages::SlopeChosen(QObject* sender, bool highPass, int code)
{
    const int tag = ChannelPages::TagOf(sender);
    auto* text = pages.Find<QLineEdit>(Latin1(ControlName("ed", model, tag, cs::Slope(highPass))));
    const auto a = DecodeTag(model, tag);
    // A code outside 0 to kSlopeCodes - 1, or a page without the slope text, is ignored.
    if (!text || !a || code < 0 || code >= kSlopeCodes) return;
    // The text follows the choice even while Updating() holds; only the store is skipped then.
    text->setText(QLatin1String(SlopeTexts[static_cast<std::size_t>(code)]));
    if (Updating()) return;
    StoreAndDrawFilter(tag, highPass, code, std::nullopt);
}

void ResponsePages::cbOut1HpSlopChange(QComboBox* sender)
{
    // The list's index is the slope code itself.
    if (sender) SlopeChosen(sender, true, sender->currentIndex());
}

void ResponsePages::cbOut1LpSlopChange(QComboBox* sender)
{
    if (sender) SlopeChosen(sender, false, sender->currentIndex());
}

void ResponsePages::udInAHpSlopChangingEx(UpDown* sender, int proposed)
{
    // The position is kept inside the up-down's range first and then negated, so a proposed -3
    // inside the range becomes code 3.
    if (sender) SlopeChosen(sender, true, -std::clamp(proposed, sender->minimum(), sender->maximum()));
}

void ResponsePages::udInALpSlopChangingEx(UpDown* sender, int proposed)
{
    if (sender) SlopeChosen(sender, false, -std::clamp(proposed, sender->minimum(), sender->maximum()));
}

void ResponsePages::FrequencyStep(UpDown* sender, bool highPass, int proposed)
{
    if (!sender) return;
    const int tag = ChannelPages::TagOf(sender);
    auto* edit = pages.Find<QLineEdit>(Latin1(ControlName("ed", model, tag, cs::Frequency(highPass))));
    const auto a = DecodeTag(model, tag);
    if (!edit || !a) return;
    // Steps beyond the crossover scale stop at its ends.
    const int position = std::clamp(proposed, kXoverFreqPositionMin, kXoverFreqPositionMax);
    const float f = XoverFrequency(position);
    edit->setText(Latin1(FrequencyText(f)));
    if (Updating()) return;
    // The store gets the record index that the position stands for.
    StoreAndDrawFilter(tag, highPass, std::nullopt, XoverPositionToIndex(position));
}

void ResponsePages::udInAHpFreqChangingEx(UpDown* sender, int proposed)
{
    FrequencyStep(sender, true, proposed);
}

void ResponsePages::udInALpFreqChangingEx(UpDown* sender, int proposed)
{
    FrequencyStep(sender, false, proposed);
}

void ResponsePages::FrequencyTyped(EntryEdit* sender, bool highPass)
{
    if (!sender) return;
    const int tag = ChannelPages::TagOf(sender);
    auto* own = pages.Find<UpDown>(Latin1(ControlName("ud", model, tag, cs::Frequency(highPass))));
    auto* other = pages.Find<UpDown>(Latin1(ControlName("ud", model, tag, cs::Frequency(!highPass))));
    const auto a = DecodeTag(model, tag);
    if (!own || !other || !a) return;
    // The other filter's current index goes in as well; any text it refuses gives no value.
    const std::optional<int> index = ParseCrossoverFrequency(sender->text().toStdString(), highPass,
                                                             XoverPositionToIndex(other->position()));
    if (!index) {
        // A refused entry shows again the frequency of the up-down's position, with the caret at
        // its end.
        sender->ShowAgain(Latin1(FrequencyText(IndexToFreq(XoverPositionToIndex(own->position())))));
        return;
    }
    // The up-down moves first; the index stored is read back from its position, so it is one the
    // up-down can show.
    own->setPosition(XoverIndexToPosition(*index));
    sender->setText(Latin1(FrequencyText(IndexToFreq(*index))));
    StoreAndDrawFilter(tag, highPass, std::nullopt, XoverPositionToIndex(own->position()));
}

void ResponsePages::edInAHpFreqExit(EntryEdit* sender)
{
    FrequencyTyped(sender, true);
}

void ResponsePages::edInALpFreqExit(EntryEdit* sender)
{
    FrequencyTyped(sender, false);
}

// ---- Band editor ----------------------------------------------------------------------------------

void ResponsePages::peqInAPeqChane(TMyPEQ* sender)
{
    // The program's own filling raises this signal too; only the user's changes go on to the
    // model.
    if (!sender || Updating()) return;
    const int tag = ChannelPages::TagOf(sender);
    const auto a = DecodeTag(model, tag);
    Plot* plot = PlotOf(tag);
    if (!a || !plot || !Display(tag)) return;
    const int b = sender->GetNowIndex();
    const double f = sender->GetFreqValue(b);
    const double g = sender->GetGainValue(b);
    const float q = sender->GetQValue(b);
    const int t = sender->GetTypeValue(b);
    const bool bypass = sender->GetBypassValue(b);

    const PeqBand band = BandBytes(f, g, q, t);
    // Equal bytes and equal bypass mean nothing to redraw or send. This happens when a small
    // change rounds to the same record values.
    if (band == unit.GetPeqBand(a->io, a->channel, b) && bypass == unit.GetPeqBypass(a->io, a->channel, b))
        return; // the band's bytes are as they were: nothing to draw or send

    // A bypassed band draws flat, and its marker keeps the gain.
    plot->Curve(b).SetFilter(bypass ? 0.0 : g, f, q, t + 1);
    plot->DrawMarker(b, static_cast<float>(g), 0);
    plot->DrawResponse(tag);
    // The bypass goes to the unit as 1 or 0 beside the band's bytes.
    unit.SetPeq(a->io, a->channel, b, band, bypass ? 1 : 0);
}

// ---- Dragging markers -----------------------------------------------------------------------------

void ResponsePages::fftInADrawMouseDown(LMyFFTDraw* sender, Qt::MouseButton button, int x, int y)
{
    // Cleared first, so a press off every marker, or on a page without a band editor, starts no
    // drag.
    dragHandle = -1;
    if (!sender) return;
    const int tag = ChannelPages::TagOf(sender);
    const TMyPEQ* peq = BandEditor(tag);
    if (!peq) return;
    std::vector<double> gains;
    for (int b = 0; b < peq->GetChannelNumber(); ++b)
        gains.push_back(peq->GetGainValue(b));
    // MarkerAt is told whether the left button was pressed, and gets the gains because each band's
    // marker sits at its gain.
    dragHandle = MarkerAt(*sender, x, y, button == Qt::LeftButton, peq->GetChannelNumber(), gains);
}

void ResponsePages::fftInADrawMouseMove(LMyFFTDraw* sender, Qt::MouseButtons buttons, int x, int y)
{
    if (!sender) return;
    // A release that never arrived (the button let go outside, a grab lost) ends the drag here.
    if (dragHandle >= 0 && !(buttons & Qt::LeftButton)) dragHandle = -1;
    const int tag = ChannelPages::TagOf(sender);
    TMyPEQ* peq = BandEditor(tag);
    if (!peq) return;
    const int bands = peq->GetChannelNumber();
    // With no drag running, the move only sets the cursor: a cross over a marker, an arrow
    // elsewhere.
    if (dragHandle < 0) {
        std::vector<double> gains;
        for (int b = 0; b < bands; ++b)
            gains.push_back(peq->GetGainValue(b));
        const bool over = MarkerUnderCursor(*sender, x, y, bands, gains) >= 0;
        sender->setCursor(over ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    // The handle stands for a band marker or for one of the two crossover markers, depending on
    // the band count.
    switch (KindOfMarker(dragHandle, bands)) {
    case MarkerKind::Band: DragBand(sender, tag, peq, dragHandle, x, y); break;
    case MarkerKind::HighPass: DragCrossover(sender, tag, true, x); break;
    case MarkerKind::LowPass: DragCrossover(sender, tag, false, x); break;
    case MarkerKind::None: break;
    }
}

void ResponsePages::fftInADrawMouseUp(LMyFFTDraw*)
{
    // A release always ends the drag, wherever it happens.
    dragHandle = -1;
}

void ResponsePages::DragBand(LMyFFTDraw* display, int tag, TMyPEQ* peq, int band, int x, int y)
{
    const auto a = DecodeTag(model, tag);
    Plot* plot = PlotOf(tag);
    if (!a || !plot) return;
    // The cursor gives the new frequency index and gain; the band's Q, type and bypass stay as
    // they are.
    const BandDragTarget target = BandDragTo(*display, x, y, peq->GetGainValue(band));
    const float q = peq->GetQValue(band);
    const int type = peq->GetTypeValue(band);
    const bool bypass = peq->GetBypassValue(band);
    const float f = IndexToFreq(target.frequencyIndex);
    // The row shows the new values; the band is stored once, below, not by the editor's own
    // change event for each setter.
    peq->SetChangeHeld(true);
    peq->SetFreqValue(band, f);
    peq->SetGainValue(band, static_cast<float>(target.gain));
    // Released again before the store, so later edits in the row raise their change event as
    // usual.
    peq->SetChangeHeld(false);

    plot->Curve(band).SetFilter(bypass ? 0.0 : target.gain, f, q, type + 1);
    plot->DrawMarker(band, static_cast<float>(target.gain), 0);
    plot->DrawResponse(tag);
    // Each move sends the band once, built by the same BandBytes as an edit in the row.
    unit.SetPeq(a->io, a->channel, band, BandBytes(f, target.gain, q, type), bypass ? 1 : 0);
}

void ResponsePages::DragCrossover(LMyFFTDraw* display, int tag, bool highPass, int x)
{
    auto* own = pages.Find<UpDown>(Latin1(ControlName("ud", model, tag, cs::Frequency(highPass))));
    auto* other = pages.Find<UpDown>(Latin1(ControlName("ud", model, tag, cs::Frequency(!highPass))));
    const auto a = DecodeTag(model, tag);
    if (!own || !other || !a) return;
    // The cursor's x gives the index, and the other filter's index goes in as well.
    const int index = CrossoverDragTo(*display, x, highPass, XoverPositionToIndex(other->position()));
    // The up-down and the edit show the dragged frequency before it is stored and drawn.
    own->setPosition(XoverIndexToPosition(index));
    if (auto* edit = pages.Find<QLineEdit>(Latin1(ControlName("ed", model, tag, cs::Frequency(highPass)))))
        edit->setText(Latin1(FrequencyText(IndexToFreq(index))));
    StoreAndDrawFilter(tag, highPass, std::nullopt, index);
}
