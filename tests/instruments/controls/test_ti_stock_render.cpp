// One picture of the drawing helpers, the drawn button, check boxes and a radio group, as a
// look at them side by side; set DSP_PNG_DIR to keep it (instrument_stock.png). The checks are
// where each part landed, by its colours.
#include "instruments/canvas/canvas_color.h"
#include "instruments/controls/ti_button.h"
#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_draw.h"
#include "instruments/controls/ti_radio_group.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

namespace {

QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb() & 0xFFFFFF;
}

void FocusIn(QWidget& w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&w, &e);
}

TFont Arial(int pixels)
{
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetHeight(-pixels);
    return f;
}

} // namespace

TEST(InstrumentStockRender, AllPartsSideBySide)
{
    TBitmap picture(420, 300);
    TCanvas& canvas = picture.Canvas();
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(Rect(0, 0, 420, 300));

    // Row 1: triangles, then pointers, raised, in the four directions.
    const TiQuadDirection directions[] = {iqdLeft, iqdTop, iqdRight, iqdBottom};
    for (int i = 0; i < 4; ++i) {
        TiDraw::Triangle(canvas, Bounds(10 + 40 * i, 10, 30, 30), directions[i], ibsRaised, clTeal, false);
        TiDraw::Pointer(canvas, Bounds(180 + 40 * i, 10, 30, 30), directions[i], ibsRaised, clOlive, false);
    }
    // Row 2: tubes both ways and a drawn button up and pressed.
    TiDraw::GradientTube(canvas, Bounds(10, 50, 120, 30), clAqua, ioHorizontal);
    TiDraw::GradientTube(canvas, Bounds(140, 50, 30, 60), clLime, ioVertical);
    TiButton up, pressed;
    up.SetDrawRect(Bounds(190, 50, 80, 26));
    up.SetCaption(QStringLiteral("Up"));
    up.SetFont(Arial(12));
    pressed.SetDrawRect(Bounds(280, 50, 80, 26));
    pressed.SetCaption(QStringLiteral("Pressed"));
    pressed.SetFont(Arial(12));
    pressed.SetMouseDown(true);
    up.Draw(canvas, true);
    pressed.Draw(canvas, true);

    // Row 3: check boxes, box on the left checked, box on the right checked and focused,
    // and a disabled one.
    TiCheckBox right, left, disabled;
    right.SetCaption(QStringLiteral("Box left, checked"));
    right.SetChecked(true);
    left.SetAlignment(taLeftJustify);
    left.SetCaption(QStringLiteral("Box right, focused"));
    left.SetChecked(true);
    FocusIn(left);
    disabled.SetCaption(QStringLiteral("Disabled"));
    disabled.SetChecked(true);
    disabled.SetEnabled(false);
    // A focused five-item group in two columns.
    TiRadioGroup group;
    group.SetFont(Arial(13));
    group.SetCaption(QStringLiteral("Crossover"));
    group.SetBounds(0, 0, 260, 100);
    group.SetItems({"Butterworth", "Bessel", "Linkwitz-Riley", "Off", "Custom"});
    group.SetColumns(2);
    group.SetItemIndex(2);
    FocusIn(group);

    canvas.Release();
    QImage image = picture.Image().convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.drawImage(10, 120, right.Snapshot());
        painter.drawImage(10, 145, left.Snapshot());
        painter.drawImage(10, 170, disabled.Snapshot());
        painter.drawImage(150, 120, group.Snapshot());
    }
    EXPECT_TRUE(KeepPicture(image, QStringLiteral("instrument_stock.png")));

    EXPECT_EQ(image.pixel(15 + 80, 25) & 0xFFFFFF, Rgb(clTeal)) << "right triangle's body";
    EXPECT_EQ(image.pixel(180 + 15, 25) & 0xFFFFFF, Rgb(clOlive)) << "left pointer's body";
    EXPECT_EQ(image.pixel(70, 65) & 0xFFFFFF, Rgb(clAqua)) << "horizontal tube's middle line";
    EXPECT_EQ(image.pixel(155, 60) & 0xFFFFFF, Rgb(clLime)) << "vertical tube's middle line";
    EXPECT_EQ(image.pixel(190, 50) & 0xFFFFFF, Rgb(cl3DLight)) << "button up";
    EXPECT_EQ(image.pixel(280, 50) & 0xFFFFFF, Rgb(clBtnShadow)) << "button pressed";
}
