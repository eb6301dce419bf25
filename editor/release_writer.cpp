/*
 * Sends the release command to every unit as the link's final frame, then closes the link.
 */
#include "editor/release_writer.h"

#include "link/commands.h"
#include "link/lcomm.h"

namespace {

constexpr std::uint8_t kEveryUnit = 255;

} // namespace

void ReleaseUnitsAndClose(LCommProc& link, std::chrono::milliseconds drain)
{
    const CM_MCS_CMD release(kEveryUnit, mcs::kRelease);
    link.CloseAfter(release.GetFrame(LCmd::kModeFrame), static_cast<int>(drain.count()));
}
