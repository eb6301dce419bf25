// A response plot model with fixed text metrics (6 pixels a character, 13 high) that counts its
// repaints and the texts it measured, and the main form's displays headless.
#pragma once

#include "response/curves/response_plot_model.h"

#include <string>

class TestModel : public ResponsePlotModel
{
public:
    int repaints = 0;
    mutable int measured = 0; // texts measured, that is laid out

protected:
    PlotTextSize MeasureText(PlotFont, const std::string& text) const override
    {
        ++measured;
        return {6 * static_cast<int>(text.size()), 13};
    }
    void RepaintNeeded() override { ++repaints; }
};

inline void MainFormSettings(ResponsePlotModel& m)
{
    m.SetControlSize(kMainFormDisplayWidth, kMainFormDisplayHeight);
    ApplyMainFormPlotSettings(m);
}
