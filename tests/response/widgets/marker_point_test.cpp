// A marker's point is worked out when it is first read, not when it is drawn; whatever changes
// the mapping in between, the point read is the one the mapping of the DrawBlock gave. One row
// per public setter of the display that may move the mapping, so a setter left out shows.
#include "response/widgets/my_fft_draw.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kBlock = 3;
constexpr double kValue = 6.0;
constexpr double kPosition = 3000.0;

struct Row
{
    const char* setter;
    std::function<void(LMyFFTDraw&)> change;
    // False for a setter that leaves the plot area and the limits as they are: the point holds
    // all the same.
    bool moves = true;
    // Run on the display before the marker is drawn.
    std::function<void(LMyFFTDraw&)> prepare = [](LMyFFTDraw&) {};
};

void Data(LMyFFTDraw& d, int index, double level)
{
    std::vector<double> y(64);
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = level + static_cast<double>(i % 7);
    d.FFTDraw(y.data(), static_cast<int>(y.size()), 0.0, 4096.0, index, clRed, psLine);
}

void YAutoScaleWithData(LMyFFTDraw& d)
{
    d.SetYAutoScale(true);
    Data(d, 0, -20.0);
}

void NoExponentDigits(LMyFFTDraw& d)
{
    d.SetXLabelDigits(0);
    d.SetYLabelDigits(0);
}

// The main form's display, larger and with every title shown, so that each font and title
// takes room.
void Base(LMyFFTDraw& d)
{
    ApplyMainFormDisplaySettings(d);
    d.resize(800, 400);
    d.SetShowPlotTitle(true);
    d.SetShowXTitle(true);
    d.SetShowYTitle(true);
}

TFont BigFont()
{
    TFont f;
    f.SetHeight(-30);
    return f;
}

std::vector<Row> Rows()
{
    return {
        {"SetXAxisFormat", [](LMyFFTDraw& d) { d.SetXAxisFormat(TMyAxisFormat::Log); }},
        {"SetYAxisFormat", [](LMyFFTDraw& d) { d.SetYAxisFormat(TMyAxisFormat::Log); }},
        {"SetShowXLabel", [](LMyFFTDraw& d) { d.SetShowXLabel(false); }},
        {"SetShowYLabel", [](LMyFFTDraw& d) { d.SetShowYLabel(false); }},
        {"SetXLabelFormat", [](LMyFFTDraw& d) { d.SetXLabelFormat(TStringFloatFormat::sffExponent); }},
        {"SetYLabelFormat", [](LMyFFTDraw& d) { d.SetYLabelFormat(TStringFloatFormat::sffFixed); }, false},
        {"SetXLabelPrecision", [](LMyFFTDraw& d) { d.SetXLabelPrecision(12); }},
        {"SetYLabelPrecision", [](LMyFFTDraw& d) { d.SetYLabelPrecision(12); }},
        // The Y labels take room for the larger of the two axes' exponent digits.
        {"SetXLabelDigits", [](LMyFFTDraw& d) { d.SetXLabelDigits(4); }, true, NoExponentDigits},
        {"SetYLabelDigits", [](LMyFFTDraw& d) { d.SetYLabelDigits(4); }, true, NoExponentDigits},
        {"SetShowCoordinates", [](LMyFFTDraw& d) { d.SetShowCoordinates(false); }, false},
        {"SetXAutoScale", [](LMyFFTDraw& d) { d.SetXAutoScale(true); }, true,
         [](LMyFFTDraw& d) { Data(d, 0, 0.0); }},
        {"SetYAutoScale", [](LMyFFTDraw& d) { d.SetYAutoScale(true); }, true,
         [](LMyFFTDraw& d) { Data(d, 0, -20.0); }},
        {"SetXMax", [](LMyFFTDraw& d) { d.SetXMax(3500.0); }},
        {"SetXMin", [](LMyFFTDraw& d) { d.SetXMin(2000.0); }},
        {"SetYMax", [](LMyFFTDraw& d) { d.SetYMax(30.0); }},
        {"SetYMin", [](LMyFFTDraw& d) { d.SetYMin(-6.0); }},
        {"SetXYMinMax", [](LMyFFTDraw& d) { d.SetXYMinMax(2000.0, 4096.0, -6.0, 12.0); }},
        {"SetShowXTitle", [](LMyFFTDraw& d) { d.SetShowXTitle(false); }},
        {"SetShowYTitle", [](LMyFFTDraw& d) { d.SetShowYTitle(false); }},
        {"SetShowPlotTitle", [](LMyFFTDraw& d) { d.SetShowPlotTitle(false); }},
        {"SetXTitle", [](LMyFFTDraw& d) { d.SetXTitle("Frequency in hertz"); }, false},
        {"SetYTitle", [](LMyFFTDraw& d) { d.SetYTitle("Level in decibels"); }, false},
        {"SetPlotTitle", [](LMyFFTDraw& d) { d.SetPlotTitle("Response"); }, false},
        {"FFTDraw (y)",
         [](LMyFFTDraw& d) {
             const double y[3] = {-40.0, 0.0, 40.0};
             d.FFTDraw(y, 3, 1, clRed, psLine);
         },
         true, YAutoScaleWithData},
        {"FFTDraw (x, y)",
         [](LMyFFTDraw& d) {
             const double x[3] = {0.0, 1.0, 2.0};
             const double y[3] = {-40.0, 0.0, 40.0};
             d.FFTDraw(x, y, 3, 1, clRed, psLine);
         },
         true, YAutoScaleWithData},
        {"FFTDraw (y, first and last x)", [](LMyFFTDraw& d) { Data(d, 1, 30.0); }, true, YAutoScaleWithData},
        {"RemovePlot", [](LMyFFTDraw& d) { d.RemovePlot(1); }, true,
         [](LMyFFTDraw& d) {
             YAutoScaleWithData(d);
             Data(d, 1, 30.0);
         }},
        {"SetPlotWidth", [](LMyFFTDraw& d) { d.SetPlotWidth(300); }},
        {"Relayout", [](LMyFFTDraw& d) { d.Relayout(); }, false},
        {"PanBy", [](LMyFFTDraw& d) { d.PanBy(10, 5); }},
        {"ZoomBy", [](LMyFFTDraw& d) { d.ZoomBy(10, 5); }},
        {"ZoomTo",
         [](LMyFFTDraw& d) {
             d.ZoomTo(TRect{100, 80, 500, 300});
         }},
        {"AutoScaleBoth", [](LMyFFTDraw& d) { d.AutoScaleBoth(); }, true,
         [](LMyFFTDraw& d) {
             YAutoScaleWithData(d);
             d.SetYMin(-50.0);
         }},
        {"AssignPlot",
         [](LMyFFTDraw& d) {
             LMyFFTDraw other;
             Data(other, 0, 40.0);
             d.AssignPlot(other);
         }},
        {"AssignPlotData",
         [](LMyFFTDraw& d) {
             LMyFFTDraw other;
             Data(other, 0, 40.0);
             d.AssignPlotData(other);
         },
         true, YAutoScaleWithData},
        {"AppendPlotData",
         [](LMyFFTDraw& d) {
             LMyFFTDraw other;
             Data(other, 5, 40.0);
             d.AppendPlotData(other);
         },
         true, YAutoScaleWithData},
        {"AssignPlotProperties",
         [](LMyFFTDraw& d) {
             LMyFFTDraw other;
             d.AssignPlotProperties(other);
         }},
        {"SetPlotTitleFont", [](LMyFFTDraw& d) { d.SetPlotTitleFont(BigFont()); }},
        {"SetAxisTitleFont", [](LMyFFTDraw& d) { d.SetAxisTitleFont(BigFont()); }},
        {"SetAxisLabelFont", [](LMyFFTDraw& d) { d.SetAxisLabelFont(BigFont()); }},
        {"SetMouseCoordFont", [](LMyFFTDraw& d) { d.SetMouseCoordFont(BigFont()); }, false},
        {"resize while hidden", [](LMyFFTDraw& d) { d.resize(600, 300); }},
        {"SetControlSize (resize while shown)",
         [](LMyFFTDraw& d) {
             d.show();
             d.resize(600, 300);
         }},
        {"SetFFTNuimber", [](LMyFFTDraw& d) { d.SetFFTNuimber(TFFTNumber::n256); }, false},
        {"SetSampleRate", [](LMyFFTDraw& d) { d.SetSampleRate(TSampleRate::n96000); }, false},
    };
}

TEST(ResponseDisplayMarkers, AMarkerDrawnBeforeAnyMappingChangeKeepsItsPoint)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.setter);
        LMyFFTDraw reference;
        Base(reference);
        row.prepare(reference);
        const TPoint drawn{TruncPixel(reference.ScreenX(kPosition)), TruncPixel(reference.ScreenY(kValue))};

        LMyFFTDraw d;
        Base(d);
        row.prepare(d);
        d.DrawBlock(kValue, kPosition, clRed, kBlock, false, 0);
        row.change(d);
        ASSERT_TRUE(d.GetBlockPos(kBlock).has_value());
        EXPECT_EQ(*d.GetBlockPos(kBlock), drawn);
        // Where the marker is painted follows the new mapping.
        if (row.moves)
            EXPECT_NE(*d.GetBlockPaintPos(kBlock), drawn);
        else
            EXPECT_EQ(*d.GetBlockPaintPos(kBlock), drawn);
        // Drawn again, it takes the mapping as it stands.
        d.DrawBlock(kValue, kPosition, clRed, kBlock, false, 0);
        EXPECT_EQ(*d.GetBlockPos(kBlock), *d.GetBlockPaintPos(kBlock));
    }
}

// Every marker keeps the state of its own drawing, however many changes come between the
// drawings and the first reading.
TEST(ResponseDisplayMarkers, MarkersDrawnBetweenChangesEachKeepTheirOwnPoint)
{
    const std::vector<Row> rows = Rows();
    LMyFFTDraw reference;
    Base(reference);
    LMyFFTDraw d;
    Base(d);
    std::vector<TPoint> drawn;
    std::vector<const char*> before;
    int block = 0;
    for (const Row& row : rows) {
        if (!row.moves || block >= ResponsePlotModel::kBlockCount) continue;
        drawn.push_back({TruncPixel(reference.ScreenX(kPosition)), TruncPixel(reference.ScreenY(kValue))});
        before.push_back(row.setter);
        d.DrawBlock(kValue, kPosition, clRed, block++, false, 0);
        row.change(reference);
        row.change(d);
    }
    for (int k = 0; k < block; ++k)
        EXPECT_EQ(*d.GetBlockPos(k), drawn[static_cast<std::size_t>(k)])
            << "drawn before " << before[static_cast<std::size_t>(k)];
}

} // namespace
