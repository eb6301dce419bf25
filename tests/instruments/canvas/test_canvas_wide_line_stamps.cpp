// The thread's store of wide-line stamps: what it keeps stays within its bytes; the classes its
// decisions of 2-pixel caps are kept by.
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_wide_line_stamps.h"

#include <gtest/gtest.h>

#include <map>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <vector>

// Lines of 95,000 different vectors, drawn a few hundred at a time as a chart draws them: the
// stamps the thread keeps never hold more than their bytes, and the store still keeps stamps
// once it has been full.
TEST(CanvasWideLineStamps, KeepNoMoreThanTheirBytes)
{
    canvas_detail::ForgetWideLineStamps();
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    TCanvas c(&p);
    c.Pen.Color = clBlue;
    std::vector<TPoint> ends;
    int vectors = 0;
    std::size_t most = 0;
    for (int width = 2; width <= canvas_detail::kWideLineStampWidth && vectors < 95'000; ++width)
        for (int dy = -220; dy <= 220 && vectors < 95'000; ++dy)
            for (int dx = 1; dx <= canvas_detail::kWideLineStampReach; ++dx, ++vectors) {
                ASSERT_TRUE(canvas_detail::HasWideLineStamp(width, dx, dy));
                ends.push_back(TPoint{50, 50});
                ends.push_back(TPoint{50 + dx, 50 + dy});
                if (ends.size() == 800 || dx == canvas_detail::kWideLineStampReach) {
                    c.Pen.Width = width;
                    c.Lines(ends);
                    ends.clear();
                    most = std::max(most, canvas_detail::WideLineStampBytesKept());
                    ASSERT_LE(canvas_detail::WideLineStampBytesKept(), canvas_detail::kWideLineStampBytes)
                        << "after " << vectors << " vectors";
                }
            }
    EXPECT_GE(vectors, 95'000);
    EXPECT_GT(canvas_detail::WideLineStampsKept(), 0u);
    EXPECT_GT(most, canvas_detail::kWideLineStampBytes / 2) << "the store is used up to near its bound";
    canvas_detail::ForgetWideLineStamps();
    EXPECT_EQ(canvas_detail::WideLineStampsKept(), 0u);
}

// A decision found for one end of a 2-pixel cap is given to every end of its class through the
// cells of the image's bounds: along each axis, under shifts that part the painter's binades
// from the device's, each end's cells must give its own class, and one decision must be shared
// only by ends of one class.
TEST(CanvasWideLineStamps, DecisionCellsHoldOnlyTheirClass)
{
    constexpr long long kFrom = -5000, kTo = 5000;
    const canvas_detail::UnsettledKind kinds[] = {
        canvas_detail::UnsettledKind::Rightwards, canvas_detail::UnsettledKind::Leftwards,
        canvas_detail::UnsettledKind::Downwards, canvas_detail::UnsettledKind::Upwards};
    for (const long long shift : {0LL, 1LL, -1LL, 37LL, -70LL, 1023LL, -2048LL})
        for (const bool alongX : {true, false}) {
            canvas_detail::UnsettledDecisionCells& cells =
                alongX ? canvas_detail::UnsettledDecisionCells::For(kFrom, kTo, 2, 4, shift, 5)
                       : canvas_detail::UnsettledDecisionCells::For(2, 4, kFrom, kTo, 5, shift);
            std::map<const std::int8_t*, std::uint64_t> classOfDecision;
            for (long long c = kFrom; c <= kTo; ++c)
                for (long long across = 2; across <= 4; ++across)
                    for (const canvas_detail::UnsettledKind kind : kinds) {
                        const long long x = alongX ? c : across, y = alongX ? across : c;
                        const std::uint64_t own =
                            canvas_detail::UnsettledPieceClass(canvas_detail::UnsettledPieceKey{
                                x, y, alongX ? shift : 5, alongX ? 5 : shift, kind});
                        ASSERT_TRUE(cells.Holds(x, y));
                        ASSERT_EQ(cells.ClassOf(x, y, kind), own)
                            << "end " << x << "," << y << " shift " << shift;
                        const auto [at, added] =
                            classOfDecision.try_emplace(&cells.Decision(x, y, kind), own);
                        ASSERT_EQ(at->second, own) << "end " << x << "," << y << " shift " << shift;
                    }
            EXPECT_FALSE(cells.Holds(alongX ? kTo + 1 : 3, alongX ? 3 : kTo + 1));
        }
}
