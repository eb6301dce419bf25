#include "tools/sim_unit/sim_unit_runner.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <sys/prctl.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "link/frame_reassembler.h"
#include "tools/sim_unit/port_link.h"
#include "tools/sim_unit/pseudo_terminal.h"
#include "tools/sim_unit/sim_unit.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kByteTime =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kLineBytesPerSecond));
// A frame left unfinished this long is thrown away, so that a unit fed a broken frame by hand
// does not wait for ever.
constexpr auto kStaleFrame = std::chrono::milliseconds(500);
// How long a reply may wait for room on a line that nobody reads before it is thrown away.
constexpr int kWriteStallMs = 500;

// The frame whole by its LEN byte, its trailer's 0x03 hit: the editor reads it as damaged.
std::vector<uint8_t> Damaged(std::vector<uint8_t> frame)
{
    if (frame.size() >= 2) frame[frame.size() - 2] ^= 0x07;
    return frame;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

} // namespace

struct SimUnitRunner::Impl
{
    explicit Impl(SimUnitOptions o) : options(std::move(o)), unit(std::make_unique<SimUnit>(options)) {}

    // Everything below up to the thread is guarded by `mutex`.
    SimUnitOptions options;
    mutable std::mutex mutex;
    mutable std::condition_variable receivedChanged;
    std::unique_ptr<SimUnit> unit;
    std::vector<std::vector<uint8_t>> received;
    size_t replies = 0;
    bool silent = false;
    std::optional<uint64_t> answerLimit; // frames answered at most, counted from the start
    std::optional<Clock::time_point> silentAt;
    std::optional<uint64_t> damageReply;
    std::optional<size_t> damagedRequest; // index into received
    std::chrono::milliseconds replyDelay{0};
    std::string devicePath;
    std::filesystem::path linkPath;

    // Owned by Start/Stop; the thread only reads them while it runs.
    std::unique_ptr<PseudoTerminal> pty;
    PortLink link;
    std::thread thread;
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::mutex sleepMutex;
    std::condition_variable sleepWake;
    std::minstd_rand garbageRng{12345};
    // Paced: when the unit's side of the line is free again after the last reply.
    Clock::time_point sendFree{};

    void Log(const std::string& line) const
    {
        if (options.log) options.log(line);
    }

    // Sleeps until `when`, or less when the runner is being stopped. False when stopping.
    bool SleepUntil(Clock::time_point when)
    {
        std::unique_lock lock(sleepMutex);
        sleepWake.wait_until(lock, when, [this] { return stopping.load(); });
        return !stopping.load();
    }

    bool SilentNow(Clock::time_point now) const
    {
        return silent || (answerLimit && received.size() > *answerLimit) || (silentAt && now >= *silentAt);
    }

    std::vector<uint8_t> Garbage()
    {
        std::vector<uint8_t> bytes(1 + garbageRng() % 6);
        for (auto& b : bytes) {
            b = static_cast<uint8_t>(garbageRng() % 255);
            if (b >= 0x10) ++b; // never 0x10: it could start a frame on the editor's side
        }
        return bytes;
    }

    void Run();
    // `arrived`: when the frame's last byte came in; a paced reply starts on the line then.
    void TakeFrame(const std::vector<uint8_t>& frame, Clock::time_point arrived);
    void Write(const std::vector<uint8_t>& bytes, Clock::time_point from);
    bool WriteSome(const uint8_t* data, size_t size);
};

void SimUnitRunner::Impl::Run()
{
    FrameReassembler assembler;
    Clock::time_point lineFree{};
    uint8_t buffer[512];
    const int master = pty->MasterFd();
    // A paced line sleeps once a byte; the default timer slack of 50 us would be added to every
    // reply's last byte.
    if (options.pace) prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    while (!stopping.load()) {
        pollfd fds[2] = {{master, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (poll(fds, 2, 1000) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0) break;
        if (fds[0].revents == 0) continue;

        ssize_t n = read(master, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
            // The slave side is gone (it should not be: we hold it open). Take it back, so
            // the editor finds a working line when it opens the port again.
            pty->ReopenSlave();
            SleepUntil(Clock::now() + std::chrono::milliseconds(50));
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            Clock::time_point now = Clock::now();
            Clock::time_point arrived = now;
            if (options.pace) {
                // The byte has been on the line for one byte time after the line was free.
                arrived = std::max(now, lineFree) + kByteTime;
                lineFree = arrived;
            }
            assembler.DropStale(arrived, kStaleFrame);
            if (auto frame = assembler.Push(buffer[i], arrived)) {
                if (options.pace && !SleepUntil(arrived)) return;
                TakeFrame(*frame, arrived);
            }
        }
    }
}

void SimUnitRunner::Impl::TakeFrame(const std::vector<uint8_t>& frame, Clock::time_point arrived)
{
    std::optional<std::vector<uint8_t>> reply;
    bool wasSilent = false;
    bool damage = false;
    std::chrono::milliseconds delay{0};
    {
        std::lock_guard lock(mutex);
        delay = replyDelay;
        received.push_back(frame);
        wasSilent = SilentNow(Clock::now());
        if (!wasSilent) reply = unit->Receive(frame);
        if (reply) {
            ++replies;
            damage = damageReply && replies == *damageReply;
            if (damage) damagedRequest = received.size() - 1;
        }
    }
    receivedChanged.notify_all();
    Log("<- " + Hex(frame) + (wasSilent ? "   (silent)" : reply ? "" : "   (no answer)"));
    if (!reply) return;

    if (damage) *reply = Damaged(std::move(*reply));
    std::vector<uint8_t> out;
    if (options.garbage) out = Garbage();
    if (options.junkBeforeReplies) {
        const auto junk = Damaged(*reply);
        out.insert(out.end(), junk.begin(), junk.end());
    }
    out.insert(out.end(), reply->begin(), reply->end());
    if (options.duplicateReplies) out.insert(out.end(), reply->begin(), reply->end());
    if (options.garbage) {
        auto after = Garbage();
        out.insert(out.end(), after.begin(), after.end());
    }
    // A slow unit: nothing else is taken in meanwhile, as a unit busy with one request would not.
    const Clock::time_point due = arrived + delay;
    if (delay.count() > 0 && !SleepUntil(due)) return;
    Log("-> " + Hex(*reply) + (damage ? "   (damaged)" : "") +
        (options.duplicateReplies ? "   (twice)" : ""));
    Write(out, due);
}

void SimUnitRunner::Impl::Write(const std::vector<uint8_t>& bytes, Clock::time_point from)
{
    if (!options.pace) {
        WriteSome(bytes.data(), bytes.size());
        return;
    }
    // The reply goes on the line the moment the request is in (or the previous reply is out),
    // and byte i has arrived i + 1 byte times later. Every deadline counts from that one point
    // on the line's time, not from when this thread woke up, so that late wake-ups (here or in
    // the sleep before the request was taken in) do not add up; a byte is never written before
    // its deadline.
    const Clock::time_point start = std::max(from, sendFree);
    sendFree = start + kByteTime * static_cast<int>(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (!SleepUntil(start + kByteTime * static_cast<int>(i + 1))) return;
        if (!WriteSome(&bytes[i], 1)) return;
    }
}

bool SimUnitRunner::Impl::WriteSome(const uint8_t* data, size_t size)
{
    const int master = pty->MasterFd();
    bool flushed = false;
    while (size > 0 && !stopping.load()) {
        ssize_t n = write(master, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        pollfd fds[2] = {{master, POLLOUT, 0}, {wake[0], POLLIN, 0}};
        if (poll(fds, 2, kWriteStallMs) > 0) continue;
        // Nobody reads the slave side: what waits there is stale; drop it once, then the reply.
        if (flushed) return false;
        pty->DropUnreadOutput();
        flushed = true;
    }
    return size == 0;
}

SimUnitRunner::SimUnitRunner(SimUnitOptions options) : impl_(std::make_unique<Impl>(std::move(options)))
{
    Impl& d = *impl_;
    d.silent = d.options.silent;
    d.answerLimit = d.options.silentAfterFrames;
    d.damageReply = d.options.damageReply;
    d.replyDelay = d.options.replyDelay;
}

SimUnitRunner::~SimUnitRunner()
{
    Stop();
}

void SimUnitRunner::Start()
{
    Impl& d = *impl_;
    if (d.thread.joinable()) return;
    auto pty = std::make_unique<PseudoTerminal>();
    PortLink link;
    if (!d.options.linkFolder.empty() && !d.options.portName.empty())
        link = PortLink(d.options.linkFolder, d.options.portName, pty->SlavePath());
    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");

    d.pty = std::move(pty);
    d.link = std::move(link);
    d.wake[0] = wake[0];
    d.wake[1] = wake[1];
    d.stopping = false;
    {
        std::lock_guard lock(d.mutex);
        d.devicePath = d.pty->SlavePath();
        d.linkPath = d.link.Path();
        if (d.options.silentAfterSeconds)
            d.silentAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(*d.options.silentAfterSeconds));
    }
    d.thread = std::thread([&d] { d.Run(); });
}

void SimUnitRunner::Stop()
{
    Impl& d = *impl_;
    if (!d.thread.joinable()) return;
    {
        std::lock_guard lock(d.sleepMutex);
        d.stopping = true;
    }
    d.sleepWake.notify_all();
    const uint8_t byte = 1;
    [[maybe_unused]] ssize_t ignored = write(d.wake[1], &byte, 1);
    d.thread.join();
    close(d.wake[0]);
    close(d.wake[1]);
    d.wake[0] = d.wake[1] = -1;
    d.link.Remove();
    d.pty.reset();
    std::lock_guard lock(d.mutex);
    d.linkPath.clear();
}

bool SimUnitRunner::Running() const
{
    return impl_->thread.joinable();
}

std::string SimUnitRunner::DevicePath() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->devicePath;
}

std::filesystem::path SimUnitRunner::LinkPath() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->linkPath;
}

std::vector<std::vector<uint8_t>> SimUnitRunner::ReceivedFrames() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

std::vector<uint8_t> SimUnitRunner::ReceivedCommands() const
{
    std::lock_guard lock(impl_->mutex);
    std::vector<uint8_t> commands;
    for (const auto& frame : impl_->received)
        commands.push_back(frame.size() > 5 ? frame[5] : 0);
    return commands;
}

size_t SimUnitRunner::ReceivedCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->received.size();
}

bool SimUnitRunner::WaitForReceived(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(impl_->mutex);
    return impl_->receivedChanged.wait_for(lock, timeout, [&] { return impl_->received.size() >= count; });
}

size_t SimUnitRunner::RepliesSent() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->replies;
}

std::optional<size_t> SimUnitRunner::DamagedRequestIndex() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->damagedRequest;
}

void SimUnitRunner::ClearReceived()
{
    std::lock_guard lock(impl_->mutex);
    // An answer limit counts frames from the start; keep it where it stands.
    if (impl_->answerLimit) {
        uint64_t left =
            *impl_->answerLimit > impl_->received.size() ? *impl_->answerLimit - impl_->received.size() : 0;
        impl_->answerLimit = left;
    }
    impl_->received.clear();
    impl_->damagedRequest.reset();
}

void SimUnitRunner::SetSilent(bool silent)
{
    std::lock_guard lock(impl_->mutex);
    impl_->silent = silent;
    if (!silent) {
        impl_->answerLimit.reset();
        impl_->silentAt.reset();
    }
}

void SimUnitRunner::SetDamageReply(uint64_t number)
{
    std::lock_guard lock(impl_->mutex);
    impl_->damageReply = number;
}

void SimUnitRunner::SetReplyDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(impl_->mutex);
    impl_->replyDelay = delay;
}

void SimUnitRunner::SetSilentAfterFrames(uint64_t count)
{
    std::lock_guard lock(impl_->mutex);
    impl_->answerLimit = impl_->received.size() + count;
}

std::string SimUnitRunner::SettingsText() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->unit->SettingsText();
}

std::string SimUnitRunner::PresetRecord(int preset) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->unit->PresetRecord(preset);
}

std::string SimUnitRunner::PresetName(int preset) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->unit->PresetName(preset);
}

bool SimUnitRunner::PresetUsed(int preset) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->unit->PresetUsed(preset);
}

int SimUnitRunner::CurrentPreset() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->unit->CurrentPreset();
}

uint8_t SimUnitRunner::DeviceId() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->unit->DeviceId();
}

bool SimUnitRunner::Locked() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->unit->Locked();
}

void SimUnitRunner::WithUnit(const std::function<void(SimUnit&)>& f)
{
    std::lock_guard lock(impl_->mutex);
    f(*impl_->unit);
}
