/*
 * Opens a pseudo-terminal pair whose line is already raw at 9600 baud and keeps both descriptors
 * until destruction. It can also flush the slave's pending input, or reopen the slave by its path
 * and set it raw again. The master is non-blocking, and both descriptors are close-on-exec.
 */
#include "tools/sim_unit/pseudo_terminal.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace {

termios RawLineSettings()
{
    termios t{};
    cfmakeraw(&t);
    // CLOCAL ignores modem lines, so opening the slave does not wait for a carrier. VMIN 1 with
    // VTIME 0 lets a read return as soon as one byte is there.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    return t;
}

void SetFlags(int fd, int fdFlags, int statusFlags)
{
    if (fdFlags != 0) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | fdFlags);
    if (statusFlags != 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | statusFlags);
}

} // namespace

PseudoTerminal::PseudoTerminal()
{
    termios raw = RawLineSettings();
    char name[256] = {};
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "openpty");
    slavePath_ = name;
    SetFlags(master_, FD_CLOEXEC, O_NONBLOCK);
    SetFlags(slave_, FD_CLOEXEC, 0);
    // openpty has set the slave's line already; set it once more through the slave itself so
    // that no kernel default is left over whatever the library did.
    tcsetattr(slave_, TCSANOW, &raw);
}

PseudoTerminal::~PseudoTerminal()
{
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

void PseudoTerminal::DropUnreadOutput()
{
    if (slave_ >= 0) tcflush(slave_, TCIFLUSH);
}

bool PseudoTerminal::ReopenSlave()
{
    int fd = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (slave_ >= 0) close(slave_);
    slave_ = fd;
    termios raw = RawLineSettings();
    tcsetattr(slave_, TCSANOW, &raw);
    return true;
}
