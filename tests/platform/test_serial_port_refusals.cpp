// A port that will not open says why, in words a user can act on: the reasons a Linux user
// meets are a device of a group they are not in, and a port another program holds.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "link/lcomm.h"
#include "platform/serial_port.h"
#include "tests/link/test_comm_support.h"
#include "tests/support/unprivileged.h"

using namespace commtest;

namespace {

TEST(OpenFailureReason, NamesWhatAUserCanActOn)
{
    const struct
    {
        const char* name;
        int error;
        const char* reason;
    } cases[] = {
        {"not in the device's group", EACCES, "permission denied"},
        {"refused by a security module", EPERM, "permission denied"},
        {"held by another program", EBUSY, "in use by another program"},
        {"name points nowhere", ENOENT, "no such device"},
        {"adapter unplugged", ENODEV, "no such device"},
        {"device node without a device", ENXIO, "no such device"},
        {"not a terminal", ENOTTY, "not a serial device"},
        {"anything else: the system's own words", EISDIR, "is a directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenFailureReason(c.error), c.reason) << c.name;
}

// The device of a group the user is not in: its mode keeps them out. As root the test takes an
// unprivileged effective user, or the mode would not apply.
TEST(SerialPortRefusal, ADeviceTheUserMayNotOpenIsPermissionDenied)
{
    PtyPeer peer;
    ASSERT_EQ(::chmod(peer.SlavePath().c_str(), 0), 0);
    SerialPort port;
    {
        Unprivileged user;
        EXPECT_FALSE(port.Open(peer.SlavePath(), SerialSettings{}));
    }
    EXPECT_EQ(port.LastErrno(), EACCES) << port.LastError();
    EXPECT_FALSE(port.IsOpen());
}

// Another program (a terminal program, a second editor) holds the port in the terminal's
// exclusive mode. The kernel refuses a second open to everyone but root, so the test opens as
// an unprivileged user with the device's mode letting everyone in.
TEST(SerialPortRefusal, APortAnotherProgramHoldsExclusivelyIsInUse)
{
    PtyPeer peer;
    const int holder = ::open(peer.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    ASSERT_EQ(::chmod(peer.SlavePath().c_str(), 0666), 0);
    SerialPort port;
    {
        Unprivileged user;
        EXPECT_FALSE(port.Open(peer.SlavePath(), SerialSettings{}));
    }
    EXPECT_EQ(port.LastErrno(), EBUSY) << port.LastError();
    ::ioctl(holder, TIOCNXCL);
    ::close(holder);
}

// Two editors on one port: the second is kept out by the first one's file lock, root or not.
TEST(SerialPortRefusal, APortAnotherEditorHoldsIsInUseEvenForRoot)
{
    PtyPeer peer;
    SerialPort first;
    ASSERT_TRUE(first.Open(peer.SlavePath(), SerialSettings{})) << first.LastError();
    SerialPort second;
    EXPECT_FALSE(second.Open(peer.SlavePath(), SerialSettings{}));
    EXPECT_EQ(second.LastErrno(), EBUSY) << second.LastError();
}

TEST(SerialPortRefusal, EachFailureKeepsTheSystemsCode)
{
    PtyPeer peer;
    const struct
    {
        const char* name;
        std::string device;
        SerialSettings settings;
        int error;
    } cases[] = {
        {"no such path", "/nonexistent/ttyX", {}, ENOENT},
        {"a directory", "/", {}, EISDIR},
        {"not a terminal", "/dev/null", {}, ENOTTY},
        {"a speed the terminal lacks", peer.SlavePath(), {128000, 8, 0, 0}, EINVAL},
    };
    for (const auto& c : cases) {
        SerialPort port;
        EXPECT_FALSE(port.Open(c.device, c.settings)) << c.name;
        EXPECT_EQ(port.LastErrno(), c.error) << c.name << ": " << port.LastError();
    }
    SerialPort port;
    ASSERT_TRUE(port.Open(peer.SlavePath(), SerialSettings{})) << port.LastError();
    EXPECT_EQ(port.LastErrno(), 0);
}

// The link hands on what the port said, and says itself when the number names no device.
TEST(LinkOpenError, TellsWhyThePortWouldNotOpen)
{
    PtyPeer peer;
    SerialPort holder;
    ASSERT_TRUE(holder.Open(peer.SlavePath(), SerialSettings{})) << holder.LastError();
    LoopOwner owner;
    LComm link(owner, [&](int number) -> std::optional<std::string> {
        if (number == 5) return peer.SlavePath();
        return std::nullopt;
    });
    EXPECT_FALSE(link.Open(5, 9600, 8, 0, 0));
    EXPECT_EQ(link.OpenError(), EBUSY);
    EXPECT_FALSE(link.Open(6, 9600, 8, 0, 0));
    EXPECT_EQ(link.OpenError(), ENODEV);
    holder.Close();
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    EXPECT_EQ(link.OpenError(), 0);
    link.Close();
}

} // namespace
