#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "unit/model_3x6.h"
#include "unit/model_params.h"

// Everything a simulated unit can be told at start.
struct SimUnitOptions
{
    ModelParams model = kModel3x6;

    // The port it shows up as: a link of this name in linkFolder. An empty folder or name makes
    // no link (the unit is then reached by its device path alone).
    std::string portName = "COM1";
    std::filesystem::path linkFolder;

    uint8_t deviceId = 1;

    // Locked at start with this password (sent as four characters).
    std::optional<std::string> lockPassword;

    // The identify reply is typeText + versionText. Defaults: the model's type text ("3x6 ")
    // and the rest of its version text ("V017"), which together give the model's version text.
    std::optional<std::string> typeText;
    std::optional<std::string> versionText;

    // Wire numbers (1 to 32) of the presets stored at start; the others are free.
    std::vector<int> presets;

    // Silence: the unit still takes frames in but answers none.
    bool silent = false;
    std::optional<uint64_t> silentAfterFrames; // answers this many frames, then no more
    std::optional<double> silentAfterSeconds;  // answers for this long after the start

    // A few bytes that the editor's reassembly must drop, before and after every reply.
    bool garbage = false;

    // A line that misbehaves on purpose. Every reply goes out twice, back to back.
    bool duplicateReplies = false;
    // The reply with this number, counted from 1, goes out damaged: whole by its LEN byte but
    // with its 10 03 trailer hit, so that it answers nothing.
    std::optional<uint64_t> damageReply;
    // A damaged copy of every reply goes out just before it.
    bool junkBeforeReplies = false;

    // Each reply goes out this long after its request came in: a unit busier than the editor's
    // timers, whose requests then wait on the editor's side.
    std::chrono::milliseconds replyDelay{0};

    // Takes each frame in only after its bytes would have arrived at 9600 baud, and sends each
    // reply at that rate.
    bool pace = false;

    // Told one line for every frame in and out, on the runner's thread; empty: nothing is told.
    std::function<void(const std::string&)> log;
};

// Bytes per second of a 9600-baud line with 8 data bits, no parity and one stop bit.
inline constexpr double kLineBytesPerSecond = 9600.0 / 10.0;
