// The independent check of the formats: every expected byte here is written by hand from the
// format, never produced by the code under test. The simulated unit shares the settings
// model with the editor, so agreement between the two proves nothing about the format.
// Frames of every command class, against bytes worked out by hand from the wire format.
#include "link/commands.h"
#include "link/lcmd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A message built by the code under test, paired with the frame bytes written by hand from the
// wire format that it must produce.
struct FrameCase
{
    // Used both as the test's name and as its printed value.
    std::string name;
    LCmd command;
    Bytes frame;
};

// gtest finds this by argument lookup and prints only the case name, so a failing case does not
// dump the message object and its bytes.
void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommandFrames : public ::testing::TestWithParam<FrameCase>
{
};

// Each case checks the whole frame and, from the same expected bytes, the bare payload, so the two
// modes cannot drift apart.
TEST_P(CommandFrames, WritesTheExactFrame)
{
    const FrameCase& c = GetParam();
    EXPECT_TRUE(c.command.IsValid());
    // The check byte is the XOR of every byte before it, both markers included: for
    // PresetStatusRequest, 10^02^00^01^01^22^10^03 gives 23.
    EXPECT_EQ(c.command.GetFrame(LCmd::kModeFrame), c.frame);
    // The bare payload is the frame's bytes 6 .. n-4.
    EXPECT_EQ(c.command.GetFrame(LCmd::kModePayload), Bytes(c.frame.begin() + 6, c.frame.end() - 3));
}

// Shared by the download case; its three bytes XOR to FF, and with the rest of that frame the
// check comes to C8.
const std::vector<std::uint8_t> kDownloadData{0xAA, 0x55, 0x00};

// Each case's name becomes its test name through the last argument. LEN counts the command byte
// plus the payload, so a one-byte recall has LEN 02 and a fourteen-byte name has LEN 0F. In the
// download case the block (10, 0A) goes before the slot (30, 1E). Two-byte values go low byte
// first: 999 as E7 03, 300 as 2C 01, 499 as F3 01. Paired FromValues and FromRecord cases must
// give identical bytes. A record field that has no place in the frame, such as the gate's 60 or
// the limiter's last 0, is left out. The low-pass takes the second filter record and the high-pass
// the first.
INSTANTIATE_TEST_SUITE_P(
    EveryClass, CommandFrames,
    ::testing::Values(
        FrameCase{"PresetStatusRequest",
                  CM_MCS_CMD(1, 0x22),
                  {0x10, 0x02, 0x00, 0x01, 0x01, 0x22, 0x10, 0x03, 0x23}},
        FrameCase{"ReleaseToEveryUnit",
                  CM_MCS_CMD(255, 0x11),
                  {0x10, 0x02, 0x00, 0xFF, 0x01, 0x11, 0x10, 0x03, 0xEE}},
        FrameCase{
            "IdlePollAsPlainMessage", LCmd(1, 0x12), {0x10, 0x02, 0x00, 0x01, 0x01, 0x12, 0x10, 0x03, 0x13}},
        FrameCase{"RecallWithOneByte",
                  CM_MCS_CMD(3, 0x20, 5),
                  {0x10, 0x02, 0x00, 0x03, 0x02, 0x20, 0x05, 0x10, 0x03, 0x25}},
        FrameCase{"DownloadBlockBeforeSlot",
                  CM_MCS_DOWNLOAD(1, 30, 10, kDownloadData),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x25, 0x0A, 0x1E, 0xAA, 0x55, 0x00, 0x10, 0x03, 0xC8}},
        FrameCase{"PresetName",
                  CM_MCS_PRESETNAME(1, "Default Preset"),
                  {0x10, 0x02, 0x00, 0x01, 0x0F, 0x26, 0x44, 0x65, 0x66, 0x61, 0x75, 0x6C,
                   0x74, 0x20, 0x50, 0x72, 0x65, 0x73, 0x65, 0x74, 0x10, 0x03, 0x67}},
        FrameCase{"PassSubmit",
                  CM_MCS_PASS_SUBMIT(2, 0, "7315"),
                  {0x10, 0x02, 0x00, 0x02, 0x06, 0x2D, 0x00, 0x37, 0x33, 0x31, 0x35, 0x10, 0x03, 0x28}},
        FrameCase{"SetLock",
                  CM_MCS_SET_LOCK(2, "7315"),
                  {0x10, 0x02, 0x00, 0x02, 0x05, 0x2F, 0x37, 0x33, 0x31, 0x35, 0x10, 0x03, 0x29}},
        // Threshold 0x01B4: only its low byte travels.
        FrameCase{"GateFromValues",
                  CM_MCS_GATE(1, 2, 29, 999, 0x01B4),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x30, 0x02, 0x1D, 0xE7, 0x03, 0xB4, 0x10, 0x03, 0x79}},
        FrameCase{"GateFromRecord",
                  CM_MCS_GATE(1, 2, GateSettings{29, 999, 60}, 0x01B4),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x30, 0x02, 0x1D, 0xE7, 0x03, 0xB4, 0x10, 0x03, 0x79}},
        FrameCase{"LowPassFromRecords",
                  CM_MCS_LOW_PASS(1, 1, 5, FilterSettings{3, 10}, FilterSettings{4, 300}),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x31, 0x01, 0x05, 0x2C, 0x01, 0x04, 0x10, 0x03, 0x1A}},
        FrameCase{"LowPassFromValues",
                  CM_MCS_LOW_PASS(1, 1, 5, 300, 4),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x31, 0x01, 0x05, 0x2C, 0x01, 0x04, 0x10, 0x03, 0x1A}},
        FrameCase{"HighPassFromRecords",
                  CM_MCS_HIGH_PASS(1, 1, 5, FilterSettings{3, 10}, FilterSettings{4, 300}),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x32, 0x01, 0x05, 0x0A, 0x00, 0x03, 0x10, 0x03, 0x39}},
        FrameCase{"HighPassFromValues",
                  CM_MCS_HIGH_PASS(1, 1, 5, 10, 3),
                  {0x10, 0x02, 0x00, 0x01, 0x06, 0x32, 0x01, 0x05, 0x0A, 0x00, 0x03, 0x10, 0x03, 0x39}},
        FrameCase{"PeqFromRecord",
                  CM_MCS_PEQ(1, 0, 2, 7, PeqBand{24, 270, 40, 2}, 1),
                  {0x10, 0x02, 0x00, 0x01, 0x0A, 0x33, 0x00, 0x02, 0x07, 0x18, 0x0E, 0x01, 0x28, 0x02, 0x01,
                   0x10, 0x03, 0x00}},
        FrameCase{"PeqFromValues",
                  CM_MCS_PEQ(1, 0, 2, 7, 24, 270, 40, 2, 1),
                  {0x10, 0x02, 0x00, 0x01, 0x0A, 0x33, 0x00, 0x02, 0x07, 0x18, 0x0E, 0x01, 0x28, 0x02, 0x01,
                   0x10, 0x03, 0x00}},
        FrameCase{"Gain",
                  CM_MCS_GAIN(1, 0, 0, 120),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x00, 0x00, 0x78, 0x10, 0x03, 0x48}},
        FrameCase{"MutePassesTheByteThrough",
                  CM_MCS_MUTE(1, 1, 5, 0x20),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x35, 0x01, 0x05, 0x20, 0x10, 0x03, 0x15}},
        FrameCase{"PolarityAnyNonZeroIsFF",
                  CM_MCS_POLARITY(1, 0, 2, 7),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x36, 0x00, 0x02, 0xFF, 0x10, 0x03, 0xCF}},
        FrameCase{"PolarityZero",
                  CM_MCS_POLARITY(1, 0, 2, 0),
                  {0x10, 0x02, 0x00, 0x01, 0x04, 0x36, 0x00, 0x02, 0x00, 0x10, 0x03, 0x30}},
        // Release 499 goes out as F3 01.
        FrameCase{"LimitFromValues",
                  CM_MCS_LIMIT(1, 3, 15, 49, 499, 204),
                  {0x10, 0x02, 0x00, 0x01, 0x07, 0x37, 0x03, 0x0F, 0x31, 0xF3, 0x01, 0xCC, 0x10, 0x03, 0x33}},
        FrameCase{"LimitFromRecord",
                  CM_MCS_LIMIT(1, 3, LimiterSettings{15, 49, 499, 0}, 204),
                  {0x10, 0x02, 0x00, 0x01, 0x07, 0x37, 0x03, 0x0F, 0x31, 0xF3, 0x01, 0xCC, 0x10, 0x03, 0x33}},
        FrameCase{"Delay",
                  CM_MCS_DELAY(1, 1, 7, 0xFF, 0x7F),
                  {0x10, 0x02, 0x00, 0x01, 0x05, 0x38, 0x01, 0x07, 0xFF, 0x7F, 0x10, 0x03, 0xBB}},
        FrameCase{"WorkModeSine",
                  CM_MCS_WORK_MODE(1, 3, 30),
                  {0x10, 0x02, 0x00, 0x01, 0x03, 0x39, 0x03, 0x1E, 0x10, 0x03, 0x27}},
        FrameCase{"MatrixToEveryUnit",
                  CM_MCS_MATRIX(255, 0, 5),
                  {0x10, 0x02, 0x00, 0xFF, 0x03, 0x3A, 0x00, 0x05, 0x10, 0x03, 0xC2}}),
    [](const ::testing::TestParamInfo<FrameCase>& row) { return row.param.name; });

TEST(CommandFrames, EmptyMessageIsAZeroCommandFrame)
{
    // With no id, command or payload, LEN is still 01 for the command byte, and the markers alone
    // XOR to the check byte 00.
    EXPECT_EQ(LCmd().GetFrame(LCmd::kModeFrame),
              (Bytes{0x10, 0x02, 0x00, 0x00, 0x01, 0x00, 0x10, 0x03, 0x00}));
}

// The largest frame LEN can describe: 252 data bytes plus block and slot make 254 payload bytes,
// LEN 254 + 1 = FF, and 5 header bytes + command + 254 + 3 trailer bytes = 263.
TEST(CommandFrames, LargestPayloadGivesLen255AndA263ByteFrame)
{
    Bytes data(252);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i);
    // The third argument lands in byte 6 and the second in byte 7, as in the download case above.
    const CM_MCS_DOWNLOAD command(9, 4, 2, data); // block and slot make 254 payload bytes
    const Bytes frame = command.GetFrame(LCmd::kModeFrame);
    ASSERT_EQ(frame.size(), 263u);
    EXPECT_EQ(frame[4], 0xFF);
    EXPECT_EQ(frame[5], 0x25);
    EXPECT_EQ(frame[6], 2);
    EXPECT_EQ(frame[7], 4);
    // Data bytes start at index 8, so data[251] sits at 8 + 251 = 259, just before the trailer.
    EXPECT_EQ(frame[8], 0);
    EXPECT_EQ(frame[259], 251);
    EXPECT_EQ(frame[260], 0x10);
    EXPECT_EQ(frame[261], 0x03);
    // Data bytes 0..251 XOR to 0; the check byte is that of 10 02 00 09 FF 25 02 04 10 03.
    EXPECT_EQ(frame[262], 0xD4);
}

TEST(CommandFrames, PayloadThatCannotBeFramedIsRefused)
{
    // 253 data bytes plus block and slot make 255 payload bytes, so LEN would be 256, which does
    // not fit in one byte.
    const CM_MCS_DOWNLOAD command(1, 0, 0, Bytes(253)); // 255 payload bytes: LEN would not fit
    EXPECT_FALSE(command.IsValid());
    // A refused message writes no bytes at all rather than a frame with a wrapped LEN.
    EXPECT_TRUE(command.GetFrame(LCmd::kModeFrame).empty());
}

// A text-carrying command and the payload its text must become; only GetData is compared, not the
// framing.
struct FixedTextCase
{
    std::string name;
    LCmd command;
    Bytes payload;
};

void PrintTo(const FixedTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class FixedTextPayloads : public ::testing::TestWithParam<FixedTextCase>
{
};

// Names are padded or cut to fourteen bytes and passwords to four, whatever length the caller
// passes.
TEST_P(FixedTextPayloads, AlwaysCarryTheirFullWidth)
{
    EXPECT_EQ(GetParam().command.GetData(), GetParam().payload);
}

// Names are padded with blanks, while passwords are padded with zero bytes. Embedded zero bytes in
// a name stay in place and do not end it, which is why that case builds its std::string with an
// explicit length. The pass-submit payload starts with the byte given as its second argument, here
// 0, ahead of the four password bytes. The set-lock payload carries only the password.
INSTANTIATE_TEST_SUITE_P(
    NamesAndPasswords, FixedTextPayloads,
    ::testing::Values(FixedTextCase{"ShortNameFilledWithBlanks",
                                    CM_MCS_PRESETNAME(1, "ABC"),
                                    {'A', 'B', 'C', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}},
                      FixedTextCase{"LongNameCut",
                                    CM_MCS_PRESETNAME(1, "ABCDEFGHIJKLMNOPQ"),
                                    {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N'}},
                      FixedTextCase{"NameZeroBytesKept",
                                    CM_MCS_PRESETNAME(1, std::string("AB\0\0CD", 6)),
                                    {'A', 'B', 0, 0, 'C', 'D', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}},
                      FixedTextCase{
                          "ShortPasswordZeroFilled", CM_MCS_PASS_SUBMIT(1, 0, "73"), {0, '7', '3', 0, 0}},
                      FixedTextCase{"LongPasswordCut", CM_MCS_SET_LOCK(1, "731588"), {'7', '3', '1', '5'}}),
    [](const ::testing::TestParamInfo<FixedTextCase>& row) { return row.param.name; });

} // namespace
