/*
 * Tests the large-block allocator through its three calls. ResizeLargeBlock makes a block when
 * given a null pointer and old size 0, moves a block between sizes, and is expected to return null
 * for a new size of 0. FreeLargeBlock releases a block given its current size. Every test reads
 * MappedLargeBlockBytes before and after, and expects it to rise only while the block is at or
 * past kLargeBlockBytes, and to return to its start once the block is gone.
 */
#include "platform/memory/large_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kSmall = 1000;
// kBig and kBigger sit a few bytes past one and three threshold sizes, so neither is a whole
// multiple of it.
constexpr std::size_t kBig = kLargeBlockBytes + 3;
constexpr std::size_t kBigger = 3 * kLargeBlockBytes + 5;

// Byte i gets the low 8 bits of i*7+1. For example, i=37 gives 260, stored as 4. Holds checks the
// same pattern, so a block moved to a new address still shows whether its bytes came with it.
void Fill(void* data, std::size_t bytes)
{
    auto* p = static_cast<std::uint8_t*>(data);
    for (std::size_t i = 0; i < bytes; ++i)
        p[i] = static_cast<std::uint8_t>(i * 7 + 1);
}

bool Holds(const void* data, std::size_t bytes)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < bytes; ++i)
        if (p[i] != static_cast<std::uint8_t>(i * 7 + 1)) return false;
    return true;
}

// The name field becomes the test-name suffix through the lambda in the suite instantiation.
struct ResizeCase
{
    const char* name;
    std::size_t from;
    std::size_t to;
};

class LargeBlockResize : public testing::TestWithParam<ResizeCase>
{
};

// Every crossing of the threshold keeps what both sizes share, writes the whole new size, and
// leaves the mapped total where it started once the block is gone.
TEST_P(LargeBlockResize, KeepsTheSharedBytesAndGivesBackItsPages)
{
    const ResizeCase& c = GetParam();
    const std::size_t mappedBefore = MappedLargeBlockBytes();
    // A null block with old size 0 asks for a fresh block.
    void* block = ResizeLargeBlock(nullptr, 0, c.from);
    ASSERT_NE(block, nullptr);
    Fill(block, c.from);
    // The mapped total may grow only for a size at or past the threshold, so kLargeBlockBytes - 1
    // must not map.
    EXPECT_EQ(MappedLargeBlockBytes() > mappedBefore, c.from >= kLargeBlockBytes);

    block = ResizeLargeBlock(block, c.from, c.to);
    ASSERT_NE(block, nullptr);
    // Only the first min(from, to) bytes are checked; for MappedShrinks that is kBig.
    EXPECT_TRUE(Holds(block, std::min(c.from, c.to)));
    // Every byte of the new size is written, to show the block really has that many.
    std::memset(block, 0xA5, c.to);
    EXPECT_EQ(MappedLargeBlockBytes() > mappedBefore, c.to >= kLargeBlockBytes);

    // The free takes the block's current size, c.to, not the size it was made with.
    FreeLargeBlock(block, c.to);
    EXPECT_EQ(MappedLargeBlockBytes(), mappedBefore);
}

// The last case goes from one byte under the threshold to exactly the threshold, so mapping starts
// at equality.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LargeBlockResize,
    testing::Values(ResizeCase{"SmallGrows", kSmall, 2 * kSmall},
                    ResizeCase{"SmallBecomesMapped", kSmall, kBig}, ResizeCase{"MappedGrows", kBig, kBigger},
                    ResizeCase{"MappedShrinks", kBigger, kBig},
                    ResizeCase{"MappedBecomesSmall", kBig, kSmall},
                    ResizeCase{"JustUnderTheThreshold", kLargeBlockBytes - 1, kLargeBlockBytes}),
    [](const testing::TestParamInfo<ResizeCase>& p) { return p.param.name; });

TEST(LargeBlock, ResizingToNothingFreesTheBlock)
{
    const std::size_t mappedBefore = MappedLargeBlockBytes();
    void* block = ResizeLargeBlock(nullptr, 0, kBig);
    ASSERT_NE(block, nullptr);
    // The test expects a resize to 0 to return null and give the mapping back without any
    // FreeLargeBlock call. It also expects FreeLargeBlock on null with size 0 to return.
    EXPECT_EQ(ResizeLargeBlock(block, kBig, 0), nullptr);
    EXPECT_EQ(MappedLargeBlockBytes(), mappedBefore);
    FreeLargeBlock(nullptr, 0);
}

// A refused growth leaves the old block as it was, so a list can report the failure and go on.
TEST(LargeBlock, ARefusedGrowthKeepsTheOldBlock)
{
    void* block = ResizeLargeBlock(nullptr, 0, kBig);
    ASSERT_NE(block, nullptr);
    Fill(block, kBig);
    const std::size_t mappedBefore = MappedLargeBlockBytes();
    // The test expects a request of 2^62 bytes to be refused. The old block must then keep its
    // pattern, and the mapped total must not move.
    EXPECT_EQ(ResizeLargeBlock(block, kBig, std::size_t{1} << 62), nullptr);
    EXPECT_TRUE(Holds(block, kBig));
    EXPECT_EQ(MappedLargeBlockBytes(), mappedBefore);
    FreeLargeBlock(block, kBig);
}

} // namespace
