// dsp-sim-unit: plays a 3x6 or 4x8 processor unit on a pseudo-terminal that the editor finds as
// a serial port, until SIGINT or SIGTERM.
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/port_list.h"
#include "tools/sim_unit/port_link.h"
#include "tools/sim_unit/sim_unit_runner.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"

namespace {

constexpr const char* kUsage =
    "usage: dsp-sim-unit [options]\n"
    "  --model 3x6|4x8              the unit to play (3x6)\n"
    "  --port COMn                  the port it shows up as (COM1)\n"
    "  --id N                       its device id, 1 to 254 (1)\n"
    "  --lock PASSWORD              locked with this password (1 to 4 characters)\n"
    "  --type-text TEXT             type part of the identify reply (the model's, e.g. \"3x6 \")\n"
    "  --version-text TEXT          version part after it (the model's, e.g. \"V017\")\n"
    "  --presets 1,2,5              stored presets at start, by number 1 to 32 (none)\n"
    "  --silent                     answer nothing\n"
    "  --silent-after-frames N      answer N frames, then nothing\n"
    "  --silent-after-seconds T     answer for T seconds, then nothing\n"
    "  --garbage                    stray bytes before and after every reply\n"
    "  --duplicate-replies          send every reply twice\n"
    "  --damage-reply N             send reply N (counted from 1) with its trailer hit\n"
    "  --junk-before-replies        a damaged copy of every reply just before it\n"
    "  --reply-delay MS             answer each request MS milliseconds after it came in (0)\n"
    "  --pace                       take frames in and send replies at 9600 baud\n"
    "  --verbose                    every frame in and out on standard error\n";

// Thrown for any bad command line; main prints the message with the usage text and exits with 2.
struct UsageError
{
    std::string message;
};

// The whole text must parse: "12x", an empty string and a value out of range for T all throw.
template <typename T>
T Number(std::string_view text, std::string_view option)
{
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError{std::string(option) + ": not a number: " + std::string(text)};
    return value;
}

// Splits at commas and checks each number. An empty item, as in "1,,2", throws, while a single
// trailing comma ends the loop and is accepted. Duplicates are kept as given.
std::vector<int> PresetList(std::string_view text)
{
    std::vector<int> presets;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const int preset = Number<int>(item, "--presets");
        if (preset < 1 || preset > kPresetCount)
            throw UsageError{"--presets: numbers go from 1 to " + std::to_string(kPresetCount)};
        presets.push_back(preset);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return presets;
}

// Options are read left to right and a repeated option overwrites the earlier one. --help only
// sets the flag, so an error later on the line still makes the parse fail.
SimUnitOptions ParseOptions(int argc, char** argv, bool& help)
{
    SimUnitOptions o;
    o.linkFolder = PortLinkFolder();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Consumes the next argument by advancing i, so the loop skips over it.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw UsageError{std::string(arg) + " needs a value"};
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--model") {
            const std::string_view m = value();
            if (m == "3x6")
                o.model = kModel3x6;
            else if (m == "4x8")
                o.model = kModel4x8;
            else
                throw UsageError{"--model: 3x6 or 4x8"};
        } else if (arg == "--port") {
            o.portName = value();
            if (!PortLink::IsPortName(o.portName)) throw UsageError{"--port: COM1 to COM98"};
        } else if (arg == "--id") {
            const int id = Number<int>(value(), arg);
            if (id < 1 || id > 254) throw UsageError{"--id: 1 to 254"};
            o.deviceId = static_cast<uint8_t>(id);
        } else if (arg == "--lock") {
            const std::string password(value());
            if (password.empty() || password.size() > 4) throw UsageError{"--lock: 1 to 4 characters"};
            o.lockPassword = password;
        } else if (arg == "--type-text") {
            o.typeText = std::string(value());
        } else if (arg == "--version-text") {
            o.versionText = std::string(value());
        } else if (arg == "--presets") {
            o.presets = PresetList(value());
        } else if (arg == "--silent") {
            o.silent = true;
        } else if (arg == "--silent-after-frames") {
            o.silentAfterFrames = Number<uint64_t>(value(), arg);
        } else if (arg == "--silent-after-seconds") {
            const double seconds = Number<double>(value(), arg);
            // Written as a negation so that a NaN, which from_chars accepts, is refused along with
            // negative values.
            if (!(seconds >= 0)) throw UsageError{"--silent-after-seconds: not below 0"};
            o.silentAfterSeconds = seconds;
        } else if (arg == "--garbage") {
            o.garbage = true;
        } else if (arg == "--duplicate-replies") {
            o.duplicateReplies = true;
        } else if (arg == "--damage-reply") {
            const uint64_t n = Number<uint64_t>(value(), arg);
            if (n < 1) throw UsageError{"--damage-reply: counted from 1"};
            o.damageReply = n;
        } else if (arg == "--junk-before-replies") {
            o.junkBeforeReplies = true;
        } else if (arg == "--reply-delay") {
            const int ms = Number<int>(value(), arg);
            if (ms < 0 || ms > 60000) throw UsageError{"--reply-delay: 0 to 60000 milliseconds"};
            o.replyDelay = std::chrono::milliseconds(ms);
        } else if (arg == "--pace") {
            o.pace = true;
        } else if (arg == "--verbose") {
            // Without --verbose the log stays as SimUnitOptions leaves it by default.
            o.log = [](const std::string& line) { std::cerr << line << std::endl; };
        } else {
            throw UsageError{"unknown option " + std::string(arg)};
        }
    }
    return o;
}

} // namespace

// Exits with 0 after help or a signal, 2 on a bad command line and 1 when the runner cannot start.
int main(int argc, char** argv)
{
    SimUnitOptions options;
    try {
        bool help = false;
        options = ParseOptions(argc, argv, help);
        if (help) {
            std::cout << kUsage;
            return 0;
        }
    } catch (const UsageError& e) {
        std::cerr << "dsp-sim-unit: " << e.message << "\n" << kUsage;
        return 2;
    }

    // The signals are taken by sigwait below; blocked before the unit's thread starts, so that
    // thread inherits the mask and never sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    // SIGHUP is blocked as well, so closing the terminal also ends the wait below.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Model and id are taken before options is moved into the runner. The model is the first three
    // characters of the type text, for example "3x6".
    const std::string model(options.model.UNIT_TYPE_TEXT.substr(0, 3));
    const int id = options.deviceId;
    SimUnitRunner runner(std::move(options));
    try {
        runner.Start();
    } catch (const std::exception& e) {
        std::cerr << "dsp-sim-unit: " << e.what() << "\n";
        return 1;
    }
    // Printed only after Start succeeded, so the device path and link path are those the runner
    // actually set up.
    std::cout << "dsp-sim-unit: " << model << " unit, id " << id << ", on " << runner.DevicePath();
    if (!runner.LinkPath().empty()) std::cout << " as " << runner.LinkPath().string();
    std::cout << std::endl;

    int signal = 0;
    // Blocks this thread until one of the three blocked signals arrives; which one it was does not
    // change the shutdown.
    sigwait(&signals, &signal);
    runner.Stop();
    return 0;
}
