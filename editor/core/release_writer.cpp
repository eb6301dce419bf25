/*
 * Makes the broadcast release command's frame the link's final frame, closing after at most the
 * drain time.
 */
#include "editor/core/release_writer.h"

#include "link/commands.h"
#include "link/lcomm.h"

namespace {

} // namespace

void ReleaseUnitsAndClose(LCommProc& link, std::chrono::milliseconds drain)
{
    const CM_MCS_CMD release(mcs::kBroadcastId, mcs::kRelease);
    link.CloseAfter(release.GetFrame(LCmd::kModeFrame), static_cast<int>(drain.count()));
}
