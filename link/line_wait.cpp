/*
 * Waits on the system clock by handing the call straight to ::poll.
 */
#include "link/line_wait.h"

int SystemLineWait::Poll(pollfd* fds, nfds_t count, int timeoutMs)
{
    return ::poll(fds, count, timeoutMs);
}
