// The thread's store of wide-line stamps: what it keeps stays within its bytes; the classes its
// decisions of 2-pixel caps are kept by.
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_wide_line_stamps.h"

#include <gtest/gtest.h>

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

// A decision found for one end of a 2-pixel cap is given to the ends after it as long as they
// lie in its class's box: along each axis, under shifts that part the painter's binades from
// the device's, every box must lie within the run of ends that share the class, and hold its
// own end.
TEST(CanvasWideLineStamps, UnsettledClassBoxesHoldOnlyTheirClass)
{
    constexpr long long kFrom = -5000, kTo = 5000;
    for (const long long shift : {0LL, 1LL, -1LL, 37LL, -70LL, 1023LL, -2048LL})
        for (const bool alongX : {true, false}) {
            auto keyAt = [&](long long c) {
                return alongX ? canvas_detail::UnsettledPieceKey{c, 3, shift, 0,
                                                                 canvas_detail::UnsettledKind::Rightwards}
                              : canvas_detail::UnsettledPieceKey{3, c, 0, shift,
                                                                 canvas_detail::UnsettledKind::Downwards};
            };
            std::vector<std::uint64_t> classes;
            for (long long c = kFrom; c <= kTo; ++c)
                classes.push_back(canvas_detail::UnsettledPieceClass(keyAt(c)));
            // The first and the last end of the run each end is in, clipped to the sweep.
            const std::size_t n = classes.size();
            std::vector<std::size_t> first(n), last(n);
            for (std::size_t i = 0; i < n; ++i)
                first[i] = i > 0 && classes[i] == classes[i - 1] ? first[i - 1] : i;
            for (std::size_t i = n; i-- > 0;)
                last[i] = i + 1 < n && classes[i] == classes[i + 1] ? last[i + 1] : i;
            for (std::size_t i = 0; i < n; ++i) {
                const long long c = kFrom + static_cast<long long>(i);
                const canvas_detail::UnsettledClassBox box = canvas_detail::UnsettledPieceClassBox(keyAt(c));
                const long long from = alongX ? box.x0 : box.y0, to = alongX ? box.x1 : box.y1;
                ASSERT_TRUE(alongX ? box.Holds(c, 3) : box.Holds(3, c)) << "end " << c << " shift " << shift;
                ASSERT_GE(std::max(from, kFrom), kFrom + static_cast<long long>(first[i]))
                    << "end " << c << " shift " << shift << (alongX ? " along x" : " along y");
                ASSERT_LE(std::min(to, kTo), kFrom + static_cast<long long>(last[i]))
                    << "end " << c << " shift " << shift << (alongX ? " along x" : " along y");
            }
        }
}
