// A response plot model with fixed text metrics (6 pixels a character, 13 high) that counts its
// repaints and the texts it measured, and the main form's displays headless.
#pragma once

#include "response/curves/response_plot_model.h"

#include <memory>
#include <string>

// Counts into a counter its model owns.
class FixedTextMetrics : public PlotTextMetrics
{
public:
    explicit FixedTextMetrics(int& measured, int charWidth = 6) : measured_(measured), charWidth_(charWidth)
    {
    }
    PlotTextSize Measure(PlotFont, const std::string& text) const override
    {
        ++measured_;
        return {charWidth_ * static_cast<int>(text.size()), 13};
    }

private:
    int& measured_;
    int charWidth_;
};

class TestModel : public ResponsePlotModel
{
public:
    TestModel()
    {
        SetTextMetrics(std::make_shared<FixedTextMetrics>(measured));
        repaints = 0;
    }

    int repaints = 0;
    mutable int measured = 0; // texts measured, that is laid out

    // Other metrics from now on, as a font change gives.
    void SetCharWidth(int width) { SetTextMetrics(std::make_shared<FixedTextMetrics>(measured, width)); }

protected:
    void RepaintNeeded() override { ++repaints; }
};

inline void MainFormSettings(ResponsePlotModel& m)
{
    m.SetControlSize(kMainFormDisplayWidth, kMainFormDisplayHeight);
    ApplyMainFormPlotSettings(m);
}
