#include "response/widgets/knob_circle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

int Saturate(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

KnobPoint LCircle::PointAtAngle(double angle) const
{
    double d = std::isfinite(angle) ? std::fmod(angle, 360.0) : 0.0;
    if (d < 0.0) d += 360.0;
    if (d >= 360.0) d = 0.0; // a tiny negative remainder rounds up to 360 when 360 is added
    // The slope of the radius against the horizontal: the two offsets follow from it without
    // a sine or cosine, each rounded to the nearest pixel on its own.
    const double t = std::tan((d < 180.0 ? d - 90.0 : d - 270.0) * kDegree);
    const double r = static_cast<double>(r_);
    std::int64_t u = r_;
    std::int64_t w = 0;
    if (std::abs(t) > 0.00001) {
        u = static_cast<std::int64_t>(std::floor(std::sqrt(r * r / (t * t + 1.0)) + 0.5));
        w = static_cast<std::int64_t>(std::floor(std::sqrt(r * r / (1.0 / (t * t) + 1.0)) + 0.5));
    }
    const std::int64_t cx = cx_;
    const std::int64_t cy = cy_;
    if (d < 90.0) return {Saturate(cx - u), Saturate(cy + w)};
    if (d < 180.0) return {Saturate(cx - u), Saturate(cy - w)};
    if (d < 270.0) return {Saturate(cx + u), Saturate(cy - w)};
    return {Saturate(cx + u), Saturate(cy + w)};
}

double LCircle::AngleOfPoint(int x, int y) const
{
    const auto dx = static_cast<std::int64_t>(x) - cx_;
    const auto dy = static_cast<std::int64_t>(y) - cy_;
    if (dx == 0) return dy < 0 ? 180.0 : 0.0;
    const double a = std::atan(static_cast<double>(dy) / static_cast<double>(dx)) / kDegree;
    return dx < 0 ? a + 90.0 : a + 270.0;
}
