// The link against a simulated unit whose line misbehaves on purpose: what matters is what
// reached the unit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "link/lcomm.h"
#include "tests/link/test_comm_support.h"
#include "tools/sim_unit/sim_unit_runner.h"
#include "unit/model_3x6.h"
#include "unit/settings_commands.h"
#include "unit/settings_types.h"

using namespace commtest;

namespace {

struct LineCase
{
    const char* name;
    bool duplicate;
    bool junk;
};

const LineCase kLines[] = {
    {"DuplicatedReplies", true, false},
    {"DamagedFrameBeforeEachReply", false, true},
    {"Both", true, true},
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class MisbehavingUnit : public ::testing::TestWithParam<LineCase>
{
};

// A preset file opened online: the whole setting, 124 commands queued at once. Each one reaches
// the unit exactly once and in order, however many replies come back per request.
TEST_P(MisbehavingUnit, EveryCommandOfAWholeSettingReachesTheUnitOnceInOrder)
{
    SimUnitOptions options;
    options.model = kModel3x6;
    options.portName.clear();
    options.duplicateReplies = GetParam().duplicate;
    options.junkBeforeReplies = GetParam().junk;
    SimUnitRunner unit(options);
    unit.Start();

    LoopOwner owner;
    LCommProc link(owner, ResolverFor({{1, unit.DevicePath()}}));
    ASSERT_TRUE(link.Open(1, 9600, 8, 0, 0));
    link.SetPollPause(true);
    link.SetTimeOut(6000);

    UnitSettings settings = DefaultSettings(kModel3x6);
    settings.inputs[1].gain = 77;
    std::vector<Bytes> sent;
    for (const LCmd& command : BuildWholeSettingCommands(settings, kModel3x6, 1))
        sent.push_back(command.GetFrame(LCmd::kModeFrame));
    ASSERT_EQ(sent.size(), 124u);
    for (const Bytes& frame : sent)
        link.SendFrame(frame, 1);

    ASSERT_TRUE(
        owner.RunUntil([&] { return unit.ReceivedCount() >= sent.size() && !link.IsBusy(); }, 30000ms))
        << unit.ReceivedCount() << " of " << sent.size();
    owner.RunFor(200ms);
    EXPECT_EQ(unit.ReceivedFrames(), sent);
    EXPECT_TRUE(owner.errors.empty());
    link.Close();
}

INSTANTIATE_TEST_SUITE_P(Lines, MisbehavingUnit, ::testing::ValuesIn(kLines),
                         [](const auto& row) { return std::string(row.param.name); });

// The unit's damaged reply answers nothing: the request is written again after the reply wait,
// and the chain goes on from the answer to that.
TEST(MisbehavingUnit, ADamagedReplyHasItsRequestWrittenAgain)
{
    SimUnitOptions options;
    options.portName.clear();
    options.damageReply = 2;
    SimUnitRunner unit(options);
    unit.Start();

    LoopOwner owner;
    LCommProc link(owner, ResolverFor({{1, unit.DevicePath()}}));
    ASSERT_TRUE(link.Open(1, 9600, 8, 0, 0));
    link.SetPollPause(true);
    link.SetTimeOut(300);
    const Bytes status = MakeFrame(1, 0x22);
    const Bytes block0 = MakeFrame(1, 0x27, {0});
    const Bytes block1 = MakeFrame(1, 0x27, {1});
    for (const Bytes& frame : {status, block0, block1})
        link.SendFrame(frame, 1);

    ASSERT_TRUE(owner.RunUntil([&] { return unit.ReceivedCount() >= 4 && !link.IsBusy(); }, 5000ms));
    EXPECT_EQ(unit.ReceivedFrames(), (std::vector<Bytes>{status, block0, block0, block1}));
    EXPECT_EQ(unit.DamagedRequestIndex(), std::optional<size_t>(1));
    EXPECT_EQ(owner.frames.size(), 4u); // the damaged one is handed on too; the window ignores it
    EXPECT_TRUE(owner.errors.empty());
    link.Close();
}

} // namespace
