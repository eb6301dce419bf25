#pragma once
// Files as the programs read and write them: only plain files are read, never more than the
// caller's ceiling, so a pipe, a device or a huge file costs nothing; a file is written whole
// or not at all, through a temporary file beside it that no failure leaves behind.
//
// Standard library and POSIX only: the unit's preset and unit files and the instrument
// library's property, theme and picture files share it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PlainFileBytes
{
    // Nothing for a folder, a device, a pipe or a file that cannot be opened or read.
    std::optional<std::string> bytes;
    // The file's size when it was opened, which may exceed what was read.
    std::uint64_t fileSize = 0;
    // Why nothing was read, as the system words it ("No such file or directory").
    std::string error;
};

// At most limit bytes from the start of a plain file. Opened without blocking: a pipe chosen
// by name would otherwise wait for a writer.
PlainFileBytes ReadPlainFileHead(const std::string& path, std::size_t limit);

struct FileWriteResult
{
    bool ok = false;
    std::string error;  // why not, for the message to the user ("Cannot write the file: ...")
    std::string reason; // the system's words alone ("File too large")
};

// Writes the bytes whole or not at all: a temporary file (its name from mkostemp) in the
// target's folder, renamed over the target once it is complete. A symbolic link is followed to
// the file it names, which is replaced while the link stays; a file written again keeps its
// permissions. On failure no temporary file is left behind, also when the write passes the
// process's file-size limit: that gives the error "File too large" instead of the signal that
// would end the program.
FileWriteResult WriteFileWhole(const std::string& path, std::string_view bytes);
