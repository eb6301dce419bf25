// Which pixels a one-pixel line covers: the walk that keeps a remainder must land on the same
// minor offsets as rounding i * minor / major to nearest (halves away from the start), and the
// canvas must put those pixels, and only those, on the bitmap.
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/line_steps.h"
#include "tests/instruments/canvas/canvas_ink.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// The rule itself: round(i * aMinor / aMajor) with halves rounded up.
long long RoundedMinor(long long i, long long aMajor, long long aMinor)
{
    using Wide = __int128;
    // The product is widened first. At the longest cases 2 * i * aMinor reaches about 2 * 4.29e9 *
    // 4.29e9, roughly 3.7e19, past the 64-bit limit of about 9.2e18.
    const Wide num = static_cast<Wide>(2) * i * aMinor + aMajor;
    // Adding aMajor before dividing by 2 * aMajor adds one half, so the truncating division rounds
    // to nearest with halves up for non-negative i. For example, i = 1, aMajor = 10 and aMinor = 5
    // give (10 + 10) / 20 = 1.
    return static_cast<long long>(num / (static_cast<Wide>(2) * aMajor));
}

// The pixels of the line from (x1, y1) to (x2, y2) by the rule, end point left out.
std::set<std::pair<int, int>> RulePixels(int x1, int y1, int x2, int y2)
{
    std::set<std::pair<int, int>> out;
    const long long dx = x2 - x1, dy = y2 - y1;
    const long long adx = std::llabs(dx), ady = std::llabs(dy);
    // Steps 0 to n - 1 are listed, so the end point is left out and a zero-length line gives an
    // empty set.
    const long long n = std::max(adx, ady);
    // Ties go to x, so a 45-degree line is walked along x.
    const bool xMajor = adx >= ady;
    // A zero difference takes the positive sign, which is harmless because its offsets are then
    // all 0.
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    for (long long i = 0; i < n; ++i) {
        // The minor offset is rounded as a distance from the start and then given the line's sign,
        // so halves round away from the start whichever way the line runs.
        if (xMajor)
            out.insert(
                {static_cast<int>(x1 + sx * i), static_cast<int>(y1 + sy * RoundedMinor(i, adx, ady))});
        else
            out.insert(
                {static_cast<int>(x1 + sx * RoundedMinor(i, ady, adx)), static_cast<int>(y1 + sy * i)});
    }
    return out;
}

} // namespace

// TLineSteps starts at step first. Minor() gives that step's offset and Next() moves on by one,
// and each case walks from first and compares with the rule. Majors reach 4294967295, beyond int,
// and some walks start deep inside the line.
TEST(LineSteps, WalkMatchesRoundedDivisionOverATableOfSlopes)
{
    struct Case
    {
        long long aMajor, aMinor, first, steps;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, 0, 1, "single pixel"},
        {10, 0, 0, 10, "flat"},
        {10, 10, 0, 10, "diagonal"},
        {10, 5, 0, 10, "halves fall on every other step"},
        {7, 3, 0, 7, "odd slope"},
        {3, 2, 0, 3, "steep end of shallow range"},
        {1000, 999, 0, 1000, "nearly diagonal"},
        {1000, 1, 0, 1000, "nearly flat"},
        {997, 331, 400, 597, "walk starting inside a clipped line"},
        {250, 249, 249, 1, "only the last step"},
        {2147483647LL, 2147483646LL, 0, 2000, "longest int line, start"},
        {2147483647LL, 2147483646LL, 2147483647LL - 2000, 2000, "longest int line, end"},
        {4294967295LL, 1234567891LL, 3000000000LL, 5000, "beyond int, far along"},
        {4294967295LL, 4294967295LL, 4294967000LL, 295, "longest diagonal, end"},
    };
    for (const Case& c : cases) {
        TLineSteps steps(c.aMajor, c.aMinor, c.first);
        // The comma expression advances i and the walk together, keeping the walk at step i.
        for (long long i = c.first; i < c.first + c.steps; ++i, steps.Next())
            ASSERT_EQ(steps.Minor(), RoundedMinor(i, c.aMajor, c.aMinor)) << c.name << " at step " << i;
    }
}

// Every minor from 0 to the major is tried for each major up to 64, from three starts: the
// beginning, a third of the way along, and the last step alone. For majors below 3, aMajor / 3 is
// 0 and repeats the first start.
TEST(LineSteps, EverySlopeUpToSixtyFourMatchesTheRule)
{
    for (long long aMajor = 1; aMajor <= 64; ++aMajor)
        for (long long aMinor = 0; aMinor <= aMajor; ++aMinor)
            for (long long first : {0LL, aMajor / 3, aMajor - 1}) {
                TLineSteps steps(aMajor, aMinor, first);
                for (long long i = first; i < aMajor; ++i, steps.Next())
                    ASSERT_EQ(steps.Minor(), RoundedMinor(i, aMajor, aMinor))
                        << aMinor << "/" << aMajor << " from " << first << " at " << i;
            }
}

// RunLength() counts the steps from the current one that share its minor offset, and Skip(run)
// moves past them all at once.
TEST(LineSteps, WalkingByRunsMatchesTheRule)
{
    struct Case
    {
        long long aMajor, aMinor, first;
        const char* name;
    };
    const Case cases[] = {
        {40, 0, 0, "flat: one run"},
        {40, 40, 0, "diagonal: runs of one"},
        {40, 1, 0, "two runs"},
        {40, 13, 7, "uneven runs from inside"},
        {200, 199, 3, "nearly diagonal"},
        {99, 2, 50, "three runs, from the middle one"},
        {4294967295LL, 3, 1000000000LL, "long runs of a very long line"},
    };
    for (const Case& c : cases) {
        TLineSteps steps(c.aMajor, c.aMinor, c.first);
        // At most 5000 steps are checked per case, so the very long line is only walked in a
        // window.
        const long long end = std::min(c.aMajor, c.first + 5000);
        for (long long i = c.first; i < end;) {
            // A run that reaches past the window's end is checked only up to the end.
            const long long run = std::min(steps.RunLength(), end - i);
            // A run of zero would make this loop stop advancing, so each run must hold at least
            // the current step.
            ASSERT_GE(run, 1) << c.name;
            for (long long k = 0; k < run; ++k)
                ASSERT_EQ(steps.Minor(), RoundedMinor(i + k, c.aMajor, c.aMinor))
                    << c.name << " at " << i + k;
            // The step after a run is checked only when the whole run fit before the end. Since
            // aMinor never exceeds aMajor in these cases, the offset grows by at most one per
            // step, so a run must end exactly where it grows by one.
            if (i + run < end && run == steps.RunLength()) {
                ASSERT_EQ(RoundedMinor(i + run, c.aMajor, c.aMinor), steps.Minor() + 1)
                    << c.name << " after " << i;
            }
            steps.Skip(run);
            i += run;
        }
    }
}

// Each case draws one black line on a fresh 40 by 40 bitmap. The drawn pixels must equal the
// rule's pixels, end point excluded, that fall inside the bitmap.
TEST(Canvas, ThinLinesCoverTheRulesPixelsInEveryDirection)
{
    struct Case
    {
        int x1, y1, x2, y2;
        const char* name;
    };
    const Case cases[] = {
        {3, 3, 3, 3, "zero length draws nothing"},
        {2, 20, 37, 29, "shallow right down"},
        {37, 29, 2, 20, "shallow left up"},
        {2, 29, 37, 20, "shallow right up"},
        {20, 2, 29, 37, "steep down right"},
        {29, 37, 20, 2, "steep up left"},
        {29, 2, 20, 37, "steep down left"},
        {5, 5, 35, 35, "diagonal"},
        {35, 5, 5, 35, "anti-diagonal"},
        {0, 10, 39, 11, "half step on the way"},
        {-30, -7, 70, 45, "both ends outside, clipped"},
        {-2000000000, 12, 2000000000, 27, "very long, clipped"},
        {17, -2000000000, 19, 2000000000, "very long steep, clipped"},
    };
    for (const Case& c : cases) {
        TBitmap b(40, 40);
        b.Canvas().Pen.Color = clBlack;
        b.Canvas().MoveTo(c.x1, c.y1);
        b.Canvas().LineTo(c.x2, c.y2);
        std::set<std::pair<int, int>> expected;
        // The differences are widened because -2000000000 to 2000000000 spans 4e9, more than int
        // holds. Below a length of 100000 the rule's full list is cheap and is filtered to the
        // bitmap.
        if (std::max(std::abs(static_cast<long long>(c.x2) - c.x1),
                     std::abs(static_cast<long long>(c.y2) - c.y1)) < 100000) {
            for (const auto& p : RulePixels(c.x1, c.y1, c.x2, c.y2))
                if (p.first >= 0 && p.first < 40 && p.second >= 0 && p.second < 40) expected.insert(p);
        } else {
            // Too long to list: the visible piece by the same rule, step by step over the bitmap only.
            const long long dx = static_cast<long long>(c.x2) - c.x1,
                            dy = static_cast<long long>(c.y2) - c.y1;
            const bool xMajor = std::llabs(dx) >= std::llabs(dy);
            // aMajor and aMinor are the absolute lengths along the major and minor axes, as in the
            // rule.
            const long long aMajor = std::llabs(xMajor ? dx : dy), aMinor = std::llabs(xMajor ? dy : dx);
            // m0 and n0 are the start's coordinates on the major and minor axes.
            const long long m0 = xMajor ? c.x1 : c.y1, n0 = xMajor ? c.y1 : c.x1;
            const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
            // Only the 40 major coordinates on the bitmap are visited. Each maps to its step i
            // from the start, and its minor coordinate is kept when it also falls on the bitmap.
            for (long long major = 0; major < 40; ++major) {
                const long long i = major - m0; // both lines run in the positive direction
                const long long minor = n0 + sMinor * RoundedMinor(i, aMajor, aMinor);
                if (minor >= 0 && minor < 40)
                    expected.insert(
                        xMajor ? std::pair<int, int>(static_cast<int>(major), static_cast<int>(minor))
                               : std::pair<int, int>(static_cast<int>(minor), static_cast<int>(major)));
            }
        }
        EXPECT_EQ(Ink(b), expected) << c.name;
    }
}

TEST(Canvas, LinesDrawLikeMoveToAndLineTo)
{
    // Overlapping dashed lines with their gaps filled: the later line must win where they cross,
    // and each line starts its dash pattern afresh. Under an inverting pen a pixel that two lines
    // cover is inverted twice, so lines may not be merged into one outline there.
    const std::vector<TPoint> ends = {{1, 1},   {58, 40}, {58, 1},  {1, 40}, {30, 0},
                                      {30, 45}, {0, 20},  {60, 21}, {7, 7},  {7, 7}};
    // Three pen modes, two widths and three styles give 18 combinations. Each is drawn twice, once
    // with a MoveTo and LineTo per pair and once with one Lines call, and the two images must
    // match.
    for (TPenMode mode : {TPenMode::pmCopy, TPenMode::pmXor, TPenMode::pmNot})
        for (int width : {0, 3})
            for (TPenStyle style : {TPenStyle::psSolid, TPenStyle::psDash, TPenStyle::psDot}) {
                TBitmap one(60, 45), batch(60, 45);
                for (TBitmap* b : {&one, &batch}) {
                    TCanvas& c = b->Canvas();
                    c.Pen.Color = 0x0000C0;
                    c.Pen.Style = style;
                    c.Pen.Width = width;
                    c.Pen.Mode = mode;
                    c.Brush.Color = 0x00C000;
                    // Both bitmaps clip to the same rectangle. Some lines cross its edges and some
                    // end beyond the bitmap, at (60, 21) and (30, 45).
                    c.SetClipRect(TRect{2, 3, 55, 41});
                }
                // Points are taken in pairs, 0 with 1, 2 with 3 and so on. The last pair, (7, 7)
                // to (7, 7), has zero length.
                for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
                    one.Canvas().MoveTo(ends[i].X, ends[i].Y);
                    one.Canvas().LineTo(ends[i + 1].X, ends[i + 1].Y);
                }
                batch.Canvas().Lines(ends);
                EXPECT_EQ(one.Image(), batch.Image()) << "mode " << static_cast<int>(mode) << " width "
                                                      << width << " style " << static_cast<int>(style);
                // After Lines the pen position must be the last point, as it is after the final
                // LineTo.
                EXPECT_EQ(batch.Canvas().PenPos, ends.back());
            }
}
