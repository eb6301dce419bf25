#include "editor/release_writer.h"

#include "link/commands.h"
#include "link/lcomm.h"
#include "platform/serial_port.h"

namespace {

constexpr std::uint8_t kEveryUnit = 255;

} // namespace

void ReleaseUnitsAndClose(LCommProc& link, std::chrono::milliseconds drain)
{
    const CM_MCS_CMD release(kEveryUnit, mcs::kRelease);
    link.CloseAfter(release.GetFrame(LCmd::kModeFrame), static_cast<int>(drain.count()));
}

bool WriteFinalFrame(const std::string& device, const std::vector<std::uint8_t>& frame,
                     std::chrono::milliseconds drain)
{
    const auto deadline = std::chrono::steady_clock::now() + drain;
    SerialPort port;
    if (!port.Open(device, SerialSettings{})) return false;
    if (port.WriteAll(frame.data(), frame.size(), deadline) != frame.size()) return false;
    port.Drain(deadline);
    return true;
}
