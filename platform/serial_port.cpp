#include "platform/serial_port.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t SpeedFor(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return 0;
    }
}

// Milliseconds left until deadline, for poll(); 0 once it has passed.
int MsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
}

bool IsGoneError(int error)
{
    // EIO: hung up (pty peer closed, adapter pulled); ENXIO/ENODEV: the device went away.
    return error == EIO || error == ENXIO || error == ENODEV || error == EPIPE;
}

} // namespace

SerialPort::~SerialPort()
{
    Close();
}

SerialPort::SerialPort(SerialPort&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), exclusive_(std::exchange(other.exclusive_, false)),
      baud_(other.baud_), lastError_(std::move(other.lastError_)), lastErrno_(other.lastErrno_)
{
}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        exclusive_ = std::exchange(other.exclusive_, false);
        baud_ = other.baud_;
        lastError_ = std::move(other.lastError_);
        lastErrno_ = other.lastErrno_;
    }
    return *this;
}

bool SerialPort::Fail(const std::string& what, int error)
{
    lastError_ = what + ": " + std::strerror(error);
    lastErrno_ = error;
    Close();
    return false;
}

bool SerialPort::Open(const std::string& device, const SerialSettings& settings)
{
    Close();
    lastError_.clear();
    lastErrno_ = 0;
    const auto refuse = [this](std::string what) {
        lastError_ = std::move(what);
        lastErrno_ = EINVAL;
        return false;
    };

    const speed_t speed = SpeedFor(settings.baud);
    if (speed == 0) {
        return refuse("unsupported baud rate " + std::to_string(settings.baud));
    }
    tcflag_t size = 0;
    switch (settings.byteSize) {
    case 5: size = CS5; break;
    case 6: size = CS6; break;
    case 7: size = CS7; break;
    case 8: size = CS8; break;
    default: return refuse("unsupported byte size");
    }
    tcflag_t parity = 0;
    switch (settings.parity) {
    case 0: break;
    case 1: parity = PARENB | PARODD; break;
    case 2: parity = PARENB; break;
    case 3: parity = PARENB | PARODD | CMSPAR; break;
    case 4: parity = PARENB | CMSPAR; break;
    default: return refuse("unsupported parity");
    }
    if (settings.stopBits != 0 && settings.stopBits != 2) return refuse("unsupported stop bits");

    // Non-blocking so that opening does not wait for a carrier; the link waits with poll().
    // O_NOCTTY: a port that hangs up must never become our controlling terminal and send SIGHUP.
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return Fail("cannot open " + device, errno);
    if (!::isatty(fd_)) return Fail(device + " is not a terminal device", ENOTTY);

    // flock holds against everyone; TIOCEXCL keeps out plain opens too, but root ignores it.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        return Fail(device + " is in use", error == EWOULDBLOCK ? EBUSY : error);
    }
    if (::ioctl(fd_, TIOCEXCL) != 0) return Fail("cannot hold " + device + " exclusively", errno);
    exclusive_ = true;

    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return Fail("cannot read the settings of " + device, errno);
    // Raw: the protocol's bytes 0x03, 0x0D, 0x11, 0x13 and 0x1A must never act as terminal
    // controls (interrupt, line end, XON/XOFF, suspend).
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= size | parity | CLOCAL | CREAD;
    if (settings.stopBits == 2) tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0)
        return Fail("cannot set the baud rate of " + device, errno);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return Fail("cannot configure " + device, errno);
    baud_ = settings.baud;
    return true;
}

void SerialPort::Close()
{
    if (fd_ < 0) return;
    // The flag belongs to the terminal, not to this descriptor: cleared by an open that failed
    // for want of the lock, it would let anyone in beside the editor that holds the port.
    if (exclusive_) ::ioctl(fd_, TIOCNXCL);
    exclusive_ = false;
    ::close(fd_); // also releases the flock
    fd_ = -1;
    baud_ = 0;
}

void SerialPort::Purge()
{
    if (fd_ >= 0) ::tcflush(fd_, TCIOFLUSH);
}

void SerialPort::PurgeInput()
{
    if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
}

SerialPort::Result SerialPort::Read(std::uint8_t* buffer, std::size_t size)
{
    if (fd_ < 0) return {Status::Gone, 0, EBADF};
    for (;;) {
        ssize_t n = ::read(fd_, buffer, size);
        if (n > 0) return {Status::Ok, static_cast<std::size_t>(n), 0};
        // A terminal reads end-of-file only once it has been hung up.
        if (n == 0) return {Status::Gone, 0, EIO};
        int error = errno;
        if (error == EINTR) continue;
        if (error == EAGAIN || error == EWOULDBLOCK) return {Status::WouldBlock, 0, 0};
        return {IsGoneError(error) ? Status::Gone : Status::Failed, 0, error};
    }
}

SerialPort::Result SerialPort::Write(const std::uint8_t* bytes, std::size_t count)
{
    if (fd_ < 0) return {Status::Gone, 0, EBADF};
    for (;;) {
        ssize_t n = ::write(fd_, bytes, count);
        if (n >= 0) return {Status::Ok, static_cast<std::size_t>(n), 0};
        int error = errno;
        if (error == EINTR) continue;
        if (error == EAGAIN || error == EWOULDBLOCK) return {Status::WouldBlock, 0, 0};
        return {IsGoneError(error) ? Status::Gone : Status::Failed, 0, error};
    }
}

std::size_t SerialPort::WriteAll(const std::uint8_t* bytes, std::size_t count, Deadline deadline)
{
    std::size_t done = 0;
    while (done < count) {
        const Result r = Write(bytes + done, count - done);
        if (r.status == Status::Ok) {
            done += r.count;
            continue;
        }
        if (r.status != Status::WouldBlock) break;
        const int left = MsUntil(deadline);
        if (left == 0) break;
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, left) < 0 && errno != EINTR) break;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) break;
    }
    return done;
}

bool SerialPort::Drain(Deadline deadline)
{
    if (fd_ < 0) return false;
    // The driver's queue is watched rather than handed to tcdrain, which has no time limit.
    for (;;) {
        int queued = 0;
        if (::ioctl(fd_, TIOCOUTQ, &queued) != 0) return false;
        if (queued <= 0) break;
        const int left = MsUntil(deadline);
        if (left == 0) return false;
        ::poll(nullptr, 0, std::min(left, 2));
    }
    // The queue is empty; what is left sits in the UART itself, which the driver bounds by its
    // own character times.
    return ::tcdrain(fd_) == 0;
}

std::string OpenFailureReason(int error)
{
    switch (error) {
    // Not in the group that owns the device (dialout on Debian), or a file mode that keeps us out.
    case EACCES:
    case EPERM: return "permission denied";
    // Another program holds the port exclusively (terminal exclusive mode or its file lock).
    case EBUSY: return "in use by another program";
    // The adapter was unplugged, or the name points nowhere.
    case ENOENT:
    case ENODEV:
    case ENXIO: return "no such device";
    case ENOTTY: return "not a serial device";
    default: break;
    }
    std::string text = std::generic_category().message(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}
