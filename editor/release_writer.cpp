#include "editor/release_writer.h"

#include "platform/serial_port.h"

#include <algorithm>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

bool WriteFinalFrame(const std::string& device, const std::vector<std::uint8_t>& frame,
                     std::chrono::milliseconds drain)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + drain;
    auto msLeft = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()));
    };

    SerialPort port;
    if (!port.Open(device, SerialSettings{})) return false;
    std::size_t written = 0;
    while (written < frame.size()) {
        const SerialPort::Result r = port.Write(frame.data() + written, frame.size() - written);
        if (r.status == SerialPort::Status::Ok) {
            written += r.count;
            continue;
        }
        if (r.status != SerialPort::Status::WouldBlock || msLeft() == 0) return false;
        pollfd p{port.Fd(), POLLOUT, 0};
        ::poll(&p, 1, std::min(msLeft(), 10));
    }
    // Wait until the driver has sent what it holds; closing would otherwise be free to drop it.
    for (;;) {
        int queued = 0;
        if (::ioctl(port.Fd(), TIOCOUTQ, &queued) != 0 || queued <= 0 || msLeft() == 0) break;
        ::poll(nullptr, 0, std::min(msLeft(), 5));
    }
    return true;
}
