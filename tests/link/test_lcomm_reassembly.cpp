// Reassembly of received bytes into frames, as the link meets them on the line. The rules
// themselves are tested in test_frame_reassembler.cpp.
#include <gtest/gtest.h>

#include <thread>

#include "link/lcomm.h"
#include "tests/link/reassembly_cases.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;
using namespace reassembly;

namespace {

struct ReassemblyCase
{
    const char* name;
    std::vector<Bytes> chunks; // written with a pause between them
    std::vector<Bytes> frames; // delivered, in order
};

// The line's cases, each in one write, and frames cut across writes.
std::vector<ReassemblyCase> Cases()
{
    std::vector<ReassemblyCase> cases;
    for (const LineCase& c : kLineCases)
        cases.push_back({c.name, {c.bytes}, c.frames});
    cases.push_back({"PartialFrameWaitsWithinReplyWait",
                     {Bytes(kF1.begin(), kF1.begin() + 4), Bytes(kF1.begin() + 4, kF1.end())},
                     {kF1}});
    cases.push_back({"FramesSplitAtEveryPlace",
                     {Bytes(kF3.begin(), kF3.begin() + 1), Bytes(kF3.begin() + 1, kF3.begin() + 5),
                      Cat({Bytes(kF3.begin() + 5, kF3.end()), Bytes(kF1.begin(), kF1.begin() + 2)}),
                      Bytes(kF1.begin() + 2, kF1.end())},
                     {kF3, kF1}});
    return cases;
}

// Test names say enough; gtest would otherwise print the case's bytes.
void PrintTo(const ReassemblyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReassemblyTest : public ::testing::TestWithParam<ReassemblyCase>
{
protected:
    PtyPeer peer;
    LoopOwner owner;
    LCommProc link{owner, ResolverFor(peer.Ports(3))};
};

TEST_P(ReassemblyTest, DeliversTheseFrames)
{
    const ReassemblyCase& c = GetParam();
    ASSERT_TRUE(link.Open(3, 9600, 8, 0, 0));
    link.SetTimeOut(500);    // longer than the pauses between chunks
    link.SetRetryCount(100); // rewrites of an empty buffer are no-ops; keeps no-reply reports away
    for (const Bytes& chunk : c.chunks) {
        peer.Write(chunk);
        owner.RunFor(80ms);
    }
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() >= c.frames.size(); }));
    owner.RunFor(100ms);
    ASSERT_EQ(owner.frames.size(), c.frames.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i)
        EXPECT_EQ(owner.frames[i].frame, c.frames[i]) << "frame " << i;
    EXPECT_TRUE(owner.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReassemblyTest, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
