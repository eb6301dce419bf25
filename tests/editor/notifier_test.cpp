// The program's message boxes themselves, not the recorder the other editor tests use.

#include "editor/notifier.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

QMessageBox* OpenBoxWithText(const QString& text)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->text() == text)
            return box;
    return nullptr;
}

TEST(MessageBoxes, AShortMessageLeavesRoomForTheWholeTitle)
{
    const QString previousName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("3x6 DSP Processor Editor");
    MessageBoxNotifier notifier;
    notifier.Plain(nullptr, "Check Time Out!");
    QMessageBox* box = OpenBoxWithText("Check Time Out!");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "3x6 DSP Processor Editor");
    // The title in a bold title-bar font, and the room of an icon and three buttons beside it.
    QFont bold = box->font();
    bold.setBold(true);
    EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 3 * 24 + 16);
    box->close();
    QGuiApplication::setApplicationDisplayName(previousName);
}

// The program's message stays the box's text; what the system said stands under it, and the
// box still has room for the whole title.
TEST(MessageBoxes, AReasonStandsUnderTheMessage)
{
    const QString previousName = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("3x6 DSP Processor Editor");
    MessageBoxNotifier notifier;
    notifier.InformWithReason(nullptr, "COM Port Error!!", "COM1 (/dev/ttyUSB0): permission denied");
    QMessageBox* box = OpenBoxWithText("COM Port Error!!");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText(), "COM1 (/dev/ttyUSB0): permission denied");
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    QFont bold = box->font();
    bold.setBold(true);
    EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 3 * 24 + 16);
    box->close();
    QGuiApplication::setApplicationDisplayName(previousName);
}

} // namespace
