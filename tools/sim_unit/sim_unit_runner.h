#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim_unit/sim_unit_options.h"

class SimUnit;

// A simulated unit on its own pseudo-terminal, run by its own thread: takes frames in, hands
// them to a SimUnit, writes the replies (with the garbage and the pacing the options ask for)
// and, while it runs, shows up as a port in the port-link folder.
//
// Every accessor may be called from any thread while the unit runs.
class SimUnitRunner
{
public:
    explicit SimUnitRunner(SimUnitOptions options);
    ~SimUnitRunner(); // stops
    SimUnitRunner(const SimUnitRunner&) = delete;
    SimUnitRunner& operator=(const SimUnitRunner&) = delete;

    // Opens the pseudo-terminal, makes the port link and starts the thread. Throws
    // std::runtime_error (or std::system_error) when any of it fails; nothing is left behind.
    void Start();
    // Ends the thread, removes the port link and closes the pseudo-terminal. Safe to repeat.
    void Stop();
    bool Running() const;

    // The slave side that the editor opens, e.g. /dev/pts/3; empty before Start.
    std::string DevicePath() const;
    // The port link, e.g. <folder>/COM1; empty when none was made.
    std::filesystem::path LinkPath() const;

    // Every frame taken in so far, whole, in order (also those not answered).
    std::vector<std::vector<uint8_t>> ReceivedFrames() const;
    // The command byte of each of them.
    std::vector<uint8_t> ReceivedCommands() const;
    size_t ReceivedCount() const;
    // Waits until at least `count` frames were taken in; false on time-out.
    bool WaitForReceived(size_t count, std::chrono::milliseconds timeout) const;
    // Frames written in answer so far.
    size_t RepliesSent() const;
    // Where in ReceivedFrames the request stands whose reply went out damaged; none before that
    // reply, or when the frames taken in before it were cleared.
    std::optional<size_t> DamagedRequestIndex() const;
    void ClearReceived();

    // Silence from now on (true), or answering again (false, which also ends a silence that
    // the options or SetSilentAfterFrames set).
    void SetSilent(bool silent);
    // Replies from now on go out this long after their request came in (as the replyDelay
    // option; replaces it).
    void SetReplyDelay(std::chrono::milliseconds delay);
    // Answers `count` more frames, then falls silent.
    void SetSilentAfterFrames(uint64_t count);
    // The reply with this number, counted from the start as RepliesSent counts, goes out
    // damaged (as the damageReply option; replaces it).
    void SetDamageReply(uint64_t number);

    // The unit's state, read under the runner's lock.
    std::string SettingsText() const;
    std::string PresetRecord(int preset) const; // wire number 1..32
    std::string PresetName(int preset) const;   // wire number 1..32; 14 bytes
    bool PresetUsed(int preset) const;          // wire number 1..32
    int CurrentPreset() const;
    uint8_t DeviceId() const;
    bool Locked() const;

    // Anything else: runs `f` with the unit under the runner's lock. `f` must not call back
    // into this runner.
    void WithUnit(const std::function<void(SimUnit&)>& f);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
