// The reassembly rules on their own: the cases the link meets on the line, in every chunking.
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <vector>

#include "link/frame_reassembler.h"
#include "tests/link/reassembly_cases.h"

namespace {

using namespace reassembly;
using namespace std::chrono_literals;

using ReassemblyCase = LineCase;

// The line's cases, and two the link's own tests leave out: they only matter to the rules.
std::vector<ReassemblyCase> Cases()
{
    std::vector<ReassemblyCase> cases(std::begin(kLineCases), std::end(kLineCases));
    cases.push_back({"TwoRepliesBackToBack", Cat({kF2, kF2, kF1}), {kF2, kF2, kF1}});
    cases.push_back({"StrayStartWithLen255SwallowsWhatFollows",
                     Cat({{0x10, 0x02, 0x00, 0x00, 0xFF}, kF1, kF2}),
                     {},
                     true});
    return cases;
}

class ReassemblyCases : public ::testing::TestWithParam<ReassemblyCase>
{
};

TEST_P(ReassemblyCases, ByteByByte)
{
    const ReassemblyCase& c = GetParam();
    FrameReassembler r;
    std::vector<Bytes> frames;
    for (std::uint8_t b : c.bytes)
        if (auto f = r.Push(b)) frames.push_back(*f);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(r.InFrame(), c.partialLeft);
}

// However the line cuts the bytes into reads, the same frames come out.
TEST_P(ReassemblyCases, InEveryChunking)
{
    const ReassemblyCase& c = GetParam();
    for (std::size_t size : {1u, 2u, 3u, 5u, 7u, 64u}) {
        for (std::size_t offset = 0; offset < size && offset < c.bytes.size(); ++offset) {
            FrameReassembler r;
            std::vector<Bytes> frames;
            std::size_t at = 0;
            std::size_t next = offset == 0 ? size : offset; // a short first chunk shifts every cut
            while (at < c.bytes.size()) {
                const std::size_t n = std::min(next, c.bytes.size() - at);
                for (Bytes& f : r.Push(std::span(c.bytes).subspan(at, n)))
                    frames.push_back(std::move(f));
                at += n;
                next = size;
            }
            EXPECT_EQ(frames, c.frames) << "chunks of " << size << " after " << offset;
            EXPECT_EQ(r.InFrame(), c.partialLeft) << "chunks of " << size << " after " << offset;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReassemblyCases, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FrameReassembler, DropsAPartialFrameLeftQuietForTheGivenTime)
{
    using Clock = FrameReassembler::Clock;
    const Clock::time_point t0{};
    FrameReassembler r;
    r.Push(std::span<const std::uint8_t>(Bytes{0x10, 0x02, 0x00, 0x00, 0xFF}), t0);
    EXPECT_FALSE(r.DropStale(t0 + 499ms, 500ms));
    EXPECT_TRUE(r.InFrame());
    EXPECT_TRUE(r.DropStale(t0 + 500ms, 500ms));
    EXPECT_FALSE(r.InFrame());
    // The next frame is read as it comes.
    EXPECT_EQ(r.Push(kF2, t0 + 600ms), std::vector<Bytes>{kF2});
    // A byte that keeps a frame going resets its age.
    r.Push(std::span(kF2).first(4), t0 + 1000ms);
    r.Push(std::span(kF2).subspan(4, 1), t0 + 1400ms);
    EXPECT_FALSE(r.DropStale(t0 + 1800ms, 500ms));
}

TEST(FrameReassembler, TrailerAndSoundness)
{
    struct Case
    {
        Bytes frame;
        bool trailer;
        bool sound;
    };
    const Case cases[] = {
        {kF2, true, true},
        {kF3, true, true},
        {{0x10, 0x02, 0x00, 0x01, 0x01, 0x22, 0x10, 0x03, 0x24}, true, false},  // check byte
        {{0x10, 0x02, 0x00, 0x01, 0x01, 0x22, 0x10, 0x04, 0x24}, false, false}, // trailer
        {{0x10, 0x02, 0x00, 0x01, 0x02, 0x22, 0x10, 0x03, 0x23}, false, false}, // LEN one long
        // LEN 0 with its right check byte (10^02^05^00^00^10^03): refused for the LEN alone
        {{0x10, 0x02, 0x05, 0x00, 0x00, 0x10, 0x03, 0x04}, true, false},
        {{0x10, 0x02, 0x05, 0x00, 0x00, 0x14, 0x03, 0x00}, false, false}, // LEN 0, a command
        {{0x10, 0x02, 0x05}, false, false},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasFrameTrailer(c.frame), c.trailer) << ::testing::PrintToString(c.frame);
        EXPECT_EQ(IsSoundFrame(c.frame), c.sound) << ::testing::PrintToString(c.frame);
    }
}

} // namespace
