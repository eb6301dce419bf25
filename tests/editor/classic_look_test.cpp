#include "editor/classic_look.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

// The look is process-wide: put back what the other tests of this binary run with.
class ClassicLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        styleName = QApplication::style()->name();
        palette = QApplication::palette();
        font = QApplication::font();
        ApplyClassicLook();
    }
    void TearDown() override
    {
        QApplication::setStyle(styleName);
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    }

    QString styleName;
    QPalette palette;
    QFont font;
};

TEST_F(ClassicLook, ClassicStyleAndSystemColours)
{
    EXPECT_EQ(QApplication::style()->name().toLower(), "windows");
    const QPalette p = QApplication::palette();
    // The classic desktop's values: button face C8 D0 D4 as BGR, white window, navy highlight.
    EXPECT_EQ(p.color(QPalette::Window), QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(p.color(QPalette::Button), QColor(0xD4, 0xD0, 0xC8));
    EXPECT_EQ(p.color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(p.color(QPalette::Highlight), QColor(0x0A, 0x24, 0x6A));
    EXPECT_EQ(p.color(QPalette::Shadow), QColor(0x40, 0x40, 0x40));
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), QColor(0x80, 0x80, 0x80));
}

TEST_F(ClassicLook, DialogFontResolvesToLiberationSans)
{
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
}

} // namespace
