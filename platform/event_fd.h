#pragma once
// An auto-reset event that poll() can wait on: Signal from any thread, Consume on the waiting
// thread. Signals given before a Consume collapse into one.

class EventFd
{
public:
    EventFd(); // IsValid() is false when the kernel gives no descriptor
    ~EventFd();
    EventFd(EventFd&& other) noexcept;
    EventFd& operator=(EventFd&& other) noexcept;
    EventFd(const EventFd&) = delete;
    EventFd& operator=(const EventFd&) = delete;

    bool IsValid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    void Signal();
    // Clears the event; true when it had been signalled.
    bool Consume();

private:
    int fd_ = -1;
};
