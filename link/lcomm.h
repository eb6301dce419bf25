#pragma once
// The serial link to the processor.
//
// LComm owns the port, one write buffer and an I/O thread that writes, reads, rewrites an
// unanswered frame and reports failures. LCommProc adds what the editor relies on: one frame in
// flight with a request queue behind it, replacement of a waiting settings change by a newer one
// of the same control, the idle poll, reassembly of received bytes into frames and delivery of
// each frame with its round-trip time to the owner (see comm_owner.h).
//
// Threads: everything here is called on the owner's thread (the GUI thread), except what the I/O
// thread calls itself (OnReceiveChar, OnCommError, DeliverFrame, SendNext after a delivery).
// Close may be called at any moment on the owner's thread, also from inside a frame handler or
// while a delivery waits: it never deadlocks, and after it returns nothing of this link reaches
// the owner any more, except error 5 when the I/O thread would not end in time.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "link/comm_owner.h"
#include "link/frame_reassembler.h"
#include "link/line_wait.h"
#include "platform/event_fd.h"
#include "platform/port_list.h"
#include "platform/serial_port.h"

// Codes of OnCommError.
enum CommError : int
{
    // The frame in flight was rewritten retry-count times and five more reply waits passed in
    // silence. Value: the addressed device id (byte 3 of the write buffer). The thread goes on.
    CE_NO_REPLY = 0,
    // The port failed or vanished (adapter pulled, pseudo-terminal's other end closed). Reported
    // once; the thread ends. Value: byte 2 of the write buffer (0).
    CE_WAIT_EVENT = 1,
    // Completing a pending read failed. The port layer reads without pending reads, so this code
    // is kept for the owner's sake but not produced. Value: byte 2 of the write buffer.
    CE_READ_PENDING = 2,
    // A read failed; the thread goes on. Value: byte 2 of the write buffer.
    CE_READ = 3,
    // The I/O thread had not ended 5000 ms after the stop request. Value: 0.
    CE_CLOSE_TIMEOUT = 5,
    // The thread's wait itself failed; the thread ends. Value: byte 3 of the write buffer.
    CE_WAIT_RESULT = 6,
};

class LComm
{
public:
    static constexpr int kWriteBufferSize = 1024;
    static constexpr int kDefaultTimeOut = 800;
    // An unanswered frame is rewritten retry-count times, then reported after this many more
    // reply waits in silence. Whoever waits for the link to give up counts with these.
    static constexpr int kDefaultRetryCount = 2;
    static constexpr int kSilentWaitsToReport = 5;
    static constexpr std::chrono::milliseconds kCloseWait{5000};
    static constexpr int kDefaultDrainMs = 100;

    // ports maps the number given to Open to the device to open; wait is how the I/O thread
    // waits for the line (none: on the system clock).
    explicit LComm(CommOwner& owner, PortResolver ports = SystemPortResolver(),
                   std::shared_ptr<LineWait> wait = nullptr);
    virtual ~LComm();
    LComm(const LComm&) = delete;
    LComm& operator=(const LComm&) = delete;

    // Opens port COMn (n = 1..98) at baud (1200..128000) with byteSize, parity and stopBits as in
    // SerialSettings, and starts the I/O thread. False, with everything closed, when the link is
    // open already, the port is unknown, or it cannot be opened or configured.
    virtual bool Open(int port, int baud, int byteSize, int parity, int stopBits);
    // Why the last Open failed, as the system said it (an errno value; ENODEV for a port number
    // that names no device); 0 after a success, or when Open refused its arguments.
    int OpenError() const { return openError_; }
    // Stops the I/O thread (waiting at most 5000 ms, else error 5), purges and closes the port.
    virtual void Close();
    // Closes as Close does, but lets the line settle first: the frame in flight is written to
    // its end, then `frame`, and the port is drained for at most drainMs before it is purged.
    // For the last word to the units on the bus, such as the release when the editor leaves.
    // Safe at the same moments as Close; with the port gone it closes all the same.
    virtual void CloseAfter(const std::vector<std::uint8_t>& frame, int drainMs = kDefaultDrainMs);
    // Only while open: the bytes become the write buffer and the I/O thread writes them. A
    // request longer than the write buffer is refused.
    virtual void SendBuf(const std::uint8_t* bytes, int count);
    virtual void SendData(const std::vector<std::uint8_t>& frame);
    // I/O thread: one received byte. Here: handed to the owner's OnCommChar.
    virtual void OnReceiveChar(std::uint8_t byte);
    // Posts a CommError to the owner's OnCommError.
    virtual void OnCommError(int code, int value);
    // Reply wait in ms, used from the I/O thread's next wait on.
    virtual void SetTimeOut(int ms);
    int GetTimeOut() const;
    void SetRetryCount(int count);

    // The open flag: set by Open, cleared by Close and when the I/O thread ends by itself.
    bool IsOpen() const;

protected:
    CommOwner& Owner() const { return owner_; }
    int PortBaudRate() const { return baudRate_; }

    // I/O thread: hands a frame to the owner's thread and waits until the handler has returned
    // or the link is being closed. False when the link is being closed.
    bool DeliverToOwner(std::vector<std::uint8_t> frame, std::uint32_t roundTripMs, bool raw);
    // True from the moment Close begins.
    bool Stopping() const;
    // The frame in the write buffer is not rewritten any more.
    void DropRewrites();
    // I/O thread: an answer has come to the frame written last. It is neither rewritten nor
    // reported unanswered; the link waits for the next frame to be handed over.
    void FrameAnswered();

    // Stops and joins the I/O thread without a time bound; for destructors, which must not free
    // what the thread uses while it runs.
    void EndThread();

private:
    // What posted work and the I/O thread share for one open-close cycle. Posted work holds it
    // by shared_ptr, so it may run after the link is gone and find it stopped.
    struct Session
    {
        std::mutex mutex;
        std::condition_variable wake;
        bool stopping = false;
        bool delivered = false;
        bool threadEnded = false;
        // Set by CloseAfter before the stop: the frame that goes out last, and whether it has.
        std::optional<std::vector<std::uint8_t>> finalFrame;
        int finalDrainMs = 0;
        bool finalWritten = false;
        bool finalDrained = false; // it and all before it have left the port
    };

    void Init();
    void Shutdown(const std::vector<std::uint8_t>* finalFrame, int drainMs);
    // Closes the events and the port. The port is purged in both directions, or, when
    // everything written has left it, of its input only.
    void CloseHandles(bool drained = false);
    // Writes what is left of the frame in flight and then the final frame, and drains the port.
    // On the I/O thread as it ends, or on the closing thread when no I/O thread runs any more.
    void WriteFinalFrame(Session& session);
    void ThreadProc(std::shared_ptr<Session> session);
    // I/O thread helpers; each returns false when the thread must end.
    bool ReadAvailable(int& readFailures, bool hungUp);
    // Moves what is to be written into pendingOut_: frames handed over and not yet written, in
    // order, or, for a rewrite of a frame already written, the write buffer once more.
    void TakeWriteBuffer(bool rewrite);
    bool WriteBuffer(bool rewrite);
    bool FlushPending();
    bool OnSilentWait(int& silentWaits, int& resends);
    std::uint8_t WriteBufferByte(int index) const;
    void PostError(int code, int value, bool evenWhenStopped);

    CommOwner& owner_;
    PortResolver ports_;
    std::shared_ptr<LineWait> wait_;

    // Port lock: the port's set-up, reads and writes.
    std::mutex portLock_;
    SerialPort port_;
    std::thread thread_;
    std::optional<EventFd> stopEvent_;
    std::optional<EventFd> writeEvent_;
    int baudRate_ = 0;
    int openError_ = 0;
    std::shared_ptr<Session> session_;

    // Guards what both threads reach besides the port: the open flag, the write buffer and its
    // length, the reply wait and the retry count.
    mutable std::mutex stateLock_;
    bool open_ = false;
    std::uint8_t writeBuffer_[kWriteBufferSize]{};
    int writeLength_ = 0;
    bool writeTaken_ = true; // the write buffer's frame has gone to pendingOut_
    bool answered_ = false;  // an answer came after it had gone
    // Frames handed over before the one in the write buffer and not yet written, oldest first.
    std::vector<std::uint8_t> unwritten_;
    int timeOut_ = kDefaultTimeOut;
    int retryCount_ = kDefaultRetryCount;

    // I/O thread only: bytes of a write the port has not taken yet.
    std::vector<std::uint8_t> pendingOut_;
};

class LCommProc : public LComm
{
public:
    static constexpr int kPollInterval = 2000;
    static constexpr int kPollTimeOut = 2000;

    explicit LCommProc(CommOwner& owner, PortResolver ports = SystemPortResolver(),
                       std::shared_ptr<LineWait> wait = nullptr);
    ~LCommProc() override;

    // Creates the idle-poll timer, then opens as LComm::Open.
    bool Open(int port, int baud, int byteSize, int parity, int stopBits) override;
    // Stops the poll, empties the queue, closes as LComm::Close, deletes the timer.
    void Close() override;
    // The same, closing as LComm::CloseAfter: the queue is dropped, the frame in flight is not.
    void CloseAfter(const std::vector<std::uint8_t>& frame, int drainMs = kDefaultDrainMs) override;

    // A request that the unit need answer only once at a time (the level request, which a timer
    // hands over again and again): it is not queued while a frame of its command waits or is in
    // flight, so a unit slower than the timer never piles them up in front of the user's edits.
    // A frame so skipped counts as never handed over.
    static constexpr int kAppendUnlessPending = 2;

    // The one way the editor sends. append 0 (settings changes) may replace a waiting frame of
    // the same control; append 1 always queues; kAppendUnlessPending queues when no frame of the
    // same command waits or is in flight, and drops the frame otherwise.
    void SendFrame(const std::vector<std::uint8_t>& frame, int append);
    // Removes the waiting frames of this command; the one in flight goes on. Returns how many.
    std::size_t DropWaiting(std::uint8_t command);
    // True while a frame of this command waits in the queue or is in flight.
    bool IsPending(std::uint8_t command) const;
    // Queue-or-send like SendFrame with append 0.
    void SendBuf(const std::uint8_t* bytes, int count) override;
    void SendData(const std::vector<std::uint8_t>& frame) override;
    // Releases the next queued frame, or ends the busy state when none waits. Called by the I/O
    // thread after each delivery.
    void SendNext();
    // Gives up the frame in flight unanswered: it is not written again, and the next queued frame
    // goes out (or the link falls idle). For the device-id scan, which moves on from a silent id.
    void AbandonFrameInFlight();

    void SetPollId(std::uint8_t id);
    void SetPollPause(bool pause);
    // The idle poll goes out this long after the last request (default 2000 ms). Values below
    // 1 are ignored.
    void SetPollInterval(int ms);
    // The reply wait that every idle poll sets (default 2000 ms; the model's idle-poll wait).
    void SetPollTimeOut(int ms);
    void SetTimeOut(int ms) override;

    // I/O thread: reassembles frames.
    void OnReceiveChar(std::uint8_t byte) override;

    // For tests and diagnostics: frames waiting behind the one in flight.
    std::size_t QueuedCount() const;
    bool IsBusy() const;

protected:
    // I/O thread: hands a reassembled frame to the owner, then, when it is an answer (a frame
    // with its trailer), releases the next request. An answer also ends the frame in flight's
    // rewrites, before the owner sees it.
    void DeliverFrame(const std::vector<std::uint8_t>& frame, bool answer);

private:
    using Frame = std::vector<std::uint8_t>;
    using Clock = std::chrono::steady_clock;

    void OnPollTimer();
    void DropQueue();
    void QueueOrSend(const Frame& frame, int append);
    void SendNow(const Frame& frame); // queue lock held
    bool PendingLocked(std::uint8_t command) const;

    // Guards the queue state: busy, the command in flight, queue, target, last key, send time,
    // poll settings.
    mutable std::mutex queueLock_;
    bool pollPause_ = false;
    bool busy_ = false;
    FrameReassembler reassembler_; // I/O thread only
    std::optional<Frame> lastKey_; // what the frame handed over last is a change of
    std::deque<Frame> queue_;
    std::optional<std::size_t> target_;    // index into queue_
    std::optional<std::uint8_t> inFlight_; // command of the frame in flight, while busy
    std::unique_ptr<CommTimer> pollTimer_;
    int pollInterval_ = kPollInterval;
    int pollTimeOut_ = kPollTimeOut;
    std::uint8_t pollId_ = 1;
    Clock::time_point sendTime_{};
};
