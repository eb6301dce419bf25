#include "unit/unit_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "unit/model_params.h"

// The sizes come from the model table, whose values are checked against their rules when a
// program is built.
std::size_t UnitFileLineSize(const ModelParams& model)
{
    return static_cast<std::size_t>(model.UNIT_FILE_LINE_LENGTH);
}

std::size_t UnitFileSize(const ModelParams& model)
{
    return static_cast<std::size_t>(model.UNIT_FILE_SIZE);
}

std::size_t UnitFileSmallestSize(const ModelParams& model)
{
    return static_cast<std::size_t>(model.UNIT_FILE_MIN_SIZE);
}

std::string BuildUnitFile(const ModelParams& model, const UnitFileSlots& slots)
{
    const std::size_t slotSize = PresetSlotSize(model);
    std::string out;
    out.reserve(UnitFileSize(model));
    out.append(model.UNIT_FILE_MAGIC.substr(0, kUnitFileMagicSize));
    out.resize(kUnitFileMagicSize, '\0');
    for (const std::optional<PresetSlot>& slot : slots) {
        std::string line = slot ? slot->Bytes() : std::string();
        if (!slot) line.assign(slotSize, kUnusedSlotByte);
        line.resize(slotSize, '\0');
        out += line;
        out += "\r\n";
    }
    return out;
}

UnitFileContent ReadUnitFile(const ModelParams& model, std::string_view bytes)
{
    UnitFileContent content;
    if (bytes.size() < UnitFileSmallestSize(model)) {
        content.check = UnitFileCheck::TooShort;
        return content;
    }
    if (bytes.substr(0, kUnitFileMagicSize) != model.UNIT_FILE_MAGIC.substr(0, kUnitFileMagicSize)) {
        content.check = UnitFileCheck::WrongMagic;
        return content;
    }
    const std::size_t slotSize = PresetSlotSize(model);
    const std::size_t lineSize = UnitFileLineSize(model);
    for (int k = 0; k < kPresetCount; ++k)
        content.lines[k] = std::string(bytes.substr(kUnitFileMagicSize + lineSize * k, slotSize));
    content.check = UnitFileCheck::Ok;
    return content;
}

bool IsUnitFileLinePresent(std::string_view line)
{
    return line.size() > 1 && static_cast<uint8_t>(line[1]) == kPresetPresent;
}

std::string WithExtension(std::string_view name, std::string_view extension)
{
    std::string out(name);
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    bool ends = name.size() >= extension.size();
    for (std::size_t i = 0; ends && i < extension.size(); ++i)
        ends = lower(name[name.size() - extension.size() + i]) == lower(extension[i]);
    if (!ends) out += extension;
    return out;
}

namespace {

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinkHops = 40;

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

std::string ErrorText(const char* what, int err)
{
    return std::string(what) + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view bytes, int& err)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The file a chain of symbolic links ends at, existing or not: the save replaces that file and
// leaves the links as they are. Nothing (with err set) for a loop or an unreadable link.
std::optional<std::string> FollowLinks(std::string path, int& err)
{
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info = {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            err = n < 0 ? errno : ENAMETOOLONG;
            return std::nullopt;
        }
        link.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.find_last_of('/');
        if (!link.empty() && link.front() != '/' && slash != std::string::npos)
            link = path.substr(0, slash + 1) + link;
        path = std::move(link);
    }
    err = ELOOP;
    return std::nullopt;
}

// The process's umask, read without changing it: setting it to learn it would race with any
// other thread that creates a file meanwhile.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        unsigned value = 0;
        const char* first = line.data() + 6;
        while (*first == ' ' || *first == '\t')
            ++first;
        const auto [end, ec] = std::from_chars(first, line.data() + line.size(), value, 8);
        if (ec == std::errc() && end != first) return static_cast<mode_t>(value & 0777);
    }
    return 022; // the usual one, on a kernel that does not tell
}

} // namespace

namespace {

// At most `limit` bytes from the start of a plain file; nothing for a folder, a device, a pipe
// or a file that cannot be read. Opened without blocking: a pipe chosen in a dialog would
// otherwise wait for a writer.
std::optional<std::string> ReadPlainFileHead(const std::string& path, std::size_t limit, off_t& fileSize)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return std::nullopt;
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return std::nullopt;
    fileSize = info.st_size;
    std::string bytes(limit, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace

std::optional<std::string> ReadPresetFile(const ModelParams& model, const std::string& path)
{
    const auto size = static_cast<std::size_t>(model.PRESET_FILE_SIZE);
    // One byte more than the file should hold: a file that grew since it was looked at is
    // refused as well.
    off_t fileSize = 0;
    std::optional<std::string> bytes = ReadPlainFileHead(path, size + 1, fileSize);
    if (!bytes || static_cast<std::size_t>(fileSize) != size || bytes->size() != size) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadUnitFileBytes(const ModelParams& model, const std::string& path)
{
    // The records stand at fixed places within the file's size; whatever follows is never
    // read, so a huge file costs no more than a good one.
    off_t fileSize = 0;
    return ReadPlainFileHead(path, static_cast<std::size_t>(model.UNIT_FILE_SIZE), fileSize);
}

FileWriteResult WriteFileWhole(const std::string& path, std::string_view bytes)
{
    FileWriteResult result;
    if (path.empty()) {
        result.error = "No file name";
        return result;
    }
    int err = 0;
    const std::optional<std::string> target = FollowLinks(path, err);
    if (!target) {
        result.error = ErrorText("Cannot create the file", err);
        return result;
    }
    const std::size_t slash = target->find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target->substr(0, slash + 1);
    // Kept short enough that the temporary name still fits where the target's name fits.
    const std::string base =
        (slash == std::string::npos ? *target : target->substr(slash + 1)).substr(0, 200);

    // A file written again keeps its permissions; a new one gets those any new file gets here.
    struct stat existing = {};
    const mode_t mode = ::stat(target->c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? existing.st_mode & 07777
                            : 0666 & ~CurrentUmask();

    // The temporary file lives beside the target so that the rename stays within one file system.
    std::string temp = folder + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = ErrorText("Cannot create the file", errno);
        return result;
    }

    bool ok = WriteAll(fd, bytes, err);
    if (ok && ::fchmod(fd, mode) != 0) {
        ok = false;
        err = errno;
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), target->c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        result.error = ErrorText("Cannot write the file", err);
        return result;
    }
    result.ok = true;
    return result;
}
