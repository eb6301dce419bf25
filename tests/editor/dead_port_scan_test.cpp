/*
 * Checks that a port whose unit stops answering once the probe for id 1 has reached it is passed
 * over: the editor must come online through the other unit, identify it, and tell the user
 * nothing.
 */
#include "editor/tfm_main.h"
#include "link/commands.h"
#include "tests/editor/editor_test_support.h"
#include <gtest/gtest.h>
using namespace std::chrono_literals;
TEST(PortScan, APortThatDiesUnderTheProbeIsPassedOver)
{
    UnitBench bench;
    SimUnitOptions options = UnitOptions(1);
    options.silent = true;
    SimUnitRunner& dying = bench.AddUnit(1, options);
    SimUnitRunner& unit = bench.AddUnit(2, UnitOptions(1));
    EditorUnderTest editor(bench.Ports());
    ASSERT_TRUE(WaitFor([&] { return HasReceived(dying, 1, mcs::kProbe); }));
    dying.Stop();
    ASSERT_TRUE(WaitFor([&] { return Inside(editor.Main()).StatusPanelText(2) == "OnLine"; }));
    EXPECT_TRUE(HasReceived(unit, 1, mcs::kIdentify));
    EXPECT_TRUE(editor.notifier->messages.empty());
}
