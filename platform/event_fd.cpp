/*
 * Wraps a non-blocking, close-on-exec eventfd counter: Signal adds one to it, Consume reads and
 * zeroes it, and after a move only the receiving object holds the descriptor and closes it.
 */
#include "platform/event_fd.h"

#include <cerrno>
#include <cstdint>
#include <utility>

#include <sys/eventfd.h>
#include <unistd.h>

EventFd::EventFd() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

EventFd::~EventFd()
{
    if (fd_ >= 0) ::close(fd_);
}

EventFd::EventFd(EventFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

EventFd& EventFd::operator=(EventFd&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void EventFd::Signal()
{
    if (fd_ < 0) return;
    const std::uint64_t one = 1;
    // EAGAIN means the counter is saturated: the event is raised either way.
    while (::write(fd_, &one, sizeof one) < 0 && errno == EINTR) {}
}

bool EventFd::Consume()
{
    if (fd_ < 0) return false;
    std::uint64_t count = 0;
    ssize_t n;
    while ((n = ::read(fd_, &count, sizeof count)) < 0 && errno == EINTR) {}
    // With the counter at zero the non-blocking read fails with EAGAIN, so Consume returns false.
    return n == sizeof count && count > 0;
}
