// A step bar: the segmented meter's simpler sibling with a fixed scale of three dark red, three
// dark yellow and the rest dark green segments, lit from the bottom in proportion to Position
// out of Max. Two lowered one-pixel rings frame the black face where no segment covers it.
#pragma once

#include "response/widgets/progress_bar.h"

class LProcessBar : public LProgressBar
{
    Q_OBJECT
public:
    static constexpr int kMaxSteps = 4096; // more segments than any bar has pixel rows

    explicit LProcessBar(QWidget* owner = nullptr);

    int GetStepNum() const { return SegmentCount(); }
    // From 1 to kMaxSteps: the segments are made anew, all dark; other counts are ignored.
    void SetStepNum(int n);

protected:
    // Position × StepNum div Max, so that Position = Max fills the bar whatever Max is; with
    // Max 0 or below the bar stays dark.
    int LitSegments(int requested) const override;
};
