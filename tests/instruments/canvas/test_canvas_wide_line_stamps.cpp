// The thread's store of wide-line stamps: what it keeps stays within its bytes.
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_wide_line_stamps.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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
