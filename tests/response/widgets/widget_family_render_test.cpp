// The step bar, the link label and both kinds of knob side by side on a form-coloured page, with
// knob pictures drawn here. Set DSP_PNG_DIR to keep the picture (widget_family.png).
#include "instruments/canvas/canvas_color.h"
#include "platform/tcolor.h"
#include "response/widgets/knob.h"
#include "response/widgets/process_bar.h"
#include "response/widgets/url_label.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

#include <cmath>
#include <numbers>

namespace {

const QColor kPointerColor(255, 140, 0);

// A shaded disc with tick marks at the ends of a bounded knob's travel and at its middle,
// on white (transparent).
QImage KnobBackground(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QRadialGradient shade(size * 0.35, size * 0.3, size * 0.7);
    shade.setColorAt(0.0, QColor(200, 200, 205));
    shade.setColorAt(1.0, QColor(60, 60, 70));
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(shade);
    p.drawEllipse(1, 1, size - 3, size - 3);
    p.setPen(QPen(QColor(20, 20, 20), 2));
    const double c = size / 2.0;
    for (double angle : {50.0, 180.0, 310.0}) {
        // 0 points down and angles grow clockwise on the screen.
        const double rad = angle * std::numbers::pi / 180.0;
        const QPointF dir(-std::sin(rad), std::cos(rad));
        p.drawLine(QPointF(c, c) + dir * (c - 4), QPointF(c, c) + dir * (c - 10));
    }
    return image;
}

QImage KnobPointer(int size, QColor color)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 20, 0), 1));
    p.setBrush(color);
    p.drawEllipse(1, 1, size - 3, size - 3);
    return image;
}

TEST(WidgetFamilyRender, StepBarsLinkLabelAndKnobs)
{
    QWidget page;
    page.resize(400, 300);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    page.setPalette(palette);
    page.setAutoFillBackground(true);

    LProcessBar* bars[3];
    const int positions[3] = {0, 50, 100};
    for (int i = 0; i < 3; ++i) {
        bars[i] = new LProcessBar(&page);
        bars[i]->setGeometry(10 + 30 * i, 20, 20, 260);
        bars[i]->SetPosition(positions[i]);
    }

    auto* label = new TUnlURLLabel(&page);
    label->SetURL(QStringLiteral("http://example.com/help"));
    label->move(110, 16);
    label->adjustSize();

    const QImage background = KnobBackground(80);
    const QImage pointer = KnobPointer(12, kPointerColor);
    L_Knob* knobs[2][3];
    const int values[2][3] = {{0, 50, 100}, {0, 25, 75}};
    for (int kind = 0; kind < 2; ++kind)
        for (int i = 0; i < 3; ++i) {
            L_Knob* k = knobs[kind][i] = new L_Knob(&page);
            k->_set_kind(kind == 0 ? KIND1 : KIND2);
            k->_set_bgpic(background);
            k->_set_cppic(pointer);
            k->_set_value(values[kind][i]);
            k->move(110 + 95 * i, 60 + 110 * kind);
        }

    page.show();
    const QImage shot = page.grab().toImage();
    EXPECT_TRUE(KeepPicture(shot, QStringLiteral("widget_family.png")));

    // Bars at 0, 50 and 100: none, the bottom six, all thirteen segments bright.
    const QRgb darkGreen = ToQColor(0x008000).rgb(), green = ToQColor(clLime).rgb();
    const QRgb red = ToQColor(clRed).rgb(), darkRed = ToQColor(0x000080).rgb();
    auto segment = [&](int bar, int k) { return shot.pixel(20 + 30 * bar, 20 + 20 * k + 10); };
    EXPECT_EQ(segment(0, 12), darkGreen);
    EXPECT_EQ(segment(0, 0), darkRed);
    EXPECT_EQ(segment(1, 6), darkGreen);
    EXPECT_EQ(segment(1, 7), green);
    EXPECT_EQ(segment(2, 0), red);

    // Each knob's pointer sits at its value's angle; the page shows through the corners.
    for (int kind = 0; kind < 2; ++kind)
        for (int i = 0; i < 3; ++i) {
            const L_Knob* k = knobs[kind][i];
            const QPoint centre = k->pos() + k->ControlPoint();
            EXPECT_EQ(shot.pixel(centre), kPointerColor.rgb()) << kind << " " << i;
            EXPECT_EQ(shot.pixel(k->pos() + QPoint(1, 1)), ToQColor(clBtnFace).rgb()) << kind << " " << i;
        }
    EXPECT_EQ(knobs[0][1]->ControlPoint(), QPoint(40, 16)); // radius 40 - 6 - 10: 50 of 0..100 straight up
    EXPECT_EQ(knobs[1][1]->ControlPoint(), QPoint(64, 40)); // 25 of an endless 0..100: right
}

} // namespace
