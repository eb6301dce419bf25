#pragma once
// One serial device opened for the link: exclusive, raw, non-blocking, driven by poll().
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

// Line settings in the numbering the link's callers use: parity 0 none, 1 odd, 2 even, 3 mark,
// 4 space; stop bits 0 one, 1 one and a half (refused: the terminal layer has no such setting),
// 2 two.
struct SerialSettings
{
    int baud = 9600;
    int byteSize = 8;
    int parity = 0;
    int stopBits = 0;
};

class SerialPort
{
public:
    enum class Status
    {
        Ok,         // count bytes moved
        WouldBlock, // nothing to read now, or no room to write
        Gone,       // the device has vanished or hung up; it will not come back on this descriptor
        Failed,     // another error, in error()
    };
    struct Result
    {
        Status status = Status::Ok;
        std::size_t count = 0;
        int error = 0;
    };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(SerialPort&& other) noexcept;
    SerialPort& operator=(SerialPort&& other) noexcept;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens device for reading and writing, held exclusively (nobody else, root included, opens it
    // while we hold it), never as controlling terminal, in raw mode with the given settings and no
    // flow control. On failure the port stays closed and LastError() tells why.
    bool Open(const std::string& device, const SerialSettings& settings);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    int BaudRate() const { return baud_; }
    const std::string& LastError() const { return lastError_; }
    // The system's error code (errno) behind the last failed Open; EINVAL for a setting the port
    // does not have, 0 after a success.
    int LastErrno() const { return lastErrno_; }

    // Drops pending input and output in both directions.
    void Purge();
    // Drops unread input only. On a pseudo-terminal, output that has left this side waits in
    // the other side's input and a full purge would take it back; after Drain, use this one.
    void PurgeInput();

    Result Read(std::uint8_t* buffer, std::size_t size);
    Result Write(const std::uint8_t* bytes, std::size_t count);

    using Deadline = std::chrono::steady_clock::time_point;
    // Writes all bytes, waiting for room on the line until deadline. Returns how many the port
    // took; fewer when the deadline passed or the port failed or went away.
    std::size_t WriteAll(const std::uint8_t* bytes, std::size_t count, Deadline deadline);
    // Waits until what was written has left the port, or until deadline. True when it has.
    // Unlike a bare tcdrain, a line that does not move never holds the caller beyond deadline.
    bool Drain(Deadline deadline);

private:
    bool Fail(const std::string& what, int error);

    int fd_ = -1;
    bool exclusive_ = false; // this object made the terminal exclusive
    int baud_ = 0;
    std::string lastError_;
    int lastErrno_ = 0;
};

// Why a port would not open, in the words of the system's error but plain enough to act on:
// "permission denied", "in use by another program", "no such device" ...
std::string OpenFailureReason(int error);
