// The two builds' model tables against the values each product is defined by.
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string_view>

namespace {

// One build's expected values. The fields are filled by position in the instantiation below, so a
// new field must go in the same place in both rows there.
struct Expected
{
    const char* name;
    const ModelParams& model;
    // Sizes in bytes. textSize is the settings text, 433 or 572, and presetFile is two more, 435
    // or 574.
    int nIn, nOut, displays, meters, levelBytes, textSize, presetFile, blocks, lastBlock, copyRows;
    std::string_view appTitle, caption, aboutProduct, aboutVersion, typeText, versionText;
    std::string_view magic;
    int unitFileSize, unitFileMinSize, lineLength;
    std::string_view tooShort, wrongMagic;
    // The reply waits, each compared with its own ModelParams field in ReplyWaits.
    int probe, scanEnd, recallAck, nameAck, resetAck, uploadAck, copyAck, store, recall, defaultDownload;
    std::optional<int> deviceIdChange;
    int idlePoll;
    bool pollAfterLastBlock;
    int slopeMin, slopeMax;
    const char *msShort, *msLong, *distance;
};

// Lets the test framework print a row by its build name alone.
void PrintTo(const Expected& e, std::ostream* os)
{
    *os << e.name;
}

class ModelTable : public ::testing::TestWithParam<Expected>
{
};

TEST_P(ModelTable, ChannelCountsAndSizes)
{
    const Expected& e = GetParam();
    // m is the build's own table, and each expectation compares one of its fields with the row.
    const ModelParams& m = e.model;
    EXPECT_EQ(m.N_IN, e.nIn);
    EXPECT_EQ(m.N_OUT, e.nOut);
    EXPECT_EQ(m.RESPONSE_DISPLAYS, e.displays);
    // Both builds have one curve colour per response display.
    EXPECT_EQ(m.CURVE_COLOURS, e.displays);
    EXPECT_EQ(m.METER_COUNT, e.meters);
    EXPECT_EQ(m.LEVEL_REPLY_SIZE, e.levelBytes);
    EXPECT_EQ(m.SETTINGS_TEXT_SIZE, e.textSize);
    EXPECT_EQ(m.PRESET_FILE_SIZE, e.presetFile);
    EXPECT_EQ(m.TRANSFER_BLOCKS, e.blocks);
    EXPECT_EQ(m.LAST_BLOCK_BYTES, e.lastBlock);
    // 36 = 3 * 2 + 6 * 5 and 68 = 4 * 3 + 8 * 7: one row per ordered pair of distinct channels of
    // the same kind.
    EXPECT_EQ(m.COPY_TABLE_ROWS, e.copyRows);
    // The download's blocks cover the whole record: status byte and settings text.
    EXPECT_EQ(40 * (m.TRANSFER_BLOCKS - 1) + m.LAST_BLOCK_BYTES, m.SETTINGS_TEXT_SIZE + 1);
}

TEST_P(ModelTable, IdentityAndTexts)
{
    const Expected& e = GetParam();
    const ModelParams& m = e.model;
    EXPECT_EQ(m.APP_TITLE, e.appTitle);
    EXPECT_EQ(m.MAIN_CAPTION, e.caption);
    EXPECT_EQ(m.ABOUT_PRODUCT_LABEL, e.aboutProduct);
    EXPECT_EQ(m.ABOUT_VERSION_LABEL, e.aboutVersion);
    EXPECT_EQ(m.UNIT_TYPE_TEXT, e.typeText);
    EXPECT_EQ(m.UNIT_VERSION_TEXT, e.versionText);
}

TEST_P(ModelTable, UnitFile)
{
    const Expected& e = GetParam();
    const ModelParams& m = e.model;
    EXPECT_EQ(m.UNIT_FILE_MAGIC, e.magic);
    // The magic is 16 bytes in both builds.
    EXPECT_EQ(m.UNIT_FILE_MAGIC.size(), 16u);
    EXPECT_EQ(m.UNIT_FILE_SIZE, e.unitFileSize);
    EXPECT_EQ(m.UNIT_FILE_MIN_SIZE, e.unitFileMinSize);
    // A file missing only the line end of its last record is the smallest one accepted.
    EXPECT_EQ(m.UNIT_FILE_MIN_SIZE, m.UNIT_FILE_SIZE - 2);
    EXPECT_EQ(m.UNIT_FILE_LINE_LENGTH, e.lineLength);
    EXPECT_EQ(m.UNIT_FILE_TOO_SHORT_MESSAGE, e.tooShort);
    EXPECT_EQ(m.UNIT_FILE_WRONG_MAGIC_MESSAGE, e.wrongMagic);
}

TEST_P(ModelTable, ReplyWaits)
{
    const Expected& e = GetParam();
    const ModelParams& m = e.model;
    // 3x6 waits 6000 at every site except the probe and the idle poll. With so many equal values,
    // a wait set at the wrong site would go unseen, which is why the preset tests use a table of
    // distinct waits.
    EXPECT_EQ(m.WAIT_PROBE, e.probe);
    EXPECT_EQ(m.WAIT_SCAN_END, e.scanEnd);
    EXPECT_EQ(m.WAIT_RECALL_ACK, e.recallAck);
    EXPECT_EQ(m.WAIT_PRESET_NAME_ACK, e.nameAck);
    EXPECT_EQ(m.WAIT_FACTORY_RESET_ACK, e.resetAck);
    EXPECT_EQ(m.WAIT_UPLOAD_STEP_ACK, e.uploadAck);
    EXPECT_EQ(m.WAIT_CHANNEL_COPY_ACK, e.copyAck);
    EXPECT_EQ(m.WAIT_STORE_PRESET, e.store);
    EXPECT_EQ(m.WAIT_RECALL_PRESET, e.recall);
    EXPECT_EQ(m.WAIT_FACTORY_DEFAULT_DOWNLOAD, e.defaultDownload);
    // An optional field: 3x6 has a device-id wait of 6000, and 4x8 has none.
    EXPECT_EQ(m.WAIT_DEVICE_ID_CHANGE, e.deviceIdChange);
    EXPECT_EQ(m.WAIT_IDLE_POLL, e.idlePoll);
}

TEST_P(ModelTable, BehaviourAndFormats)
{
    const Expected& e = GetParam();
    const ModelParams& m = e.model;
    // When true, the read-back ends with a keep-alive request after the last settings block, as
    // the preset read-back test expects.
    EXPECT_EQ(m.POLL_AFTER_LAST_SETTINGS_BLOCK, e.pollAfterLastBlock);
    EXPECT_EQ(m.XOVER_SLOPE_MIN, e.slopeMin);
    EXPECT_EQ(m.XOVER_SLOPE_MAX, e.slopeMax);
    // The delay formats are printf-style strings compared as text, so a change in precision fails
    // here.
    EXPECT_STREQ(m.DELAY_MS_FORMAT_SHORT, e.msShort);
    EXPECT_STREQ(m.DELAY_MS_FORMAT_LONG, e.msLong);
    EXPECT_STREQ(m.DELAY_DISTANCE_FORMAT, e.distance);
}

// Runs each TEST_P above once per build row.
INSTANTIATE_TEST_SUITE_P(BothBuilds, ModelTable,
                         ::testing::Values(Expected{"Qolt3x6",
                                                    kModel3x6,
                                                    3,
                                                    6,
                                                    9,
                                                    30,
                                                    36,
                                                    433,
                                                    435,
                                                    11,
                                                    34,
                                                    36,
                                                    "3x6 DSP Processor Editor",
                                                    "3x6 DSP Processor Editor V1.71",
                                                    "Product Name : 3x6 DSP Processor ",
                                                    "Version : V1.71",
                                                    "3x6 ",
                                                    "3x6 V017",
                                                    "****QOLTFile****",
                                                    14000,
                                                    13998,
                                                    437,
                                                    " The file can not be loaded into unit !! ",
                                                    " The file is not matched the unit type !! ",
                                                    100,
                                                    6000,
                                                    6000,
                                                    6000,
                                                    6000,
                                                    6000,
                                                    6000,
                                                    6000,
                                                    6000,
                                                    6000,
                                                    6000,
                                                    2000,
                                                    true,
                                                    -20,
                                                    0,
                                                    "%4.3f",
                                                    "%4.2f",
                                                    "%4.3f"},
                                           Expected{"Zorv4x8",
                                                    kModel4x8,
                                                    4,
                                                    8,
                                                    12,
                                                    40,
                                                    48,
                                                    572,
                                                    574,
                                                    15,
                                                    13,
                                                    68,
                                                    "4x8 DSP Processor Editor",
                                                    "4x8 DSP Processor Editor V1.3",
                                                    "Product Name : 4x8 DSP Processor ",
                                                    "Version : V1.3",
                                                    "4x8 ",
                                                    "4x8 V013",
                                                    "****ZORVFile****",
                                                    18448,
                                                    18446,
                                                    576,
                                                    " The file can not be loaded all presets !! ",
                                                    " The file not match the machine !! ",
                                                    100,
                                                    1000,
                                                    1000,
                                                    2000,
                                                    1000,
                                                    1000,
                                                    1000,
                                                    2000,
                                                    3000,
                                                    2000,
                                                    std::nullopt,
                                                    2000,
                                                    false,
                                                    -10,
                                                    0,
                                                    "%4.1f",
                                                    "%4.0f",
                                                    "%4.1f"}),
                         [](const ::testing::TestParamInfo<Expected>& row) {
                             // Names each run by its row's name field, so a failure shows which
                             // build it came from.
                             return std::string(row.param.name);
                         });

TEST(ModelTable, CopyWithShortWaitsKeepsEverythingElse)
{
    // A copy of a build's table can have a wait changed without touching the build's own table,
    // and the changed copy still passes the consistency check.
    ModelParams quick = kModel3x6;
    quick.WAIT_SCAN_END = 50;
    EXPECT_EQ(quick.WAIT_SCAN_END, 50);
    EXPECT_EQ(kModel3x6.WAIT_SCAN_END, 6000);
    EXPECT_TRUE(model_rules::IsConsistent(quick));
}

TEST(ModelTable, ConsistencyCheckCatchesAWrongSize)
{
    // Two breaks the consistency check must catch. 12 last-block bytes make 40 * 14 + 12 = 572,
    // one short of 573. A minimum file size of 18384 is no longer the full 18448 less 2.
    ModelParams broken = kModel4x8;
    broken.LAST_BLOCK_BYTES = 12;
    EXPECT_FALSE(model_rules::IsConsistent(broken));
    broken = kModel4x8;
    broken.UNIT_FILE_MIN_SIZE = 18384;
    EXPECT_FALSE(model_rules::IsConsistent(broken));
}

} // namespace
