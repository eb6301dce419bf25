/*
 * Splits one step count into red, yellow and green zones of the inherited bar, then lights
 * segments in proportion to Position over Max.
 */
#include "response/widgets/process_bar.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kRedSteps = 3;
constexpr int kYellowSteps = 3;
constexpr int kInitialSteps = 13;

} // namespace

LProcessBar::LProcessBar(QWidget* owner) : LProgressBar(owner)
{
    SetStepNum(kInitialSteps);
}

void LProcessBar::SetStepNum(int n)
{
    if (n < 1 || n > kMaxSteps) return;
    // For 13 steps this gives 3 red, 3 yellow, 7 green; for 2 steps, 2, 0, 0.
    SetFirstNum(std::min(n, kRedSteps));
    SetSecondNum(std::clamp(n - kRedSteps, 0, kYellowSteps));
    SetThirdNum(std::max(0, n - kRedSteps - kYellowSteps));
    Rebuild();
}

int LProcessBar::LitSegments(int) const
{
    const int steps = SegmentCount();
    if (GetMax() <= 0) return 0;
    // Widened so Position times steps cannot overflow int; Position 50 of Max 100 with 13 steps
    // lights 6.
    const std::int64_t lit = static_cast<std::int64_t>(GetPosition()) * steps / GetMax();
    return static_cast<int>(std::clamp<std::int64_t>(lit, 0, steps));
}
