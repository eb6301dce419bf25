// The serial port layer over pseudo-terminals.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "platform/event_fd.h"
#include "platform/serial_port.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;

namespace {

Bytes ReadPort(SerialPort& port, std::size_t count, std::chrono::milliseconds limit)
{
    Bytes out;
    const auto end = Clock::now() + limit;
    while (out.size() < count && Clock::now() < end) {
        std::uint8_t b[256];
        SerialPort::Result r = port.Read(b, sizeof b);
        if (r.status == SerialPort::Status::Ok)
            out.insert(out.end(), b, b + r.count);
        else if (r.status == SerialPort::Status::WouldBlock) {
            pollfd readable{port.Fd(), POLLIN, 0};
            ::poll(&readable, 1, 10);
        } else
            break;
    }
    return out;
}

// Puts the line into the terminal's cooked defaults, flow control and hardware handshake on,
// so that the port's own set-up has everything to undo.
void MakeCooked(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    tio.c_iflag |= ICRNL | IXON | IXOFF | ISTRIP;
    tio.c_oflag |= OPOST | ONLCR;
    tio.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    tio.c_cflag |= CRTSCTS | PARENB;
    tio.c_cflag &= ~(CLOCAL | CREAD);
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &tio), 0);
    ::close(fd);
}

TEST(SerialPort, OpensRawAtTheGivenSettingsWithoutFlowControl)
{
    PtyPeer peer;
    MakeCooked(peer.SlavePath());
    SerialPort port;
    ASSERT_TRUE(port.Open(peer.SlavePath(), SerialSettings{9600, 8, 0, 0})) << port.LastError();
    termios tio{};
    ASSERT_EQ(::tcgetattr(port.Fd(), &tio), 0);
    EXPECT_EQ(::cfgetispeed(&tio), B9600);
    EXPECT_EQ(::cfgetospeed(&tio), B9600);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_NE(::fcntl(port.Fd(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(port.BaudRate(), 9600);
}

TEST(SerialPort, OtherLineSettingsAndRefusals)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.Open(peer.SlavePath(), SerialSettings{19200, 7, 2, 2})) << port.LastError();
    termios tio{};
    ASSERT_EQ(::tcgetattr(port.Fd(), &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), B19200);
    // A pseudo-terminal keeps speed and stop bits but always reads back 8 data bits, no parity.
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    port.Close();

    EXPECT_FALSE(port.Open(peer.SlavePath(), SerialSettings{128000, 8, 0, 0})) << "no such terminal speed";
    EXPECT_FALSE(port.Open(peer.SlavePath(), SerialSettings{9600, 8, 0, 1})) << "one and a half stop bits";
    EXPECT_FALSE(port.Open(peer.SlavePath(), SerialSettings{9600, 9, 0, 0}));
    EXPECT_FALSE(port.Open("/dev/null", SerialSettings{}));
    EXPECT_FALSE(port.Open("/nonexistent/ttyX", SerialSettings{}));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.LastError().empty());
}

TEST(SerialPort, HeldExclusivelyUntilClosed)
{
    PtyPeer peer;
    SerialPort first;
    ASSERT_TRUE(first.Open(peer.SlavePath(), SerialSettings{}));
    // Both locks: the terminal's exclusive mode, and the file lock that holds against root too.
    int exclusive = 0;
    ASSERT_EQ(::ioctl(first.Fd(), TIOCGEXCL, &exclusive), 0);
    EXPECT_NE(exclusive, 0);
    const int other = ::open(peer.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (other >= 0) { // only root gets this far
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }
    SerialPort second;
    EXPECT_FALSE(second.Open(peer.SlavePath(), SerialSettings{})) << "even root must not share the port";
    first.Close();
    EXPECT_TRUE(second.Open(peer.SlavePath(), SerialSettings{})) << second.LastError();
}

// A second editor that loses the lock must leave the first one's hold as it was: the exclusive
// flag belongs to the terminal, not to the descriptor that failed.
TEST(SerialPort, AFailedSecondOpenLeavesTheFirstHoldExclusive)
{
    PtyPeer peer;
    SerialPort first;
    ASSERT_TRUE(first.Open(peer.SlavePath(), SerialSettings{}));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SerialPort second;
        EXPECT_FALSE(second.Open(peer.SlavePath(), SerialSettings{}));
        second.Close();
        int exclusive = 0;
        ASSERT_EQ(::ioctl(first.Fd(), TIOCGEXCL, &exclusive), 0);
        EXPECT_NE(exclusive, 0) << "after failed open " << attempt + 1;
    }
}

TEST(SerialPort, ControlCharactersPassBothWaysUnchanged)
{
    PtyPeer peer;
    MakeCooked(peer.SlavePath());
    SerialPort port;
    ASSERT_TRUE(port.Open(peer.SlavePath(), SerialSettings{}));
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    const Bytes controls{0x03, 0x0D, 0x11, 0x13, 0x1A, 0x0A, 0x04, 0x7F, 0x1C, 0x15, 0x17, 0x16, 0x12, 0x0F};

    for (const Bytes& bytes : {controls, all}) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            SerialPort::Result r = port.Write(bytes.data() + done, bytes.size() - done);
            ASSERT_NE(r.status, SerialPort::Status::Gone);
            done += r.count;
        }
        EXPECT_EQ(peer.Read(bytes.size(), 2000ms), bytes);
        peer.Write(bytes);
        EXPECT_EQ(ReadPort(port, bytes.size(), 2000ms), bytes);
    }
}

TEST(SerialPort, PurgeDropsUnreadInput)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.Open(peer.SlavePath(), SerialSettings{}));
    for (auto purge : {&SerialPort::Purge, &SerialPort::PurgeInput}) {
        peer.Write({1, 2, 3});
        // The bytes must have reached the port before the purge, or there is nothing to drop.
        pollfd readable{port.Fd(), POLLIN, 0};
        ASSERT_EQ(::poll(&readable, 1, 5000), 1);
        (port.*purge)();
        std::uint8_t b[8];
        EXPECT_EQ(port.Read(b, sizeof b).status, SerialPort::Status::WouldBlock);
    }
}

TEST(SerialPort, WriteAllWaitsForRoomUntilItsDeadline)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.Open(peer.SlavePath(), SerialSettings{}));
    const Bytes block(4096, 0x5A);
    std::size_t taken = 0;
    // Nobody reads: the line fills up (the pseudo-terminal moves bytes on behind our back for a
    // while, so until a write finds no room at all), and the rest waits out the deadline.
    for (int i = 0; i < 256; ++i) {
        std::size_t n = port.WriteAll(block.data(), block.size(), Clock::now() + 20ms);
        taken += n;
        if (n == 0) break;
    }
    const auto start = Clock::now();
    const std::size_t late = port.WriteAll(block.data(), block.size(), Clock::now() + 100ms);
    taken += late;
    EXPECT_LT(late, block.size());
    EXPECT_GE(Clock::now() - start, 95ms);
    EXPECT_LT(Clock::now() - start, 2000ms);

    // Once the unit reads, every byte arrives, and the port drains.
    Bytes got;
    std::thread unit([&] { got = peer.Read(taken + block.size(), 5000ms); });
    EXPECT_EQ(port.WriteAll(block.data(), block.size(), Clock::now() + 5000ms), block.size());
    EXPECT_TRUE(port.Drain(Clock::now() + 2000ms));
    unit.join();
    EXPECT_EQ(got, Bytes(taken + block.size(), 0x5A));
}

TEST(SerialPort, PurgeOfInputLeavesWrittenBytesForThePeer)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.Open(peer.SlavePath(), SerialSettings{}));
    const Bytes out{0x10, 0x02, 0x11};
    ASSERT_EQ(port.WriteAll(out.data(), out.size(), Clock::now() + 1000ms), out.size());
    ASSERT_TRUE(port.Drain(Clock::now() + 1000ms));
    port.PurgeInput();
    port.Close();
    EXPECT_EQ(peer.Read(3, 1000ms), out);
}

TEST(SerialPort, HangUpReadsAsGone)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_TRUE(port.Open(peer.SlavePath(), SerialSettings{}));
    peer.DropSlave();
    peer.Write({0x10, 0x02}); // read or lost in the hang-up: either is right
    peer.Hangup();
    Bytes got = ReadPort(port, 2, 1000ms);
    std::uint8_t b[8];
    SerialPort::Result r = port.Read(b, sizeof b);
    EXPECT_EQ(r.status, SerialPort::Status::Gone);
    EXPECT_LE(got.size(), 2u);
    const std::uint8_t byte = 0x55;
    EXPECT_NE(port.Write(&byte, 1).status, SerialPort::Status::Ok);
}

// A session leader without a terminal takes the first terminal it opens as its controlling
// terminal unless told not to; a hang-up of that terminal would then kill it with SIGHUP.
TEST(SerialPort, HangUpRaisesNoSignalEvenInASessionLeader)
{
    PtyPeer peer;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(peer.MasterFd());
        ::close(ready[0]);
        ::signal(SIGHUP, SIG_DFL);
        if (::setsid() < 0) ::_exit(10);
        SerialPort port;
        if (!port.Open(peer.SlavePath(), SerialSettings{})) ::_exit(11);
        if (::open("/dev/tty", O_RDWR | O_NOCTTY) >= 0) ::_exit(12); // became our terminal
        char c = 1;
        if (::write(ready[1], &c, 1) != 1) ::_exit(13);
        for (int i = 0; i < 200; ++i) {
            std::uint8_t b[8];
            if (port.Read(b, sizeof b).status == SerialPort::Status::Gone) ::_exit(0);
            ::usleep(10000);
        }
        ::_exit(14);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    peer.DropSlave();
    peer.Hangup();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child killed by signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(EventFd, SignalsCollapseUntilConsumed)
{
    EventFd event;
    ASSERT_TRUE(event.IsValid());
    EXPECT_FALSE(event.Consume());
    event.Signal();
    event.Signal();
    EXPECT_TRUE(event.Consume());
    EXPECT_FALSE(event.Consume());
    EventFd moved(std::move(event));
    EXPECT_FALSE(event.IsValid());
    moved.Signal();
    EXPECT_TRUE(moved.Consume());
}

} // namespace
