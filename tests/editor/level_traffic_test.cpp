// Level requests against a unit that answers more slowly than the level timer ticks: the user's
// edits must not queue up behind them, and "Level Display" off must end them on the line.
#include "tests/editor/editor_test_support.h"

#include "editor/channel_pages.h"
#include "editor/page_widgets.h"
#include "editor/tfm_main.h"
#include "link/commands.h"

#include <QAction>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace std::chrono_literals;

namespace {

// A unit at the line's byte rate that answers each request 300 ms after it came in: slower than
// the 300-ms level timer, once the bytes on the line are counted.
constexpr auto kSlowReply = 300ms;
// Level exchanges to let pass before the check: enough for requests to have piled up, had they
// been queued on every tick.
constexpr int kExchangesBefore = 24;

class SlowUnit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SimUnitOptions options = UnitOptions(1);
        options.pace = true;
        editor = std::make_unique<EditorUnderTest>(options);
        unit = &editor->Unit();
        Main().show();
        ASSERT_TRUE(editor->WaitForReadBack(*unit));
        unit->SetReplyDelay(kSlowReply);
        unit->ClearReceived();
        ASSERT_TRUE(WaitFor([&] { return CountReceived(*unit, mcs::kLevels) >= kExchangesBefore; }, 60s));
    }

    TfmMain& Main() const { return editor->Main(); }

    // Level requests among the frames the unit took in from `from` on, up to the first frame of
    // `command` (or to the end without one).
    int LevelRequestsBefore(size_t from, uint8_t command) const
    {
        const auto frames = ReceivedFrames(*unit);
        const auto begin = frames.begin() + static_cast<std::ptrdiff_t>(std::min(from, frames.size()));
        const auto end =
            std::find_if(begin, frames.end(), [&](const Received& r) { return r.command == command; });
        return static_cast<int>(
            std::count_if(begin, end, [](const Received& r) { return r.command == mcs::kLevels; }));
    }

    std::unique_ptr<EditorUnderTest> editor;
    SimUnitRunner* unit = nullptr;
};

// At most the level exchange under way when the user clicks stands between the click and the
// unit; queued on every tick, a backlog of requests would go first.
TEST_F(SlowUnit, AMuteClickWaitsForAtMostOneLevelExchange)
{
    ClickPanel* mute = Main().Pages().Find<ClickPanel>(QStringLiteral("plInBMute"));
    ASSERT_NE(mute, nullptr);
    const size_t before = unit->ReceivedCount();
    QElapsedTimer clock;
    clock.start();
    ClickOn(mute);
    ASSERT_TRUE(WaitFor([&] { return HasReceived(*unit, 1, mcs::kMute); }));
    RecordProperty("mute_reached_unit_ms", static_cast<int>(clock.elapsed()));
    EXPECT_LE(LevelRequestsBefore(before, mcs::kMute), 1);
    // The meters go on once the edit is through.
    const int levels = CountReceived(*unit, mcs::kLevels);
    EXPECT_TRUE(WaitFor([&] { return CountReceived(*unit, mcs::kLevels) > levels; }));
}

// "Level Display" off: the request in flight, if any, is answered; none is written after it.
TEST_F(SlowUnit, NoLevelRequestIsWrittenAfterLevelDisplayIsOff)
{
    QAction* levels = Main().MenuAction("LevelDisplay1");
    ASSERT_TRUE(levels->isChecked());
    const size_t before = unit->ReceivedCount();
    levels->trigger();
    ASSERT_FALSE(levels->isChecked());
    // The idle poll goes out only once nothing is in flight or queued any more.
    auto firstPoll = [&](const std::vector<Received>& frames) {
        return std::find_if(frames.begin() + static_cast<std::ptrdiff_t>(std::min(before, frames.size())),
                            frames.end(), [](const Received& r) { return r.command == mcs::kKeepAlive; });
    };
    ASSERT_TRUE(WaitFor(
        [&] {
            const auto frames = ReceivedFrames(*unit);
            return firstPoll(frames) != frames.end();
        },
        60s));
    EXPECT_LE(LevelRequestsBefore(before, mcs::kKeepAlive), 1);
    const auto frames = ReceivedFrames(*unit);
    EXPECT_TRUE(std::none_of(firstPoll(frames), frames.end(),
                             [](const Received& r) { return r.command == mcs::kLevels; }));
}

} // namespace
