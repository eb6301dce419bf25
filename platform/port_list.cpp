/*
 * Lists serial ports under COMn numbers. Links in the link folder are added first, then devices
 * from /sys/class/tty numbered by prefix rules. Each pass skips a number already in the list, so a
 * link always wins over a device, and the list is sorted by number only at the end. A resolver
 * answers a number either from a fresh scan at every call or from a list it captured.
 */
#include "platform/port_list.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <linux/serial.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

int PortNumberOf(std::string_view name)
{
    // Requiring the first digit to be 1 to 9 turns away leading zeros and signs before from_chars
    // sees them: "COM07" gives 0.
    if (name.size() < 4 || name.substr(0, 3) != "COM" || name[3] < '1' || name[3] > '9') return 0;
    int n = 0;
    const char* first = name.data() + 3;
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, n);
    // Trailing text ("COM7x") and numbers too large for int both end here as 0; "COM99" parses but
    // fails the range check below.
    if (ec != std::errc{} || end != last) return 0;
    return (n >= kLowestPortNumber && n <= kHighestPortNumber) ? n : 0;
}

namespace {

// "ttyUSB3" with prefix "ttyUSB" -> 3; -1 when the rest is not a plain index.
int IndexAfter(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int k = -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, ec] = std::from_chars(first, last, k);
    if (ec != std::errc{} || end != last) return -1;
    // Only "0" itself may start with a zero: "ttyUSB03" gives -1, while "ttyUSB0" gives 0.
    if (*first == '0' && last - first > 1) return -1;
    return k;
}

bool IsCharacterDevice(const fs::path& path)
{
    struct stat st
    {
    };
    // stat follows symbolic links, so a link to a device counts and a dangling link does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Devices the kernel writes its console to, e.g. "tty0 ttyS0".
std::set<std::string> ConsoleDevices(const fs::path& sysClassTty)
{
    std::set<std::string> names;
    // A missing file leaves the set empty, so no device is treated as the console.
    std::ifstream in(sysClassTty / "console" / "active");
    std::string word;
    while (in >> word)
        names.insert(word);
    return names;
}

// A ttyS node exists for every possible 8250 port; only those with a UART behind them are
// ports. The serial core tells in sysfs without touching the line; opening the device to ask the
// driver is the fallback, as an open and close may move the modem lines of a port in use.
bool UartPresent(const PortSources& sources, const std::string& name)
{
    std::ifstream in(sources.sysClassTty / name / "type");
    // A readable type of PORT_UNKNOWN means no UART. A missing or unreadable file falls through to
    // the probe.
    if (int type = PORT_UNKNOWN; in >> type) return type != PORT_UNKNOWN;
    if (!sources.probeUart) return false;
    int fd = ::open((sources.devDir / name).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info{};
    // The descriptor is closed before rc is checked, so a failed ioctl leaves no descriptor open.
    int rc = ::ioctl(fd, TIOCGSERIAL, &info);
    ::close(fd);
    return rc == 0 && info.type != PORT_UNKNOWN;
}

struct HardwareRule
{
    const char* prefix;
    int firstNumber;
    int count;
};

// Port number is firstNumber plus the index: ttyUSB3 is 11 + 3, COM14.
constexpr HardwareRule kHardwareRules[] = {
    {"ttyS", 1, 10},
    {"ttyUSB", 11, 20},
    {"ttyACM", 31, 20},
};

void AddLinkedPorts(const fs::path& folder, PortList& list)
{
    std::error_code ec;
    // An error ends the scan quietly, and a missing folder yields no ports.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkEc;
        // is_symlink does not follow the link, so device nodes or plain files placed in the folder
        // are ignored.
        if (!it->is_symlink(linkEc)) continue;
        int n = PortNumberOf(it->path().filename().string());
        if (n == 0 || FindPort(list, n)) continue;
        if (!IsCharacterDevice(it->path())) continue; // dangling link, or not a device
        list.push_back({n, it->path().string()});
    }
}

void AddHardwarePorts(const PortSources& sources, PortList& list)
{
    std::set<std::string> console = ConsoleDevices(sources.sysClassTty);
    std::error_code ec;
    for (fs::directory_iterator it(sources.sysClassTty, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        for (const HardwareRule& rule : kHardwareRules) {
            int k = IndexAfter(name, rule.prefix);
            // An index past the rule's count is skipped: ttyS10 would overlap COM11.
            if (k < 0 || k >= rule.count) continue;
            int n = rule.firstNumber + k;
            std::error_code devEc;
            // Virtual terminals such as tty0 have no "device" entry in sysfs.
            if (!fs::exists(it->path() / "device", devEc)) continue; // virtual tty
            if (console.count(name) || FindPort(list, n)) continue;
            // Compares the text, not the pointer.
            if (rule.prefix == std::string("ttyS") && !UartPresent(sources, name)) continue;
            fs::path node = sources.devDir / name;
            if (!IsCharacterDevice(node)) continue;
            list.push_back({n, node.string()});
        }
    }
}

} // namespace

fs::path PortLinkFolder()
{
    fs::path base;
    // When neither variable is usable and there is no password entry, base stays empty and the
    // result is the relative path dsp-editor/ports.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".config";
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        base = fs::path(pw->pw_dir) / ".config";
    }
    return base / "dsp-editor" / "ports";
}

PortList ListSerialPorts(const PortSources& sources)
{
    PortList list;
    AddLinkedPorts(sources.linkFolder, list);
    AddHardwarePorts(sources, list);
    std::sort(list.begin(), list.end(),
              [](const PortEntry& a, const PortEntry& b) { return a.number < b.number; });
    return list;
}

const PortEntry* FindPort(const PortList& list, int number)
{
    auto it =
        std::find_if(list.begin(), list.end(), [number](const PortEntry& e) { return e.number == number; });
    // The pointer is valid only as long as the list is unchanged.
    return it == list.end() ? nullptr : &*it;
}

PortResolver SystemPortResolver()
{
    return [](int number) -> std::optional<std::string> {
        // Every call scans sysfs again and may open ttyS devices to probe them.
        PortList list = ListSerialPorts();
        if (const PortEntry* e = FindPort(list, number)) return e->device;
        return std::nullopt;
    };
}

PortResolver ResolverFor(PortList list)
{
    // The list is moved into the lambda, so later changes to the caller's copy are never seen.
    return [list = std::move(list)](int number) -> std::optional<std::string> {
        if (const PortEntry* e = FindPort(list, number)) return e->device;
        return std::nullopt;
    };
}
