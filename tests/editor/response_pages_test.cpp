// The response displays on the channel pages, offscreen, with a settings model whose window
// records every command: crossover controls, the band editor's change, and marker dragging.
#include "editor/channel_pages.h"
#include "editor/page_widgets.h"
#include "editor/response_pages.h"
#include "instruments/canvas/canvas_color.h"
#include "link/lcmd.h"
#include "response/curves/plot.h"
#include "response/curves/plot_colors.h"
#include "response/curves/value_scales.h"
#include "response/widgets/my_fft_draw.h"
#include "response/widgets/my_peq.h"
#include "response/widgets/up_down.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include "tests/editor/page_window.h"
#include "tests/support/keep_picture.h"
#include "tests/support/mouse.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace {

// The pages with their displays filled from the default settings; what filling sent is
// forgotten.
struct Pages : PageWindow
{
    // PageWindow's default builds the response displays too, so response is set here; clearing the
    // sent list after the fill makes each test count only its own frames.
    explicit Pages(const ModelParams& m) : PageWindow(m)
    {
        response->ShowUnit();
        window.sent.clear();
    }

    LMyFFTDraw* Display(const char* name) const
    {
        auto* d = pageArea.findChild<LMyFFTDraw*>(QLatin1String(name));
        EXPECT_NE(d, nullptr) << name;
        return d;
    }
};

// Control pixel of a frequency and a level on a display.
QPoint At(const LMyFFTDraw& d, double hz, double db)
{
    // GetPlotOrigin, ScreenX and ScreenY work in plot coordinates; the frequency first goes
    // through Plot::GridPosition to a grid index, and the origin is added to give a widget pixel.
    const TPoint o = d.GetPlotOrigin();
    return QPoint(o.X + static_cast<int>(d.ScreenX(Plot::GridPosition(hz))),
                  o.Y + static_cast<int>(d.ScreenY(db)));
}

TEST(ResponsePages, DraggingABandSendsOneFrameWithTheSnappedValues)
{
    Pages p(kModel3x6);
    LMyFFTDraw* d = p.Display("fftOut1Draw");
    TMyPEQ* peq = p.Get<TMyPEQ>("peqOut1Peq");
    const int tag = ChannelPages::TagOf(d);
    const TPoint marker = *d->GetBlockPos(2);
    // Band 2's marker comes back in plot coordinates, so the origin is added, as At does, to press
    // right on it.
    const QPoint press(d->GetPlotOrigin().X + marker.X, d->GetPlotOrigin().Y + marker.Y);
    Mouse(*d, QEvent::MouseButtonPress, press);
    // The press picks the marker under it as the drag handle; -1 after the release means no drag
    // is under way.
    ASSERT_EQ(p.response->DragHandle(), 2);
    const QPoint to = At(*d, 2000.0, 6.0);
    Mouse(*d, QEvent::MouseMove, to);
    Mouse(*d, QEvent::MouseButtonRelease, to);
    EXPECT_EQ(p.response->DragHandle(), -1);

    // The whole drag, from press to release, yields exactly one band frame.
    ASSERT_EQ(p.window.sent.size(), 1u);
    const SentCommand& c = p.window.sent[0];
    EXPECT_EQ(c.command, 0x33);
    ASSERT_EQ(c.payload.size(), 9u);
    EXPECT_EQ(c.payload[0], 1); // output
    EXPECT_EQ(c.payload[1], 0); // output 1
    EXPECT_EQ(c.payload[2], 2); // band
    // Frequency indices go 30 to the octave from 170 at 1 kHz, so 2 kHz is 170 + 30 = 200; the
    // index is 16-bit little-endian in bytes 4 and 5.
    const int index = c.payload[4] | (c.payload[5] << 8);
    EXPECT_NEAR(index, 200, 1);
    const int gainIndex = c.payload[3];
    // Gain index 24 is 0 dB and each step is half a dB, so +6 dB is 36; an even offset from 24
    // shows the drag snapped to whole dB.
    EXPECT_EQ((gainIndex - 24) % 2, 0) << "whole dB";
    EXPECT_NEAR((gainIndex - 24) / 2.0, 6.0, 1.0);
    // The row shows the stored values; the curve and marker follow them.
    EXPECT_NEAR(peq->GetFreqValue(2), IndexToFreq(index), 0.01);
    EXPECT_EQ(peq->GetGainValue(2), (gainIndex - 24) / 2.0);
    // The settings model holds the snapped index for output side 1, output 0, band 2, the same
    // that went out.
    EXPECT_EQ(p.unit.GetPeqBand(1, 0, 2).frequency, index);
    EXPECT_NEAR(p.response->PlotOf(tag)->Curve(2).Frequency(), IndexToFreq(index), 0.01);
}

TEST(ResponsePages, AMoveWithoutTheButtonAfterALostReleaseSendsNothing)
{
    Pages p(kModel3x6);
    LMyFFTDraw* d = p.Display("fftOut1Draw");
    const TPoint marker = *d->GetBlockPos(2);
    const QPoint press(d->GetPlotOrigin().X + marker.X, d->GetPlotOrigin().Y + marker.Y);
    Mouse(*d, QEvent::MouseButtonPress, press);
    ASSERT_EQ(p.response->DragHandle(), 2);
    // No release arrives; the next move comes with no button down.
    Mouse(*d, QEvent::MouseMove, At(*d, 3000.0, -3.0), Qt::NoButton);
    EXPECT_TRUE(p.window.sent.empty());
    EXPECT_EQ(p.response->DragHandle(), -1);
}

TEST(ResponsePages, ALowPassDragOnAnInputChangesItsOwnSlotsOnly)
{
    Pages p(kModel3x6);
    LMyFFTDraw* d = p.Display("fftInADraw");
    Plot* plot = p.response->PlotOf(0);
    std::vector<std::vector<double>> before;
    // Snapshot the first 20 curve slots of input A's plot before the drag.
    for (int s = 0; s < 20; ++s)
        before.emplace_back(plot->Curve(s).Values().begin(), plot->Curve(s).Values().end());
    const TPoint marker = *d->GetBlockPos(19); // the low pass of an input (8 bands)
    const QPoint press(d->GetPlotOrigin().X + marker.X, d->GetPlotOrigin().Y + marker.Y);
    Mouse(*d, QEvent::MouseButtonPress, press);
    ASSERT_EQ(p.response->DragHandle(), 19);
    Mouse(*d, QEvent::MouseMove, At(*d, 5000.0, 0.0));
    // Slots 0 to 13, which include the high pass in slot 13, must stay as they were while only the
    // low pass in slot 19 moves.
    for (int s = 0; s < 14; ++s)
        EXPECT_EQ(std::vector<double>(plot->Curve(s).Values().begin(), plot->Curve(s).Values().end()),
                  before[static_cast<std::size_t>(s)])
            << "slot " << s;
    EXPECT_NEAR(plot->Curve(19).Frequency(), 5000.0, 200.0);
    // The move alone sent this frame; no release was needed for the crossover to go out.
    ASSERT_EQ(p.window.sent.size(), 1u);
    EXPECT_EQ(p.window.sent[0].command, 0x31);
    // The frequency index sits little-endian in bytes 2 and 3, and the up-down's position is that
    // index less 170.
    const int index = p.window.sent[0].payload[2] | (p.window.sent[0].payload[3] << 8);
    EXPECT_EQ(p.Get<UpDown>("udInALpFreq")->position(), index - 170);
    // The frequency text follows the drag: 1000 x 2^((index - 170) / 30) Hz.
    const std::map<int, QString> texts = {
        {239, QStringLiteral("4.92KHz")}, {240, QStringLiteral("5.04KHz")}, {241, QStringLiteral("5.16KHz")}};
    // Snapping may land one step either side of 240; 240 gives 1000 x 2^(70/30), about 5040 Hz,
    // shown as 5.04KHz, and any index outside the three fails here.
    ASSERT_EQ(texts.count(index), 1u) << index;
    EXPECT_EQ(p.Get<QLineEdit>("edInALpFreq")->text(), texts.at(index));
}

TEST(ResponsePages, ChoosingASlopeSendsItsCodeAndRedrawsTheFilter)
{
    Pages p(kModel3x6);
    auto* list = p.Get<QComboBox>("cbOut2LpSlop");
    list->setCurrentIndex(4);
    EXPECT_TRUE(p.window.sent.empty()) << "a program change sends nothing";
    // Only activated, the signal of a user's choice, leads to a send: output side 1, output 2,
    // slope code 4 in byte 4.
    emit list->activated(4);
    ASSERT_EQ(p.window.sent.size(), 1u);
    EXPECT_EQ(p.window.sent[0].command, 0x31);
    EXPECT_EQ(p.window.sent[0].payload[0], 1);
    EXPECT_EQ(p.window.sent[0].payload[1], 1);
    EXPECT_EQ(p.window.sent[0].payload[4], 4);
    // The output plots follow the N_IN input plots, so output 2's tag is N_IN + 1.
    Plot* plot = p.response->PlotOf(p.model.N_IN + 1);
    EXPECT_EQ(plot->Curve(16).Type(), ftLowPassSecondOrder);
    EXPECT_FLOAT_EQ(plot->Curve(16).P2(), 1.8478f);
}

TEST(ResponsePages, AFillThatThrowsLeavesLaterEditsSent)
{
    Pages p(kModel3x6);
    auto* list = p.Get<QComboBox>("cbOut2LpSlop");
    list->setCurrentIndex(4);
    // The fill makes a user choice part way through and then throws.
    const auto throwingFill = [&] {
        emit list->activated(4);
        throw std::runtime_error("fill failed");
    };
    EXPECT_THROW(p.response->ShowUnit(throwingFill), std::runtime_error);
    EXPECT_TRUE(p.window.sent.empty()) << "a choice made while filling is no edit";
    // GetUpdating reads the fill's Active, so false here shows the fill scope ended even though
    // the exception left ShowUnit.
    EXPECT_FALSE(p.window.GetUpdating());

    // The same choice after the failed fill is an edit again and goes out once.
    emit list->activated(4);
    ASSERT_EQ(p.window.sent.size(), 1u);
    EXPECT_EQ(p.window.sent[0].command, 0x31);
    EXPECT_EQ(p.window.sent[0].payload[4], 4);
}

TEST(ResponsePages, TypedCrossoverFrequencies)
{
    Pages p(kModel3x6);
    auto* edit = p.Get<EntryEdit>("edInAHpFreq");
    p.Get<UpDown>("udInALpFreq")->setPosition(130);
    edit->setText(QStringLiteral("2.5k"));
    p.response->edInAHpFreqExit(edit);
    // The typed 2.5k snaps to index 210, position 40, whose 1000 x 2^(40/30) is about 2520 Hz,
    // shown as 2.52KHz.
    EXPECT_EQ(edit->text(), QStringLiteral("2.52KHz"));
    EXPECT_EQ(p.unit.GetXover(0, 0).highPass.frequency, 210);
    ASSERT_EQ(p.window.sent.size(), 1u);
    EXPECT_EQ(p.window.sent[0].command, 0x32);

    // A zero, a zero with a leading zero, a negative value and a malformed number are each
    // refused: the text goes back to the stored value and no frame is sent.
    for (const char* refused : {"0", "00", "-5", "1.2.3"}) {
        edit->setText(QLatin1String(refused));
        p.response->edInAHpFreqExit(edit);
        EXPECT_EQ(edit->text(), QStringLiteral("2.52KHz")) << refused;
    }
    EXPECT_EQ(p.window.sent.size(), 1u);
}

TEST(ResponsePages, HoverShowsTheCrossOverAMarkerOnly)
{
    Pages p(kModel3x6);
    LMyFFTDraw* d = p.Display("fftOut1Draw");
    const TPoint o = d->GetPlotOrigin();
    const TPoint highPass = *d->GetBlockPos(10);
    // Two pixels right of output 1's high-pass marker still counts as over it.
    Mouse(*d, QEvent::MouseMove, QPoint(o.X + highPass.X + 2, o.Y + highPass.Y), Qt::NoButton);
    EXPECT_EQ(d->cursor().shape(), Qt::CrossCursor);
    Mouse(*d, QEvent::MouseMove, At(*d, 300.0, -15.0), Qt::NoButton);
    EXPECT_EQ(d->cursor().shape(), Qt::ArrowCursor);
    // In the crossover marker's column but well off the 0 dB line it stands on: no cross.
    for (double db : {2.0, 6.0, 15.0, -6.0}) {
        // Each round first goes back onto the marker so the cross is shown, then moves along its
        // column to the level of db; only the y of the 100 Hz point is used.
        Mouse(*d, QEvent::MouseMove, QPoint(o.X + highPass.X, o.Y + highPass.Y), Qt::NoButton);
        ASSERT_EQ(d->cursor().shape(), Qt::CrossCursor);
        Mouse(*d, QEvent::MouseMove, QPoint(o.X + highPass.X, At(*d, 100.0, db).y()), Qt::NoButton);
        EXPECT_EQ(d->cursor().shape(), Qt::ArrowCursor) << db;
    }
    EXPECT_TRUE(p.window.sent.empty());
}

TEST(ResponsePages, EveryBandEditorIsCaptionedPeq)
{
    for (const ModelParams* model : {&kModel3x6, &kModel4x8}) {
        Pages p(*model);
        const QList<TMyPEQ*> editors = p.pageArea.findChildren<TMyPEQ*>();
        // One band editor for each input and each output of the build.
        ASSERT_EQ(editors.size(), model->N_IN + model->N_OUT);
        for (const TMyPEQ* peq : editors)
            EXPECT_EQ(peq->title(), QStringLiteral(" PEQ ")) << peq->objectName().toStdString();
    }
}

TEST(ResponsePages, ABypassedBandLeavesTheCurveFlatAndItsMarkerAtItsGain)
{
    Pages p(kModel3x6);
    const int tag = p.model.N_IN; // output 1
    PeqBand band;
    band.gain = 36; // +6 dB
    band.frequency = 170;
    band.q = 16;
    band.type = 0;
    // The last argument 1 keeps the band stored but bypassed; 0 below switches it on.
    p.unit.SetPeq(1, 0, 0, band, 1);
    p.response->ShowUnit();
    const Plot* plot = p.response->PlotOf(tag);
    // Index 170 is 1 kHz, the point sampled at grid 2805, so a bypassed +6 dB band there leaves
    // the total near 0 dB.
    EXPECT_NEAR(plot->Curve(Plot::kTotalSlot).Values()[2805], 0.0, 0.1); // 1 kHz
    // The marker still stands at the band's stored +6 dB while the curve stays flat.
    EXPECT_EQ(p.response->Display(tag)->Block(0).value, 6.0);

    // The same band switched on shapes the curve.
    p.unit.SetPeq(1, 0, 0, band, 0);
    p.response->ShowUnit();
    EXPECT_NEAR(plot->Curve(Plot::kTotalSlot).Values()[2805], 6.0, 0.2);
}

TEST(ResponsePages, AFrequencyStepStoresAndRedrawsTheFilter)
{
    Pages p(kModel3x6);
    auto* upDown = p.Get<UpDown>("udInBHpFreq");
    // The up-downs do not compare the filters: above the low pass is allowed.
    p.unit.SetCrossover(0, 1, FilterSettings{4, 20}, FilterSettings{4, 100}, 0);
    p.window.sent.clear();
    // The signal carries the new position: -50 + 170 is index 120, and 1000 x 2^(-50/30) is about
    // 315 Hz.
    emit upDown->changingEx(-50, UpDown::Button::Up); // index 120, above the low pass
    EXPECT_EQ(p.Get<QLineEdit>("edInBHpFreq")->text(), QStringLiteral("315.0Hz"));
    EXPECT_EQ(p.unit.GetXover(0, 1).highPass.frequency, 120);
    ASSERT_EQ(p.window.sent.size(), 1u);
    EXPECT_EQ(p.window.sent[0].command, 0x32);
    // Slot 13 of input B's plot is its high pass, now redrawn at the stepped frequency.
    EXPECT_NEAR(p.response->PlotOf(1)->Curve(13).Frequency(), 315.0, 0.5);
}

TEST(ResponsePages, ABandEditorChangeStoresAndDrawsTheBand)
{
    Pages p(kModel3x6);
    TMyPEQ* peq = p.Get<TMyPEQ>("peqInCPeq");
    auto* gain = peq->findChild<QLineEdit*>(QStringLiteral("edGain3"));
    ASSERT_NE(gain, nullptr);
    gain->setText(QStringLiteral("-4.5"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return commits the typed gain to band 3 of input C.
    QApplication::sendEvent(gain, &enter);
    ASSERT_EQ(p.window.sent.size(), 1u);
    EXPECT_EQ(p.window.sent[0].command, 0x33);
    EXPECT_EQ(p.window.sent[0].payload[2], 3);
    EXPECT_EQ(p.window.sent[0].payload[3], 15); // -4.5 dB
    EXPECT_EQ(p.response->PlotOf(2)->Curve(3).Gain(), -4.5);
    EXPECT_EQ(p.response->Display(2)->Block(3).value, -4.5);
}

TEST(ResponsePages, ABandEditorChangeThatKeepsTheBytesSendsNothing)
{
    Pages p(kModel3x6);
    TMyPEQ* peq = p.Get<TMyPEQ>("peqInAPeq");
    peq->SetFreqValue(0, peq->GetFreqValue(0)); // the same grid step
    // A frequency that maps back to the same grid index leaves the band's bytes unchanged, so no
    // frame goes out.
    EXPECT_TRUE(p.window.sent.empty());
}

TEST(ResponsePages, TheBiggerBuildHasOneSlopeInput)
{
    Pages p(kModel4x8);
    // On the 4x8 build output 8's slope up-down stays hidden and takes no focus, and input D's
    // slope edit takes none either.
    EXPECT_FALSE(p.Get<UpDown>("udOut8HpSlop")->isVisibleTo(&p.pageArea));
    EXPECT_EQ(p.Get<UpDown>("udOut8HpSlop")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(p.Get<QLineEdit>("edInDLpSlop")->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(p.Display("fftOut8Draw"), nullptr);
}

// The page of output 1 with a composed channel, as the user sees it: a +6 dB peak at 1 kHz, a
// Link/Riley -24 high pass at 100 Hz and a Butterworth -12 low pass at 10 kHz. Set DSP_PNG_DIR to
// keep the pictures (peq_page_3x6.png, peq_page_4x8.png).
TEST(ResponsePages, PeqPagePicture)
{
    for (const ModelParams* model : {&kModel3x6, &kModel4x8}) {
        Pages p(*model);
        // On either build the plot after the N_IN inputs is output 1's.
        const int tag = model->N_IN;
        PeqBand band;
        band.gain = 36; // +6 dB
        band.frequency = 170;
        band.q = 16; // Q 1.0
        band.type = 0;
        p.unit.SetPeq(1, 0, 0, band, 0);
        // The frequency indices 70 and 270 give 1000 x 2^(-100/30) and 1000 x 2^(100/30), about
        // 100 Hz and 10.1 kHz.
        p.unit.SetCrossover(1, 0, FilterSettings{18, 70}, FilterSettings{2, 270}, 0);
        p.response->ShowUnit();
        p.pages->BringPageToFront(QStringLiteral("ipPanelPeqOut1"));
        // The area is shown before the grab so that it is laid out and drawn.
        p.pageArea.show();
        const QImage page = p.pageArea.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(
            KeepPicture(page, QStringLiteral("peq_page_%1.png").arg(model->N_IN == 3 ? "3x6" : "4x8")));
        LMyFFTDraw* d = p.response->Display(tag);
        const Plot* plot = p.response->PlotOf(tag);
        const double peak = plot->Curve(Plot::kTotalSlot).Values()[2805];
        EXPECT_NEAR(peak, 6.0, 0.2);
        // The curve in the channel's colour between the markers (at grid point 3100, about 2.5 kHz).
        const double level = plot->Curve(Plot::kTotalSlot).Values()[3100];
        const TPoint o = d->GetPlotOrigin();
        // The grab covers the whole page area, so the display's pixel is mapped into the area's
        // coordinates before it is read.
        const QPoint at = d->mapTo(&p.pageArea, QPoint(o.X + static_cast<int>(d->ScreenX(3100)),
                                                       o.Y + static_cast<int>(d->ScreenY(level))));
        // With alpha masked off, the pixel on the curve must be the plot colour that the output's
        // tag picks from the table.
        EXPECT_EQ(page.pixel(at) & 0xFFFFFF,
                  ToQColor(static_cast<TColor>(PlotCurveColors[static_cast<std::size_t>(tag)])).rgb() &
                      0xFFFFFF);
    }
}

} // namespace
