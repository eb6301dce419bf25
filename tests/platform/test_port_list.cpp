// The serial port list: COMn links of the port folder and hardware devices under fixed numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>

#include "link/lcomm.h"
#include "platform/port_list.h"
#include "tests/link/test_comm_support.h"

namespace fs = std::filesystem;
using namespace commtest;

namespace {

// Makes a fresh directory whose name joins a random number and the process id, so parallel runs
// get separate folders. The directory is removed with everything under it when the object goes out
// of scope.
class TempDir
{
public:
    TempDir()
    {
        std::random_device rd;
        path_ = fs::temp_directory_path() /
                ("dsp-port-list-" + std::to_string(rd()) + std::to_string(::getpid()));
        fs::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The parent folders are made first. The temporary stream is flushed and closed at the end of
    // the statement.
    std::ofstream(path) << text;
}

// A tty entry as sysfs shows it: with "device" when hardware is behind it, and the UART type.
void SysTty(const fs::path& sys, const std::string& name, bool device, std::optional<int> type = std::nullopt)
{
    fs::create_directories(sys / name);
    if (device) fs::create_directories(sys / name / "device");
    if (type) WriteFile(sys / name / "type", std::to_string(*type) + "\n");
}

// Saves a variable's value, or the fact that it was unset, and restores exactly that on
// destruction, so a test can change it freely.
class EnvVar
{
public:
    explicit EnvVar(const char* name) : name_(name)
    {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvVar()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PortList, FolderLinksAndHardwareUnderTheirNumbers)
{
    TempDir tmp;
    const fs::path links = tmp.Path() / "ports";
    const fs::path sys = tmp.Path() / "sys";
    const fs::path dev = tmp.Path() / "dev";
    fs::create_directories(links);
    fs::create_directories(dev);

    // COM3 and COM12 are the links expected in the list. Each of the other folder entries below
    // shows one reason an entry is left out.
    fs::create_symlink("/dev/null", links / "COM3");
    fs::create_symlink("/dev/zero", links / "COM12");
    fs::create_symlink("/dev/null", links / "COM04");           // not a port name
    fs::create_symlink("/dev/null", links / "COM99");           // beyond what the link opens
    fs::create_symlink("/dev/null", links / "com6");            // not a port name
    fs::create_symlink(tmp.Path() / "missing", links / "COM7"); // dangling
    WriteFile(links / "COM8", "not a link");
    WriteFile(tmp.Path() / "plain", "x");
    fs::create_symlink(tmp.Path() / "plain", links / "COM9"); // not a device

    // The console file names ttyS0 as active, so ttyS0 must be left out even though it has
    // hardware and UART type 4. Type 0 on ttyS1 marks a tty with no UART.
    WriteFile(sys / "console" / "active", "tty0 ttyS0\n");
    SysTty(sys, "ttyS0", true, 4);  // the console
    SysTty(sys, "ttyS1", true, 0);  // no UART behind it
    SysTty(sys, "ttyS2", true, 4);  // COM3, taken by a link
    SysTty(sys, "ttyS3", false, 4); // no hardware
    SysTty(sys, "ttyS4", true, 4);  // COM5
    SysTty(sys, "ttyUSB0", true);   // COM11
    SysTty(sys, "ttyUSB1", true);   // COM12, taken by a link
    SysTty(sys, "ttyUSB20", true);  // beyond the range of adapters
    SysTty(sys, "ttyUSB01", true);  // not a plain index
    SysTty(sys, "ttyACM2", true);   // COM33
    SysTty(sys, "ttyACM3", true);   // no device node
    SysTty(sys, "tty5", true);      // a virtual console
    // ttyACM3 is left out of this loop and gets no device node, so it is expected to be missing
    // from the list.
    for (const char* name : {"ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyS4", "ttyUSB0", "ttyUSB1", "ttyUSB20",
                             "ttyUSB01", "ttyACM2", "tty5"})
        fs::create_symlink("/dev/null", dev / name);

    PortSources sources{links, sys, dev, false};
    // The list is sorted by number. Going by the expectations, ttySn lands at n+1, ttyUSBn at 11+n
    // and ttyACMn at 31+n. A link in the folder wins over hardware at the same number, as for
    // ttyS2 against COM3 and ttyUSB1 against COM12.
    const PortList expected{
        {3, (links / "COM3").string()},   {5, (dev / "ttyS4").string()},    {11, (dev / "ttyUSB0").string()},
        {12, (links / "COM12").string()}, {33, (dev / "ttyACM2").string()},
    };
    EXPECT_EQ(ListSerialPorts(sources), expected);

    // ResolverFor turns the list into a number-to-path lookup. A number not in the list, such as
    // 4, gives nullopt.
    PortResolver resolve = ResolverFor(ListSerialPorts(sources));
    EXPECT_EQ(resolve(11), (dev / "ttyUSB0").string());
    EXPECT_EQ(resolve(4), std::nullopt);
    // Name builds "COM" followed by the number, so the entry at index 2 (number 11) reads COM11.
    EXPECT_EQ(expected[2].Name(), "COM11");
}

TEST(PortList, MissingFolderAndTreeGiveAnEmptyList)
{
    TempDir tmp;
    PortSources sources{tmp.Path() / "no-ports", tmp.Path() / "no-sys", tmp.Path() / "no-dev", false};
    // Missing folders and trees give an empty list, not a failure.
    EXPECT_TRUE(ListSerialPorts(sources).empty());
}

TEST(PortList, FolderFollowsXdgConfigHome)
{
    EnvVar keepXdg("XDG_CONFIG_HOME");
    EnvVar keepHome("HOME");
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", "/srv/conf", 1);
    // An absolute XDG_CONFIG_HOME is used as the config root. When it is relative or unset,
    // HOME/.config is used instead.
    EXPECT_EQ(PortLinkFolder(), fs::path("/srv/conf/dsp-editor/ports"));
    ::setenv("XDG_CONFIG_HOME", "relative/conf", 1); // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(PortLinkFolder(), fs::path("/home/someone/.config/dsp-editor/ports"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PortLinkFolder(), fs::path("/home/someone/.config/dsp-editor/ports"));
}

TEST(PortList, SystemListNeverOffersTheConsole)
{
    // Reads the real system's active console names. If the file is absent, the loop runs zero
    // times.
    std::ifstream in("/sys/class/tty/console/active");
    std::string name;
    // With no argument, ListSerialPorts reads the real system's folder and tree.
    const PortList list = ListSerialPorts();
    while (in >> name)
        for (const PortEntry& e : list)
            EXPECT_NE(e.device, "/dev/" + name);
}

TEST(PortList, LinkOpensThePortALinkOfTheFolderNames)
{
    TempDir tmp;
    PtyPeer peer;
    // The folder link COM7 points at a pseudo-terminal's slave, so opening port 7 through the
    // resolver must reach the peer on the master side.
    fs::create_symlink(peer.SlavePath(), tmp.Path() / "COM7");
    PortSources sources{tmp.Path(), tmp.Path() / "no-sys", tmp.Path() / "no-dev", false};
    LoopOwner owner;
    LCommProc link(owner, ResolverFor(ListSerialPorts(sources)));
    ASSERT_TRUE(link.Open(7, 9600, 8, 0, 0));
    link.SetTimeOut(10000);
    const Bytes probe = MakeFrame(1, 0x10);
    link.SendFrame(probe, 1);
    // The frame must come out at the master side byte for byte as sent.
    EXPECT_EQ(peer.ReadFrame(), probe);
    link.Close();
}

} // namespace
