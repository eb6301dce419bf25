// The independent check of the formats: every expected byte here is written by hand from the
// format, never produced by the code under test. The simulated unit shares the settings
// model with the editor, so agreement between the two proves nothing about the format.
// Reading received frames back into messages, and the frames the reader refuses.
#include "link/lcmd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

LCmd Read(const Bytes& bytes)
{
    return LCmd(bytes, LCmd::kModeFrame);
}

struct ReadCase
{
    std::string name;
    Bytes bytes;
    std::uint8_t id;
    std::uint8_t command;
    Bytes payload;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReceivedFrames : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReceivedFrames, ReadAsTheUnitSentThem)
{
    const ReadCase& c = GetParam();
    const LCmd message = Read(c.bytes);
    EXPECT_TRUE(message.IsValid());
    EXPECT_FALSE(message.IsDamaged());
    EXPECT_EQ(message.GetId(), c.id);
    EXPECT_EQ(message.GetCommand(), c.command);
    EXPECT_EQ(message.GetData(), c.payload);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReceivedFrames,
    ::testing::Values(
        // The check byte is never verified: any value reads the same.
        ReadCase{"CurrentPresetReply",
                 {0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x03, 0x10, 0x03, 0x00},
                 5,
                 0x14,
                 {0x03}},
        ReadCase{"CurrentPresetReplyOtherCheck",
                 {0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x03, 0x10, 0x03, 0xA5},
                 5,
                 0x14,
                 {0x03}},
        ReadCase{"ProbeReplyCarriesTheAnsweringId",
                 {0x10, 0x02, 0x07, 0x00, 0x01, 0x10, 0x10, 0x03, 0x04},
                 7,
                 0x10,
                 {}},
        ReadCase{
            "AcknowledgeFromUnit254", {0x10, 0x02, 0xFE, 0x00, 0x01, 0x01, 0x10, 0x03, 0xEF}, 254, 0x01, {}},
        // Payload bytes equal to the markers are plain data: there is no byte stuffing.
        ReadCase{"MarkersInsidePayload",
                 {0x10, 0x02, 0x01, 0x00, 0x05, 0x29, 0x10, 0x03, 0x10, 0x02, 0x10, 0x03, 0x3B},
                 1,
                 0x29,
                 {0x10, 0x03, 0x10, 0x02}},
        ReadCase{"BlockReply",
                 {0x10, 0x02, 0x01, 0x00, 0x04, 0x24, 0x0A, 0xFF, 0x41, 0x10, 0x03, 0x00},
                 1,
                 0x24,
                 {0x0A, 0xFF, 0x41}}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return row.param.name; });

TEST(ReceivedFrames, LargestFrameReadsWhole)
{
    Bytes frame{0x10, 0x02, 0x03, 0x00, 0xFF, 0x28};
    for (int i = 0; i < 254; ++i)
        frame.push_back(static_cast<std::uint8_t>(254 - i));
    frame.insert(frame.end(), {0x10, 0x03, 0x00});
    ASSERT_EQ(frame.size(), 263u);
    const LCmd message = Read(frame);
    ASSERT_TRUE(message.IsValid());
    EXPECT_EQ(message.GetId(), 3);
    EXPECT_EQ(message.GetCommand(), 0x28);
    ASSERT_EQ(message.GetData().size(), 254u);
    EXPECT_EQ(message.GetData().front(), 254);
    EXPECT_EQ(message.GetData().back(), 1);
}

struct RefusedCase
{
    std::string name;
    Bytes bytes;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedFrames : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedFrames, GiveAnEmptyMessageNoDispatcherActsOn)
{
    const LCmd message = Read(GetParam().bytes);
    EXPECT_FALSE(message.IsValid());
    EXPECT_EQ(message.GetId(), 0);
    EXPECT_EQ(message.GetCommand(), 0);
    EXPECT_TRUE(message.GetData().empty());
    EXPECT_TRUE(message.GetFrame(LCmd::kModeFrame).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, RefusedFrames,
    ::testing::Values(
        RefusedCase{"Empty", {}}, RefusedCase{"StartOnly", {0x10, 0x02}},
        RefusedCase{"NoLenByte", {0x10, 0x02, 0x05, 0x00}},
        RefusedCase{"LenZero", {0x10, 0x02, 0x05, 0x00, 0x00, 0x14, 0x10, 0x03, 0x00}},
        RefusedCase{"LenZeroLongBuffer", Bytes{0x10, 0x02, 0x05, 0x00, 0x00, 0x14, 0x10, 0x03, 0x00, 0x00,
                                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        RefusedCase{"OneByteShort", {0x10, 0x02, 0x05, 0x00, 0x03, 0x14, 0x03, 0x10, 0x03, 0x00}},
        RefusedCase{"LenClaimsMoreThanSent", {0x10, 0x02, 0x05, 0x00, 0xFF, 0x14, 0x10, 0x03, 0x00}}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return row.param.name; });

TEST(DamagedFrames, MissingTrailerReadsAsCommand10FromNoUnitAndIsMarked)
{
    // Right length, but bytes n-3 and n-2 are not 10 03: the reply of a probe must not be
    // taken from this.
    const LCmd message = Read({0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x03, 0x11, 0x03, 0x00});
    EXPECT_TRUE(message.IsValid());
    EXPECT_TRUE(message.IsDamaged());
    EXPECT_EQ(message.GetCommand(), 0x10);
    EXPECT_EQ(message.GetId(), 0);
    EXPECT_EQ(message.GetData(), Bytes{0x03});
}

TEST(DamagedFrames, WrongStartIsMarkedToo)
{
    const LCmd message = Read({0x7E, 0x02, 0x05, 0x00, 0x01, 0x13, 0x10, 0x03, 0x00});
    EXPECT_TRUE(message.IsDamaged());
    EXPECT_EQ(message.GetCommand(), 0x7E);
    EXPECT_EQ(message.GetId(), 0);
}

TEST(PayloadMode, TakesEveryByteAsPayload)
{
    const Bytes bytes{0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x03, 0x10, 0x03, 0x00};
    const LCmd message(bytes, LCmd::kModePayload);
    EXPECT_TRUE(message.IsValid());
    EXPECT_FALSE(message.IsDamaged());
    EXPECT_EQ(message.GetId(), 0);
    EXPECT_EQ(message.GetCommand(), 0);
    EXPECT_EQ(message.GetData(), bytes);
}

} // namespace
