#pragma once
// How the link's I/O thread waits for the line: for the port, its own events and the reply wait.
//
// The reply wait is the only clock the I/O thread reads. Whether it runs out before the owner's
// idle poll ticks decides what goes on the line next, so a test that must play that race in a
// chosen order hands the link a wait of its own, one that runs out when the test says so.
//
// Rules for the implementer: Poll is called on the I/O thread only, always with the same
// descriptors in the same order, and must return when any of them is ready.
#include <poll.h>

class LineWait
{
public:
    virtual ~LineWait() = default;
    // As ::poll: the number of ready descriptors (their revents set), 0 when timeoutMs ran out
    // first, -1 with errno on failure. A negative timeoutMs never runs out.
    virtual int Poll(pollfd* fds, nfds_t count, int timeoutMs) = 0;
};

// The wait on the system clock.
class SystemLineWait final : public LineWait
{
public:
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override;
};
