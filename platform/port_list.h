#pragma once
// The serial ports the editor may open, each under a COMn number.
//
// Two sources, in this order:
//  1. Every symbolic link named COMn (n = 1 to 98, no leading zero) in PortLinkFolder() that
//     points to a character device is port COMn. This is how a pseudo-terminal (the simulated
//     unit) or an adapter with an odd name is given a number of one's own choice.
//  2. The system's serial devices that have hardware behind them, under fixed numbers:
//        ttyS<k>   -> COM<k+1>    k = 0..9    (COM1..COM10; only when a UART is present)
//        ttyUSB<k> -> COM<k+11>   k = 0..19   (COM11..COM30)
//        ttyACM<k> -> COM<k+31>   k = 0..19   (COM31..COM50)
//     A device is skipped when a link of the folder already uses its number, when it is the
//     system console, or when its index lies outside the ranges above.
// Both programs read the same folder; there is no option or variable for it beyond the usual
// XDG_CONFIG_HOME.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The numbers a port can have: the link opens nothing outside them.
inline constexpr int kLowestPortNumber = 1;
inline constexpr int kHighestPortNumber = 98;

// The one reading of a port name: "COM7" -> 7; anything else (COM07, COM, COM99, COM7x, com7)
// -> 0.
int PortNumberOf(std::string_view name);

struct PortEntry
{
    int number = 0;     // n of COMn
    std::string device; // path to open: the link in the folder, or /dev/ttyXXX
    std::string Name() const { return "COM" + std::to_string(number); }
    bool operator==(const PortEntry&) const = default;
};

// Ascending by number, one entry per number.
using PortList = std::vector<PortEntry>;

// $XDG_CONFIG_HOME/dsp-editor/ports, or ~/.config/dsp-editor/ports when XDG_CONFIG_HOME is unset
// or not absolute. The folder need not exist.
std::filesystem::path PortLinkFolder();

// Where the device scan looks; tests point these at a fake tree.
struct PortSources
{
    std::filesystem::path linkFolder = PortLinkFolder();
    std::filesystem::path sysClassTty = "/sys/class/tty";
    std::filesystem::path devDir = "/dev";
    bool probeUart = true; // without a sysfs "type", ask the ttyS device for its UART type
};

PortList ListSerialPorts(const PortSources& sources = PortSources{});

// Maps a COMn number to the device to open; std::nullopt when there is no such port.
using PortResolver = std::function<std::optional<std::string>(int number)>;

// Looks the number up in a fresh ListSerialPorts() at every call, so a port plugged in after
// start is found.
PortResolver SystemPortResolver();

// Looks the number up in a fixed list (tests, or a list the caller has already read).
PortResolver ResolverFor(PortList list);

const PortEntry* FindPort(const PortList& list, int number);
