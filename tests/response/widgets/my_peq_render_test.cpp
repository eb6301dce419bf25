// Renders the band editor off screen as the main form shows it. The pixels checked are the row
// numbers' colours; set DSP_PNG_DIR to keep the pictures (peq_8_bands.png, peq_5_bands.png).
#include "response/curves/value_scales.h"
#include "response/widgets/my_peq.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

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
    if (const QByteArray dir = qgetenv("DSP_PNG_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/peq_%1_bands.png").arg(bands));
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
        // Nothing is drawn where the hidden rows would be.
        const int below = r + bands * (r + 2) + 17 + 2;
        if (below < 170) {
            EXPECT_NE(image.pixel(9, below), expected[0]);
        }
    }
}

} // namespace
