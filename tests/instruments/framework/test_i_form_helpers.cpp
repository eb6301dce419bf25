// The owning window, pages, alignment and the integer swap of the form helpers.
#include "instruments/framework/i_form_helpers.h"

#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(FormHelpers, FormOwnerAndPages)
{
    QWidget window;
    QWidget panel(&window);
    QWidget inner(&panel);
    QObject plain(&inner);
    // A plain QObject child is followed up through its widget parents to the top-level window.
    EXPECT_EQ(GetCustomFormOwner(&plain), &window);
    EXPECT_EQ(GetCustomFormOwner(&inner), &window);
    // The top-level window has no owner of its own.
    EXPECT_EQ(GetCustomFormOwner(&window), nullptr);

    QTabWidget pages;
    // An empty tab widget reports -1.
    EXPECT_EQ(GetActivePageIndex(pages), -1);
    pages.addTab(new QWidget, QStringLiteral("a"));
    pages.addTab(new QWidget, QStringLiteral("b"));
    SetActivePageIndex(pages, 1);
    EXPECT_EQ(GetActivePageIndex(pages), 1);
    // An index past the last page is ignored, and the active page stays at 1.
    SetActivePageIndex(pages, 2);
    EXPECT_EQ(GetActivePageIndex(pages), 1);

    QWidget reference(&window), control(&window);
    reference.setGeometry(0, 10, 20, 31);
    control.setGeometry(5, 0, 20, 10);
    iAlignVCenterControl(reference, control);
    // Centre of the reference: 10 + 31 / 2 = 25 in integers. Take away half the control's height
    // of 10 to get 20.
    EXPECT_EQ(control.y(), 10 + 15 - 5);

    int a = 1, b = 2;
    SwapIntegers(a, b);
    // 21 means a became 2 and b became 1.
    EXPECT_EQ(a * 10 + b, 21);
}

} // namespace
