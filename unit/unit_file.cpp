#include "unit/unit_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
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

} // namespace

std::optional<std::string> ReadPresetFile(const ModelParams& model, const std::string& path)
{
    const auto size = static_cast<std::size_t>(model.PRESET_FILE_SIZE);
    // Not blocking: a pipe chosen in the dialog would otherwise wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return std::nullopt;
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<std::size_t>(info.st_size) != size)
        return std::nullopt;

    // One byte more than the file should hold: a file that grew since it was looked at is
    // refused as well.
    std::string bytes(size + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != size) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

FileWriteResult WriteFileWhole(const std::string& path, std::string_view bytes)
{
    FileWriteResult result;
    if (path.empty()) {
        result.error = "No file name";
        return result;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Kept short enough that the temporary name still fits where the target's name fits.
    const std::string base = (slash == std::string::npos ? path : path.substr(slash + 1)).substr(0, 200);

    // The temporary file lives beside the target so that the rename stays within one file system.
    std::random_device seed;
    std::mt19937 rng(seed());
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder + "." + base + ".tmp" + std::to_string(rng() % 1000000u);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.error = ErrorText("Cannot create the file", errno);
        return result;
    }

    int err = 0;
    bool ok = WriteAll(fd, bytes, err);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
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
