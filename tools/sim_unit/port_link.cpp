/*
 * Publishes a device under a port name such as COM1 as a symbolic link in a folder, so it can be
 * found as that port. The constructor swaps the link in place, and Remove deletes it only while it
 * still points at this device; moving clears the source path so only one object removes it.
 */
#include "tools/sim_unit/port_link.h"

#include "platform/port_list.h"

#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

bool PortLink::IsPortName(const std::string& name)
{
    // A name counts as a port name only when PortNumberOf gives it a nonzero number.
    return PortNumberOf(name) != 0;
}

PortLink::PortLink(const fs::path& folder, const std::string& portName, const fs::path& device)
{
    if (!IsPortName(portName)) throw std::runtime_error("not a port name (COM1 to COM98): " + portName);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot create " + folder.string() + ": " + ec.message());

    fs::path target = folder / portName;
    // Only an existing link is replaced; a real file or folder under the port name stops
    // construction.
    if (fs::exists(fs::symlink_status(target)) && !fs::is_symlink(fs::symlink_status(target)))
        throw std::runtime_error(target.string() + " exists and is not a link");

    // Made under a temporary name and renamed over the old link, so the port never vanishes
    // from the list for an editor that scans at the same moment.
    fs::path temporary = folder / ("." + portName + ".sim-" + std::to_string(getpid()));
    // Clears a leftover temporary link with the same process id, which would otherwise make
    // create_symlink fail.
    fs::remove(temporary, ec);
    fs::create_symlink(device, temporary, ec);
    if (ec) throw std::runtime_error("cannot create " + temporary.string() + ": " + ec.message());
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw std::runtime_error("cannot create " + target.string());
    }
    path_ = target;
    device_ = device;
}

PortLink::~PortLink()
{
    Remove();
}

PortLink::PortLink(PortLink&& other) noexcept
    : path_(std::move(other.path_)), device_(std::move(other.device_))
{
    // An empty path makes Remove in the moved-from object do nothing.
    other.path_.clear();
}

PortLink& PortLink::operator=(PortLink&& other) noexcept
{
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        device_ = std::move(other.device_);
        other.path_.clear();
    }
    return *this;
}

void PortLink::Remove()
{
    if (path_.empty()) return;
    std::error_code ec;
    // The link is removed only while it still points at this device, so a link another process has
    // since put there is left alone.
    if (fs::is_symlink(fs::symlink_status(path_, ec)) && fs::read_symlink(path_, ec) == device_)
        fs::remove(path_, ec);
    path_.clear();
}
