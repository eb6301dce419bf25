#include "platform/files/plain_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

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

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default ends the program
// with the temporary file still on disk. Ignored, the write fails with EFBIG like any other
// failing write. Process-wide and once, before the first file is written.
void IgnoreFileSizeSignal()
{
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

FileWriteResult Failure(const char* what, int err)
{
    FileWriteResult result;
    result.reason = std::strerror(err);
    result.error = std::string(what) + ": " + result.reason;
    return result;
}

} // namespace

PlainFileBytes ReadPlainFileHead(const std::string& path, std::size_t limit)
{
    PlainFileBytes result;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    struct stat info = {};
    if (::fstat(file.get(), &info) != 0) {
        result.error = std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode) || info.st_size < 0) {
        result.error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "Not a plain file";
        return result;
    }
    result.fileSize = static_cast<std::uint64_t>(info.st_size);
    // Never more room than the file holds: a ceiling far above a small file costs nothing.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(limit, result.fileSize)), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // The file may have grown since it was looked at; it is read up to the limit.
            if (got >= limit) break;
            bytes.resize(std::min(limit, got + 4096));
        }
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = std::strerror(errno);
            return result;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    result.bytes = std::move(bytes);
    return result;
}

FileWriteResult WriteFileWhole(const std::string& path, std::string_view bytes)
{
    IgnoreFileSizeSignal();
    if (path.empty()) {
        FileWriteResult result;
        result.error = result.reason = "No file name";
        return result;
    }
    int err = 0;
    const std::optional<std::string> target = FollowLinks(path, err);
    if (!target) return Failure("Cannot create the file", err);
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
    if (fd < 0) return Failure("Cannot create the file", errno);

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
        return Failure("Cannot write the file", err);
    }
    FileWriteResult result;
    result.ok = true;
    return result;
}
