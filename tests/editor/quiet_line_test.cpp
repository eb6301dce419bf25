// The whole editor with "Level Display" off: between the user's edits only the idle poll talks
// to the unit. Each edit must reach the unit once, and each poll once, however the reply wait
// and the poll's timer fall against each other.

#include "tests/editor/editor_test_support.h"

#include "editor/channel_pages.h"
#include "editor/page_widgets.h"
#include "editor/tfm_main.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "link/lcomm.h"

#include <QAction>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEdits = 10;

// When each frame reached the unit, in the order the unit took them in.
class ArrivalLog
{
public:
    void Note(const std::string& line)
    {
        if (!line.starts_with("<-")) return;
        std::lock_guard lock(mutex);
        times.push_back(Clock::now());
    }
    std::vector<Clock::time_point> Times() const
    {
        std::lock_guard lock(mutex);
        return times;
    }

private:
    mutable std::mutex mutex;
    std::vector<Clock::time_point> times;
};

bool IsCommand(const std::vector<uint8_t>& frame, uint8_t command)
{
    return frame.size() > CommandFrame::kCommandOffset && frame[CommandFrame::kCommandOffset] == command;
}

// Ten clicks on a MUTE button, each after the idle poll that follows the one before. The idle
// poll's reply wait is far shorter here than the poll's interval, so an answered frame that the
// link wrote again after a silent reply wait would show up in every gap.
TEST(QuietLine, EachEditAndEachIdlePollReachesTheUnitOnce)
{
    const ModelParams model = FastModel();
    ASSERT_LT(2 * model.WAIT_IDLE_POLL, LCommProc::kPollInterval);
    auto log = std::make_shared<ArrivalLog>();
    UnitBench bench;
    SimUnitOptions options = UnitOptions(1);
    options.log = [log](const std::string& line) { log->Note(line); };
    SimUnitRunner& unit = bench.AddUnit(1, options);
    EditorUnderTest editor(bench.Ports(), model);
    TfmMain& main = editor.Main();
    main.show();
    ASSERT_TRUE(WaitFor([&] { return main.IsOnline(); }));
    ASSERT_TRUE(
        WaitFor([&] { return HasReceived(unit, 1, mcs::kReadSettingsBlock) && !main.Transfer().Busy(); }));

    QAction* levels = main.MenuAction("LevelDisplay1");
    ASSERT_TRUE(levels->isChecked());
    levels->trigger();
    ASSERT_FALSE(levels->isChecked());
    auto lastIsPoll = [&] {
        const auto frames = unit.ReceivedFrames();
        return !frames.empty() && IsCommand(frames.back(), mcs::kKeepAlive);
    };
    // The first idle poll: no level request is under way any more.
    ASSERT_TRUE(WaitFor(lastIsPoll));
    const size_t from = unit.ReceivedCount();

    ClickPanel* mute = main.Pages().Find<ClickPanel>(QStringLiteral("plInBMute"));
    ASSERT_NE(mute, nullptr);
    // The payload of each click's frame: input (0), channel B (1), muted or not.
    std::vector<std::vector<uint8_t>> sent;
    for (int i = 0; i < kEdits; ++i) {
        const uint8_t muted = mute->IsLowered() ? 0 : 1;
        sent.push_back({0x00, 0x01, muted});
        ClickOn(mute);
        ASSERT_EQ(mute->IsLowered(), muted == 1);
        // The idle poll goes out one interval after the edit; the next edit follows it.
        ASSERT_TRUE(WaitFor([&] { return unit.ReceivedCount() > from + 2 * i + 1 && lastIsPoll(); }));
    }
    // One interval more of an idle line after the last poll: the next poll, and nothing before.
    ASSERT_TRUE(WaitFor([&] { return unit.ReceivedCount() > from + 2 * kEdits; }));

    const auto frames = unit.ReceivedFrames();
    // The unit tells of a frame just after it has taken it in.
    ASSERT_TRUE(WaitFor([&] { return log->Times().size() >= frames.size(); }));
    const auto times = log->Times();
    std::vector<std::vector<uint8_t>> mutes;
    for (size_t i = from; i < frames.size(); ++i) {
        if (IsCommand(frames[i], mcs::kMute)) mutes.push_back(LCmd(frames[i], LCmd::kModeFrame).GetData());
        if (!IsCommand(frames[i], mcs::kKeepAlive)) continue;
        // A poll goes out a whole poll interval after the last frame handed to the link; a
        // second copy of one would follow it by a reply wait.
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(times[i] - times[i - 1]);
        EXPECT_GT(gap.count(), (model.WAIT_IDLE_POLL + LCommProc::kPollInterval) / 2)
            << "poll " << i - from << " came " << gap.count() << " ms after the frame before";
    }
    EXPECT_EQ(mutes, sent);
    EXPECT_TRUE(editor.notifier->messages.empty()) << editor.notifier->Texts().join("|").toStdString();
}

} // namespace
