// Preset files (".prs") and unit files (".unt") as the user handles them: the filters, the size
// and magic checks with their messages, names and extensions, whole-file writes, and a write
// that fails.

#include "tests/editor/test_preset_support.h"

#include "editor/preset_files.h"
#include "editor/tfm_main.h"
#include "link/commands.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// The default settings text, by hand from the field table: the name, three inputs (gate attack
// 29, release 99 high byte first, threshold 60, gain 0, polarity 0, high pass slope 0 at 0, low
// pass slope 0 at 300, eight bands of gain 24 and Q 40 at their frequencies, delay 0), six
// outputs (routing, filters, five bands, gain 120, polarity 0, limiter 0/49/499/204, delay 0),
// the mute masks and the bypass masks.
std::string DefaultPresetFile3x6()
{
    // Each input block is 54 bytes. There are 12 bytes of gate and filters, eight bands of 5
    // bytes, and a 2-byte delay. Two-byte values are high byte first, so 0x01, 0x2C is 300.
    const Bytes input = {29,   0x00, 0x63, 60, 0,    0,    0,    0x00, 0x00, 0,    0x01, 0x2C, 24, 0x00,
                         0x29, 40,   0,    24, 0x00, 0x47, 40,   0,    24,   0x00, 0x65, 40,   0,  24,
                         0x00, 0x8C, 40,   0,  24,   0x00, 0xAA, 40,   0,    24,   0x00, 0xC8, 40, 0,
                         24,   0x00, 0xF0, 40, 0,    24,   0x01, 0x0E, 40,   0,    0x00, 0x00};
    auto output = [](uint8_t routing) {
        // Each output block is 41 bytes: routing, two 3-byte filters, five 5-byte bands, gain,
        // polarity, 5 limiter bytes and a 2-byte delay.
        return Bytes{routing, 0,    0x00, 0x00, 0,    0x01, 0x2C, 24, 0x00, 0x31, 40,   0,    24,  0x00,
                     0x65,    40,   0,    24,   0x00, 0x94, 40,   0,  24,   0x00, 0xC8, 40,   0,   24,
                     0x00,    0xF8, 40,   0,    120,  0,    0,    49, 0x01, 0xF3, 204,  0x00, 0x00};
    };
    std::string text = "Default Preset";
    for (int i = 0; i < 3; ++i)
        text.append(input.begin(), input.end());
    for (uint8_t routing : {1, 2, 4, 1, 2, 4}) {
        const Bytes block = output(routing);
        text.append(block.begin(), block.end());
    }
    // Eleven zero bytes for the mute and bypass masks close the 433 settings bytes.
    text.append(2 + 3 + 6, '\0');
    // The CR LF brings the file to 435 bytes. A unit holds only the first 433.
    return text + "\r\n";
}

// Returns "<unreadable>" when the file cannot be opened, so a missing file never matches an empty
// or expected text.
std::string Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

TEST(PresetFile, TheDefaultSettingsSaveAsTheGoldenBytes)
{
    const std::string golden = DefaultPresetFile3x6();
    // 14 name bytes + 3 × 54 + 6 × 41 + 11 + 2 = 435.
    ASSERT_EQ(golden.size(), 435u);
    QTemporaryDir dir;
    PresetEditor editor(PortList{});
    editor.dialogs->saveAnswers = {dir.filePath("plain")};
    editor.Main().MenuAction("Save1")->trigger();
    EXPECT_EQ(editor.dialogs->saveFilters, QStringList{"*.prs (*.[pP][rR][sS])"});
    // The first save dialog is offered no earlier name.
    EXPECT_EQ(editor.dialogs->offered, QStringList{QString()});
    EXPECT_EQ(Read(dir.filePath("plain.prs")), golden);
    // Hidden files are listed too, so the save must leave exactly one file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain.prs"});
}

// ".prs" is added unless the name already ends in it, in any case. "a.b.c" keeps its own suffix
// and gets ".prs" too. The dot in "dotted.dir" belongs to the folder and does not count.
TEST(PresetFile, TheChosenNameIsKeptAndTheExtensionAddedOnlyWhenMissing)
{
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"a.b.c", "a.b.c.prs"},
        {"Upper.PRS", "Upper.PRS"},
        {"lower.prs", "lower.prs"},
        {"dotted.dir/name", "dotted.dir/name.prs"},
    };
    QTemporaryDir dir;
    // The folder must exist for the dotted path to be writable.
    QDir(dir.path()).mkdir("dotted.dir");
    PresetEditor editor(PortList{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        editor.dialogs->saveAnswers = {dir.filePath(c.chosen)};
        editor.Main().bnSaveClick();
        EXPECT_EQ(Read(dir.filePath(c.written)).size(), 435u);
    }
    EXPECT_TRUE(editor.notifier->messages.empty());
}

// The first answer points into a folder that does not exist. The failure is reported, and the next
// dialog offers the failed name with ".prs". The second answer is then written in full.
TEST(PresetFile, AFileThatCannotBeWrittenIsReportedAndTheDialogComesAgain)
{
    QTemporaryDir dir;
    PresetEditor editor(PortList{});
    const QString missing = dir.filePath("no such folder/name");
    editor.dialogs->saveAnswers = {missing, dir.filePath("second")};
    editor.Main().bnSaveClick();
    ASSERT_EQ(editor.notifier->messages.size(), 1u);
    EXPECT_TRUE(editor.notifier->Texts()[0].startsWith("Could not save " + missing + ".prs: "))
        << editor.notifier->Texts()[0].toStdString();
    EXPECT_EQ(editor.dialogs->offered, (QStringList{QString(), missing + ".prs"}));
    EXPECT_EQ(Read(dir.filePath("second.prs")), DefaultPresetFile3x6());
}

TEST(PresetFile, OpeningAFileOfAnotherSizeChangesNothing)
{
    QTemporaryDir dir;
    PresetEditor editor(PortList{});
    TfmMain& main = editor.Main();
    main.UnitControl().SetGain(0, 0, 33);
    // Taken after a gain change, so a reload of defaults would also show up as a difference.
    const std::string before = main.UnitControl().GetSettingsText();
    // 436 bytes is one more than a 3x6 preset file. 574 is another size, and the third answer does
    // not exist. All three give the same message and change no setting.
    const QString wrong = WriteTestFile(dir, "wrong.prs", std::string(436, 'x'));
    const QString other = WriteTestFile(dir, "other.prs", std::string(574, 'x'));
    editor.dialogs->openAnswers = {wrong, other, dir.filePath("missing.prs")};
    for (int i = 0; i < 3; ++i)
        main.MenuAction("Open1")->trigger();
    EXPECT_EQ(editor.notifier->Texts(), QStringList(3, " The unit type is unmatched!! "));
    EXPECT_EQ(main.UnitControl().GetSettingsText(), before);
    EXPECT_EQ(editor.dialogs->openFilters.front(), "*.prs (*.[pP][rR][sS])");
}

TEST(PresetFile, OpeningAPresetFileOfflineChangesThePagesOnly)
{
    QTemporaryDir dir;
    PresetEditor editor(PortList{});
    TfmMain& main = editor.Main();
    std::string file = DefaultPresetFile3x6();
    // The first 14 bytes are the preset name. Byte 18 is input A's gain: name 14, then attack 1,
    // release 2 and threshold 1.
    file.replace(0, 14, "From a file   ");
    file[14 + 4] = 100; // input A's gain
    editor.dialogs->openAnswers = {WriteTestFile(dir, "one.prs", file)};
    main.bnOpenClick();
    EXPECT_TRUE(editor.notifier->messages.empty());
    EXPECT_EQ(main.UnitControl().GetGain(0, 0), 100);
    EXPECT_EQ(Inside(main).edPreset()->text(), "From a file   ");
    // A preset opened from a file shows the number "F00".
    EXPECT_EQ(Inside(main).edPresetNum()->text(), "F00");
}

TEST(PresetFile, OpeningAPresetFileOnlineSendsTheWholeSetting)
{
    QTemporaryDir dir;
    PresetEditor editor(PresetUnit(kModel3x6, {}));
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    std::string file = DefaultPresetFile3x6();
    file[14 + 4] = 100;
    editor.dialogs->openAnswers = {WriteTestFile(dir, "one.prs", file)};
    editor.Main().bnOpenClick();
    // The unit ends up holding the file's 433 settings bytes, without the CR LF.
    ASSERT_TRUE(WaitFor([&] { return unit.SettingsText() == file.substr(0, 433); }));
}

// ---- Unit files for a download ----------------------------------------------------------------------

struct UnitFileCase
{
    const char* name;
    ModelParams model;
    std::string bytes;
    const char* message;
};

void PrintTo(const UnitFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnitFileRefused : public ::testing::TestWithParam<UnitFileCase>
{
};

// A refused unit file is reported before anything is sent. No factory reset reaches the unit, the
// transfer is idle, and preset 2 stays used.
TEST_P(UnitFileRefused, IsReportedAndNothingIsSent)
{
    const UnitFileCase& c = GetParam();
    QTemporaryDir dir;
    PresetEditor editor(PresetUnit(c.model, {2}), c.model);
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    unit.ClearReceived();
    editor.dialogs->openAnswers = {WriteTestFile(dir, "bank.unt", c.bytes)};
    editor.Main().DownloadClick();
    EXPECT_EQ(editor.dialogs->openFilters, QStringList{"*.unt (*.[uU][nN][tT])"});
    EXPECT_EQ(editor.notifier->Texts(), QStringList{c.message});
    // Once the marker has arrived, any frame sent before it has arrived too, so the zero count
    // below is final.
    ASSERT_TRUE(SendMarker(editor.Main(), unit));
    EXPECT_EQ(CountReceived(unit, mcs::kFactoryReset), 0);
    EXPECT_FALSE(editor.Main().Transfer().Busy());
    EXPECT_TRUE(unit.PresetUsed(2));
}

std::string WholeFile(std::string_view magic, int lineLength)
{
    // The magic, then 32 lines of lineLength bytes. With 437 the whole file is 16 + 13984 = 14000
    // bytes, and the Short3x6 case cuts it to 13936. With 576 it is 18448, cut to 18000.
    return std::string(magic) + std::string(static_cast<size_t>(32 * lineLength), 'd');
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnitFileRefused,
    ::testing::Values(UnitFileCase{"Short3x6", kModel3x6, WholeFile("****QOLTFile****", 437).substr(0, 13936),
                                   " The file can not be loaded into unit !! "},
                      UnitFileCase{"Short4x8", kModel4x8, WholeFile("****ZORVFile****", 576).substr(0, 18000),
                                   " The file can not be loaded all presets !! "},
                      UnitFileCase{"Other build in 3x6", kModel3x6, WholeFile("****ZORVFile****", 576),
                                   " The file is not matched the unit type !! "},
                      UnitFileCase{"Other build in 4x8", kModel4x8, WholeFile("****QOLTFile****", 576),
                                   " The file not match the machine !! "}),
    [](const auto& row) {
        std::string name = row.param.name;
        // Test names take no spaces, so "Other build in 3x6" becomes "Otherbuildin3x6".
        std::erase(name, ' ');
        return name;
    });

TEST(UnitFile, ADownloadOfflineSaysConnectFirstWithoutADialog)
{
    PresetEditor editor(PortList{});
    // Offline, the download reports at once and opens no file dialog, so no filter is recorded.
    editor.Main().DownloadClick();
    EXPECT_EQ(editor.notifier->Texts(), QStringList{"You Must Connect First !!"});
    EXPECT_TRUE(editor.dialogs->openFilters.isEmpty());
}

TEST(UnitFile, TheUploadSaveOffersThePreviousNameAndRetriesAFailedWrite)
{
    QTemporaryDir dir;
    PresetEditor editor(PresetUnit(kModel3x6, {7}));
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    const QString missing = dir.filePath("gone/bank");
    editor.dialogs->saveAnswers = {missing, dir.filePath("bank")};
    // The first answer's folder is missing, so the write fails once and is reported. The retry
    // writes "bank.unt".
    main.UploadClick();
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(dir.filePath("bank.unt")); }));
    EXPECT_EQ(editor.notifier->messages.size(), 1u);
    EXPECT_TRUE(editor.notifier->Texts().value(0).startsWith("Could not save " + missing + ".unt: "));

    // An empty answer writes nothing and adds no message.
    editor.dialogs->saveAnswers = {QString()};
    main.UploadClick();
    // Two dialogs came from the first upload and one from this one. The third is offered the path
    // last written.
    ASSERT_TRUE(WaitFor([&] { return editor.dialogs->offered.size() == 3; }));
    EXPECT_EQ(editor.dialogs->offered.back(), dir.filePath("bank.unt"));
    EXPECT_EQ(editor.notifier->messages.size(), 1u);
}

} // namespace
