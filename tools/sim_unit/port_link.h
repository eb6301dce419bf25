#pragma once

#include <filesystem>
#include <string>

// The entry that makes a device show up as port COMn in the editor's port list: a symbolic link
// named after the port, in the port-link folder, pointing at the device. Removed again on
// destruction, but only while it still points at this device (another simulated unit may have
// taken the name over meanwhile).
class PortLink
{
public:
    PortLink() = default;
    // Creates the folder when needed and replaces an older link of the same name atomically.
    // Throws std::runtime_error for an unusable port name or when the link cannot be made.
    PortLink(const std::filesystem::path& folder, const std::string& portName,
             const std::filesystem::path& device);
    ~PortLink();
    PortLink(PortLink&& other) noexcept;
    PortLink& operator=(PortLink&& other) noexcept;
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    void Remove();

    // "COM1" to "COM98": the names the editor's link can open.
    static bool IsPortName(const std::string& name);

private:
    std::filesystem::path path_;
    std::filesystem::path device_;
};
