// Renders the band editor off screen as the main form shows it. The pixels checked are the row
// numbers' colours and where the text of the labels lies; set DSP_PNG_DIR to keep the pictures
// (peq_8_bands.png, peq_5_bands.png).
#include "response/curves/value_scales.h"
#include "response/widgets/my_peq.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

#include <optional>

namespace {

// Text pixels (dark) inside `area`; with a background colour, any pixel of another colour counts.
bool HasInk(const QImage& image, const QRect& area, std::optional<QRgb> background)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (background ? (p & 0xFFFFFF) != (*background & 0xFFFFFF)
                           : qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128)
                return true;
        }
    return false;
}

QImage Render(int bands)
{
    TMyPEQ peq;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    peq.setFont(font);
    peq.setTitle(QStringLiteral(" PEQ "));
    peq.resize(489, 177);
    peq.SetChannelNumber(bands);
    const int freqIndex[] = {50, 95, 140, 170, 200, 230, 260, 290};
    for (int row = 0; row < bands; ++row) {
        peq.SetFreqValue(row, IndexToFreq(freqIndex[row]));
        peq.SetQValue(row, static_cast<float>(10 * row));
        peq.SetGainValue(row, -6.0f + 2.5f * row);
        peq.SetTypeValue(row, row == 0 ? 1 : (row == bands - 1 ? 2 : 0));
        peq.SetBypassValue(row, row == 2);
    }
    peq.show();
    QImage image = peq.grab().toImage();
    EXPECT_TRUE(KeepPicture(image, QStringLiteral("peq_%1_bands.png").arg(bands)));
    return image;
}

TEST(TMyPEQRender, RowNumbersShowTheBandColours)
{
    for (int bands : {8, 5}) {
        const QImage image = Render(bands);
        ASSERT_EQ(image.size(), QSize(489, 177));
        const int r = (177 - bands - 30) / (bands + 1);
        const QRgb expected[] = {qRgb(255, 0, 0),        qRgb(255, 255, 0),  qRgb(255, 0, 255),
                                 qRgb(0, 255, 255),      qRgb(0, 255, 0),    qRgb(0, 0, 255),
                                 qRgb(0xA6, 0xCA, 0xF0), qRgb(0x80, 0, 0x80)};
        for (int row = 0; row < bands; ++row) {
            const int top = r + row * (r + 2) + 17;
            // The label's left edge, clear of its centred digit.
            EXPECT_EQ(image.pixel(9, top + 1), expected[row]) << bands << " bands, row " << row;
        }
        // The digits and the headers sit at the top of their boxes, as the layout gives them
        // a row's height: with five bands (boxes 21 and 23 pixels high) ink in the first 12 pixel
        // rows and none below, where centred text would reach.
        if (bands == 5) {
            for (int row = 0; row < bands; ++row) {
                const int top = r + row * (r + 2) + 17;
                EXPECT_TRUE(HasInk(image, QRect(8, top, 20, 12), expected[row])) << "row " << row;
                EXPECT_FALSE(HasInk(image, QRect(8, top + 12, 20, r - 2 - 12), expected[row]))
                    << "row " << row;
            }
            const QRect headers(8, 15, 489 - 16, r);
            EXPECT_TRUE(HasInk(image, headers.adjusted(0, 0, 0, 12 - r), std::nullopt));
            EXPECT_FALSE(HasInk(image, headers.adjusted(0, 12, 0, 0), std::nullopt));
        }
        // Nothing is drawn where the hidden rows would be.
        const int below = r + bands * (r + 2) + 17 + 2;
        if (below < 170) {
            EXPECT_NE(image.pixel(9, below), expected[0]);
        }
    }
}

} // namespace
