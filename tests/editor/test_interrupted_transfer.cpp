// An upload or a download that the unit stops answering halfway, end to end: the window goes
// offline, and the user is told what did not finish and what is left to do.

#include "tests/editor/test_preset_support.h"

#include "editor/tfm_main.h"
#include "editor/tfm_process.h"
#include "link/commands.h"
#include "tools/sim_unit/sim_unit.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct CutCase
{
    const char* name;
    bool download;    // else an upload
    uint64_t answers; // frames the unit still answers once the transfer has begun
    const char* message;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class TransferCutShort : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(TransferCutShort, SaysWhatDidNotFinish)
{
    const CutCase& c = GetParam();
    const ModelParams model = FastModel();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    UnitBench bench;
    SimUnitRunner& unit =
        bench.AddUnit(1, PresetUnit(model, c.download ? std::vector<int>{} : std::vector<int>{1, 2, 3, 4}));
    PresetEditor editor(bench.Ports(), model);
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();

    // The bank of a unit with presets 1 to 4, each different from what a factory reset leaves.
    const SimUnit source(PresetUnit(model, {1, 2, 3, 4}));
    const std::string file = ExpectedUnitFile(
        model, [&](int p) { return source.PresetUsed(p); }, [&](int p) { return source.PresetRecord(p); });
    if (c.download) {
        editor.dialogs->openAnswers = {WriteTestFile(dir, "four.unt", file)};
        main.MenuAction("Download1")->trigger();
    } else {
        editor.dialogs->saveAnswers = {dir.filePath("bank")};
        main.MenuAction("Upload1")->trigger();
    }
    ASSERT_TRUE(main.Transfer().Transferring());
    unit.SetSilentAfterFrames(c.answers);

    ASSERT_TRUE(WaitFor([&] { return !main.IsOnline(); }, 30s));
    EXPECT_EQ(editor.notifier->Texts(), QStringList{c.message});
    EXPECT_FALSE(editor.forms->fmProcess->isVisible());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(main.Transfer().Busy());
    if (c.download) {
        // The unit holds the file's first preset whole and, past the one it was writing, what
        // the reset left: the message's words.
        EXPECT_EQ(unit.PresetRecord(1), source.PresetRecord(1));
        EXPECT_FALSE(unit.PresetUsed(3));
        EXPECT_FALSE(unit.PresetUsed(4));
    } else {
        EXPECT_TRUE(editor.dialogs->offered.isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
}

// A 4-preset download is the reset and 44 blocks; 17 answers are the reset and one preset and a
// half. An upload of 4 presets is 48 requests; 14 answers end in the second.
const CutCase kCuts[] = {
    {"Download", true, 17, PresetTransfer::kDownloadCutMessage},
    {"Upload", false, 14, PresetTransfer::kUploadCutMessage},
};

INSTANTIATE_TEST_SUITE_P(Transfers, TransferCutShort, ::testing::ValuesIn(kCuts), CaseName);

} // namespace
