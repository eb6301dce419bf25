// A unit that holds values beyond the editor's ranges, end to end: the read-back, the preset
// file saved from it and that file opened again, against the simulated unit.

#include "tests/editor/test_preset_support.h"

#include "editor/tfm_main.h"
#include "link/commands.h"
#include "unit/settings_ranges.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ReadBackRanges : public ::testing::TestWithParam<BuildCase>
{
};

std::string Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

QString Text(const TfmMain& main, const char* name)
{
    const auto* edit = main.findChild<QLineEdit*>(name);
    return edit ? edit->text() : QString("<no %1>").arg(name);
}

uint8_t At(const std::string& bytes, int offset)
{
    return static_cast<uint8_t>(bytes.at(static_cast<std::size_t>(offset)));
}

TEST_P(ReadBackRanges, AFileSavedFromTheReadBackOpensAndThePagesShowWhatWasSent)
{
    const ModelParams& model = GetParam().model;
    const bool wide = model.N_IN == 4;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PresetEditor editor(PresetUnit(model, {}), model);
    SimUnitRunner& unit = editor.Unit();
    // What another editor, or the unit's own panel, left in it: InA gain 200 (+40 dB), InA delay
    // 40000 samples, output 2's limiter release 1500 (1501 ms).
    unit.WithUnit([](SimUnit& u) {
        ASSERT_TRUE(u.Receive(CM_MCS_GAIN(1, 0, 0, 200).GetFrame(LCmd::kModeFrame)).has_value());
        ASSERT_TRUE(u.Receive(CM_MCS_DELAY(1, 0, 0, 40000 & 0xFF, 40000 >> 8).GetFrame(LCmd::kModeFrame))
                        .has_value());
        ASSERT_TRUE(u.Receive(CM_MCS_LIMIT(1, 1, 0, 49, 1500, 204).GetFrame(LCmd::kModeFrame)).has_value());
    });
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();

    // The pages show the top of each scale, which is what the model now holds, and the user is
    // told so once.
    const QString shown[][2] = {{"edInAGain", "+12dB"},
                                {"edInAGainBackup", "+12dB"},
                                {"edInADelay", wide ? " 683ms" : "682.65ms"},
                                {"edOut2Release", "1000ms"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Text(main, name.toLatin1().constData()), text) << name.toStdString();
    const RangeAdjustments adjusted = {
        {"InA gain", 200, 144}, {"InA delay", 40000, 32767}, {"Out2 limiter release", 1500, 999}};
    EXPECT_EQ(editor.notifier->Texts(),
              QStringList{QString::fromStdString(ReadBackAdjustedMessage(adjusted))});
    EXPECT_EQ(main.UnitControl().GetGain(0, 0), 144);

    // Saved: the values the pages show, in a file of the build's size.
    editor.dialogs->saveAnswers = {dir.filePath("held")};
    main.bnSaveClick();
    const std::string file = Read(dir.filePath("held.prs"));
    ASSERT_EQ(file.size(), static_cast<std::size_t>(model.PRESET_FILE_SIZE));
    const int out2 = 14 + 54 * model.N_IN + 41;
    EXPECT_EQ(At(file, 14 + 4), 144);
    EXPECT_EQ(At(file, 14 + 52), 0x7F);
    EXPECT_EQ(At(file, 14 + 53), 0xFF);
    EXPECT_EQ(At(file, out2 + 36), 0x03);
    EXPECT_EQ(At(file, out2 + 37), 0xE7);

    // Opened again: taken without a word, sent whole; the unit then holds what the pages show.
    editor.notifier->messages.clear();
    editor.dialogs->openAnswers = {dir.filePath("held.prs")};
    main.bnOpenClick();
    const std::string text = file.substr(0, static_cast<std::size_t>(model.SETTINGS_TEXT_SIZE));
    ASSERT_TRUE(WaitFor([&] { return unit.SettingsText() == text; }));
    ASSERT_TRUE(SendMarker(main, unit));
    EXPECT_EQ(unit.SettingsText(), text);
    EXPECT_TRUE(editor.notifier->messages.empty()) << editor.notifier->Texts().join("|").toStdString();
    for (const auto& [name, value] : shown)
        EXPECT_EQ(Text(main, name.toLatin1().constData()), value) << name.toStdString();
    EXPECT_EQ(main.UnitControl().GetSettingsText(), text);
}

// A preset file written elsewhere with values beyond range (here: by an editor that saved what
// its read-back kept) opens: the values are taken at the top of their range, and the user is
// told which.
TEST(PresetFileRanges, AFileWithValuesBeyondRangeOpensAtTheTopOfEachRange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PresetEditor editor(PortList{});
    TfmMain& main = editor.Main();
    std::string file = main.UnitControl().GetSettingsText() + "\r\n";
    file[14 + 4] = static_cast<char>(200);         // InA gain
    file[14 + 52] = static_cast<char>(40000 >> 8); // InA delay, high byte first
    file[14 + 53] = static_cast<char>(40000 & 0xFF);
    file[176 + 41 * 5 + 34] = static_cast<char>(16); // Out6 limiter ratio
    editor.dialogs->openAnswers = {WriteTestFile(dir, "elsewhere.prs", file)};
    main.bnOpenClick();
    const RangeAdjustments adjusted = {
        {"InA gain", 200, 144}, {"InA delay", 40000, 32767}, {"Out6 limiter ratio", 16, 15}};
    EXPECT_EQ(editor.notifier->Texts(),
              QStringList{QString::fromStdString(PresetFileAdjustedMessage(adjusted))});
    EXPECT_EQ(Text(main, "edInAGain"), "+12dB");
    EXPECT_EQ(Text(main, "edInADelay"), "682.65ms");
    EXPECT_EQ(Text(main, "edOut6Ratio"), "Limit");
    EXPECT_EQ(main.UnitControl().GetGain(0, 0), 144);
    EXPECT_EQ(main.UnitControl().GetDelay(0, 0), 32767);
    EXPECT_EQ(main.UnitControl().GetLimit(5).ratio, 15);
}

INSTANTIATE_TEST_SUITE_P(Builds, ReadBackRanges, ::testing::ValuesIn(kBuilds), CaseName);

} // namespace
