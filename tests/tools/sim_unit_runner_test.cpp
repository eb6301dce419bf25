// The simulated unit on its pseudo-terminal: what a serial port on the other side sees.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tools/sim_unit/sim_unit_runner.h"
#include "unit/model_3x6.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const Bytes kProbe = {0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11};
const Bytes kProbeReply = {0x10, 0x02, 0x01, 0x00, 0x01, 0x10, 0x10, 0x03, 0x11};
// 0x27 block 0: the reply carries the block number and 40 data bytes, 49 bytes in all.
const Bytes kReadBlock0 = {0x10, 0x02, 0x00, 0x01, 0x02, 0x27, 0x00, 0x10, 0x03, 0x25};

class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "sim-unit-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The editor's end of the line, opened the way a serial port is opened.
class Line
{
public:
    explicit Line(const fs::path& device)
        : fd_(open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
    {
        if (fd_ < 0) throw std::runtime_error("cannot open " + device.string());
    }
    ~Line() { Close(); }
    void Close()
    {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

    void Write(const Bytes& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else {
                pollfd p{fd_, POLLOUT, 0};
                poll(&p, 1, 100);
            }
        }
    }

    // Reads until `count` bytes have come or the time is up.
    Bytes Read(size_t count, std::chrono::milliseconds timeout = 5000ms)
    {
        Bytes bytes;
        const auto deadline = Clock::now() + timeout;
        while (bytes.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            uint8_t buffer[256];
            ssize_t n = read(fd_, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (n > 0) bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    // Everything that comes within `window`.
    Bytes ReadFor(std::chrono::milliseconds window) { return Read(SIZE_MAX, window); }

private:
    int fd_ = -1;
};

SimUnitOptions Options(const fs::path& folder = {})
{
    SimUnitOptions o;
    o.model = kModel3x6;
    o.deviceId = 1;
    o.portName = "COM7";
    o.linkFolder = folder;
    return o;
}

// The editor's reassembly: drop bytes until 0x10 0x02, then a frame is LEN + 8 bytes.
std::vector<Bytes> Reassemble(const Bytes& bytes)
{
    std::vector<Bytes> frames;
    Bytes buffer;
    for (uint8_t b : bytes) {
        if (buffer.empty() && b != 0x10) continue;
        if (buffer.size() == 1 && b != 0x02) continue;
        buffer.push_back(b);
        if (buffer.size() >= 5 && buffer.size() == size_t{buffer[4]} + 8) {
            frames.push_back(buffer);
            buffer.clear();
        }
    }
    return frames;
}

TEST(SimUnitRunner, AnswersAProbeThroughItsPortLink)
{
    TempFolder folder;
    SimUnitRunner sim(Options(folder.Path()));
    sim.Start();
    const fs::path link = folder.Path() / "COM7";
    EXPECT_EQ(sim.LinkPath(), link);
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), fs::path(sim.DevicePath()));

    Line line(link);
    line.Write(kProbe);
    EXPECT_EQ(line.Read(kProbeReply.size()), kProbeReply);
    EXPECT_EQ(sim.ReceivedFrames(), std::vector<Bytes>{kProbe});
    EXPECT_EQ(sim.ReceivedCommands(), Bytes{0x10});
    EXPECT_EQ(sim.RepliesSent(), 1u);

    sim.Stop();
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_FALSE(sim.Running());
    sim.Stop(); // again: nothing happens
}

TEST(SimUnitRunner, SurvivesTheEditorClosingAndReopeningThePort)
{
    SimUnitRunner sim(Options());
    sim.Start();
    EXPECT_TRUE(sim.LinkPath().empty());
    for (int round = 0; round < 3; ++round) {
        Line line(sim.DevicePath());
        line.Write(kProbe);
        EXPECT_EQ(line.Read(kProbeReply.size()), kProbeReply) << "round " << round;
    }
    // The line stays raw across the reopenings: 0x0D and 0x03 arrive as they were sent
    // (a cooked line would turn the first into 0x0A and take the second as an interrupt).
    Line line(sim.DevicePath());
    const Bytes gain13 = {0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x00, 0x00, 0x0D, 0x10, 0x03, 0x3d};
    line.Write(gain13);
    EXPECT_EQ(line.Read(9), (Bytes{0x10, 0x02, 0x01, 0x00, 0x01, 0x34, 0x10, 0x03, 0x35}));
    const Bytes polarity = {0x10, 0x02, 0x00, 0x01, 0x04, 0x36, 0x00, 0x01, 0x03, 0x10, 0x03, 0x30};
    line.Write(polarity);
    EXPECT_EQ(line.Read(9), (Bytes{0x10, 0x02, 0x01, 0x00, 0x01, 0x36, 0x10, 0x03, 0x37}));
    const std::string text = sim.SettingsText();
    EXPECT_EQ(static_cast<uint8_t>(text[14 + 4]), 0x0D);
    EXPECT_EQ(static_cast<uint8_t>(text[14 + 54 + 5]), 0x02); // input B inverted: its bit
}

TEST(SimUnitRunner, TakesSeveralFramesFromOneWriteAndDropsStrayBytes)
{
    SimUnitRunner sim(Options());
    sim.Start();
    Line line(sim.DevicePath());
    Bytes burst = {0x00, 0x55};
    for (int i = 0; i < 3; ++i) {
        burst.insert(burst.end(), kProbe.begin(), kProbe.end());
        burst.push_back(0xAA);
    }
    line.Write(burst);
    Bytes expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), kProbeReply.begin(), kProbeReply.end());
    EXPECT_EQ(line.Read(expected.size()), expected);
    EXPECT_EQ(sim.ReceivedCount(), 3u);
}

TEST(SimUnitRunner, FallsSilentAfterSoManyFrames)
{
    SimUnitOptions o = Options();
    o.silentAfterFrames = 2;
    SimUnitRunner sim(o);
    sim.Start();
    Line line(sim.DevicePath());
    for (int i = 0; i < 2; ++i) {
        line.Write(kProbe);
        EXPECT_EQ(line.Read(kProbeReply.size()), kProbeReply);
    }
    line.Write(kProbe);
    ASSERT_TRUE(sim.WaitForReceived(3, 5000ms));
    EXPECT_EQ(line.ReadFor(200ms), Bytes{});
    EXPECT_EQ(sim.ReceivedCount(), 3u); // taken in, not answered
    EXPECT_EQ(sim.RepliesSent(), 2u);

    sim.SetSilent(false);
    line.Write(kProbe);
    EXPECT_EQ(line.Read(kProbeReply.size()), kProbeReply);
}

TEST(SimUnitRunner, SilenceCanBeSetWhileRunning)
{
    SimUnitRunner sim(Options());
    sim.Start();
    Line line(sim.DevicePath());
    sim.SetSilent(true);
    line.Write(kProbe);
    ASSERT_TRUE(sim.WaitForReceived(1, 5000ms));
    EXPECT_EQ(line.ReadFor(200ms), Bytes{});

    sim.SetSilent(false);
    sim.SetSilentAfterFrames(1);
    line.Write(kProbe);
    EXPECT_EQ(line.Read(kProbeReply.size()), kProbeReply);
    line.Write(kProbe);
    ASSERT_TRUE(sim.WaitForReceived(3, 5000ms));
    EXPECT_EQ(line.ReadFor(200ms), Bytes{});
}

TEST(SimUnitRunner, ReplyDelayHoldsEachReplyBackAndStopEndsTheWait)
{
    SimUnitOptions o = Options();
    o.replyDelay = 300ms;
    SimUnitRunner sim(o);
    sim.Start();
    Line line(sim.DevicePath());
    line.Write(kProbe);
    EXPECT_EQ(line.Read(kProbeReply.size()), kProbeReply);

    // A delay far beyond the test: the request is taken in, the reply is not written, and
    // stopping the unit does not wait for it.
    sim.SetReplyDelay(std::chrono::minutes(10));
    line.Write(kProbe);
    ASSERT_TRUE(sim.WaitForReceived(2, 5000ms));
    EXPECT_EQ(line.ReadFor(200ms), Bytes{});
    sim.Stop();
    EXPECT_FALSE(sim.Running());
}

TEST(SimUnitRunner, SilentAfterSecondsCountsFromTheStart)
{
    for (double seconds : {0.0, 600.0}) {
        SimUnitOptions o = Options();
        o.silentAfterSeconds = seconds;
        SimUnitRunner sim(o);
        sim.Start();
        Line line(sim.DevicePath());
        line.Write(kProbe);
        ASSERT_TRUE(sim.WaitForReceived(1, 5000ms));
        if (seconds == 0.0)
            EXPECT_EQ(line.ReadFor(200ms), Bytes{});
        else
            EXPECT_EQ(line.Read(kProbeReply.size()), kProbeReply);
    }
}

TEST(SimUnitRunner, SilentUnitAnswersNothing)
{
    SimUnitOptions o = Options();
    o.silent = true;
    SimUnitRunner sim(o);
    sim.Start();
    Line line(sim.DevicePath());
    line.Write(kProbe);
    ASSERT_TRUE(sim.WaitForReceived(1, 5000ms));
    EXPECT_EQ(line.ReadFor(200ms), Bytes{});
    sim.ClearReceived();
    EXPECT_EQ(sim.ReceivedCount(), 0u);
}

TEST(SimUnitRunner, GarbageSurroundsEveryReplyAndTheEditorsReassemblyDropsIt)
{
    SimUnitOptions o = Options();
    o.garbage = true;
    SimUnitRunner sim(o);
    sim.Start();
    Line line(sim.DevicePath());
    Bytes all;
    for (int i = 0; i < 5; ++i) {
        line.Write(kProbe);
        ASSERT_TRUE(sim.WaitForReceived(i + 1, 5000ms));
        // The reply and its garbage are written together; wait for the line to go quiet.
        Bytes bytes = line.ReadFor(300ms);
        EXPECT_GT(bytes.size(), kProbeReply.size() + 1) << "no garbage around reply " << i;
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    EXPECT_EQ(Reassemble(all), std::vector<Bytes>(5, kProbeReply));
}

TEST(SimUnitRunner, PacingTakesFramesAndSendsRepliesAtTheLineRate)
{
    SimUnitOptions o = Options();
    o.pace = true;
    SimUnitRunner sim(o);
    sim.Start();
    Line line(sim.DevicePath());

    // Time for `bytes` on the line at 960 bytes/s. No byte may come sooner, however late the
    // unit's thread wakes up now and then.
    auto wire = [](int bytes) {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(bytes / kLineBytesPerSecond));
    };

    // 20 probes written at once: 180 bytes in, 180 bytes out. The last reply cannot be complete
    // before all 180 request bytes and the 9 bytes of the last reply have passed (197 ms).
    Bytes burst;
    for (int i = 0; i < 20; ++i)
        burst.insert(burst.end(), kProbe.begin(), kProbe.end());
    auto start = Clock::now();
    line.Write(burst);
    EXPECT_EQ(line.Read(180, 20000ms).size(), 180u);
    auto elapsed = Clock::now() - start;
    EXPECT_GE(elapsed, wire(180 + 9));
    EXPECT_LT(elapsed, 20s);

    // One long reply alone: 10 bytes in, 49 bytes out, 61.5 ms at least.
    start = Clock::now();
    line.Write(kReadBlock0);
    EXPECT_EQ(line.Read(49, 20000ms).size(), 49u);
    EXPECT_GE(Clock::now() - start, wire(10 + 49));
}

TEST(SimUnitRunner, KeepsAnsweringWhenNobodyReadsTheLineForAWhile)
{
    SimUnitRunner sim(Options());
    sim.Start();
    Line line(sim.DevicePath());
    // Far more replies than the line holds unread: the unit throws the stale ones away instead
    // of waiting for ever.
    const Bytes levels = {0x10, 0x02, 0x00, 0x01, 0x01, 0x40, 0x10, 0x03, 0x41};
    Bytes burst;
    for (int i = 0; i < 1800; ++i)
        burst.insert(burst.end(), levels.begin(), levels.end());
    line.Write(burst);
    ASSERT_TRUE(sim.WaitForReceived(1800, 30000ms));
    line.ReadFor(100ms);
    line.Write(kProbe);
    ASSERT_TRUE(sim.WaitForReceived(1801, 10000ms));
    const std::vector<Bytes> frames = Reassemble(line.ReadFor(1500ms));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), kProbeReply);
}

TEST(SimUnitRunner, PortLinkReplacesAStaleLinkAndLeavesOneThatWasTakenOver)
{
    TempFolder folder;
    const fs::path link = folder.Path() / "COM7";
    fs::create_symlink("/nonexistent/device", link);

    SimUnitRunner first(Options(folder.Path()));
    first.Start();
    EXPECT_EQ(fs::read_symlink(link), fs::path(first.DevicePath()));

    SimUnitRunner second(Options(folder.Path()));
    second.Start();
    EXPECT_EQ(fs::read_symlink(link), fs::path(second.DevicePath()));
    first.Stop();
    EXPECT_EQ(fs::read_symlink(link), fs::path(second.DevicePath()));
    second.Stop();
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    // no temporary names left behind
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(SimUnitRunner, StartFailsCleanlyWhenThePortNameIsTaken)
{
    TempFolder folder;
    std::ofstream(folder.Path() / "COM7") << "not a link";
    SimUnitRunner sim(Options(folder.Path()));
    EXPECT_THROW(sim.Start(), std::runtime_error);
    EXPECT_FALSE(sim.Running());
    EXPECT_TRUE(sim.DevicePath().empty());
}

TEST(SimUnitRunner, StateIsReadableWhileRunning)
{
    SimUnitOptions o = Options();
    o.presets = {4};
    SimUnitRunner sim(o);
    sim.Start();
    EXPECT_TRUE(sim.PresetUsed(4));
    EXPECT_FALSE(sim.PresetUsed(3));
    EXPECT_EQ(sim.PresetName(4), "User Preset 04");
    EXPECT_EQ(sim.PresetRecord(4).size(), 434u);
    EXPECT_EQ(sim.SettingsText().size(), 433u);
    EXPECT_EQ(sim.CurrentPreset(), 0);
    EXPECT_EQ(sim.DeviceId(), 1);
    EXPECT_FALSE(sim.Locked());
    int inputs = 0;
    sim.WithUnit([&](SimUnit&) { inputs = 3; });
    EXPECT_EQ(inputs, 3);
}

} // namespace
