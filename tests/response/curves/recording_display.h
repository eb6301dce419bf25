// A response display that records what a Plot hands it.
#pragma once

#include "response/curves/response_display.h"

#include <vector>

// Appends one entry per FFTDraw or DrawBlock call, in call order, so a test can check what a Plot
// handed over and in what sequence.
struct RecordingDisplay : ResponseDisplay
{
    struct Series
    {
        std::vector<double> y;
        int plotIndex;
        CurveColor color;
        int style;
    };
    struct Block
    {
        double value;
        double position;
        CurveColor color;
        int block;
        bool hidden;
        int shape;
    };

    // Copies the count values from y. Returns false on the first call and true on every later one,
    // whatever plotIndex is.
    bool FFTDraw(const double* y, int count, int plotIndex, CurveColor color, int style) override
    {
        series.push_back({std::vector<double>(y, y + count), plotIndex, color, style});
        return series.size() > 1;
    }
    void DrawBlock(double value, double position, CurveColor color, int block, bool hidden,
                   int shape) override
    {
        blocks.push_back({value, position, color, block, hidden, shape});
    }

    std::vector<Series> series;
    std::vector<Block> blocks;
};
