#include "link/lcomm.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include <poll.h>

#include "link/commands.h"
#include "link/lcmd.h"

namespace {

constexpr int kLowestBaud = 1200;
constexpr int kHighestBaud = 128000;
constexpr int kFrameBaud = 9600;      // frames go to OnCommFrame only at this rate
constexpr int kByteWiseBaud = 115200; // at this rate every byte is delivered alone

} // namespace

// ---------------------------------------------------------------------------------------------
// LComm

LComm::LComm(CommOwner& owner, PortResolver ports, std::shared_ptr<LineWait> wait)
    : owner_(owner), ports_(std::move(ports)), wait_(std::move(wait))
{
    if (!wait_) wait_ = std::make_shared<SystemLineWait>();
    Init();
}

void LComm::Init()
{
    std::lock_guard lock(stateLock_);
    open_ = false;
    std::memset(writeBuffer_, 0, sizeof writeBuffer_);
    writeLength_ = 0;
    writeTaken_ = true;
    answered_ = false;
    unwritten_.clear();
    timeOut_ = kDefaultTimeOut;
    retryCount_ = kDefaultRetryCount;
}

LComm::~LComm()
{
    if (IsOpen()) LComm::Close();
    EndThread();
    CloseHandles();
}

bool LComm::Open(int port, int baud, int byteSize, int parity, int stopBits)
{
    openError_ = 0;
    if (port < kLowestPortNumber || port > kHighestPortNumber || baud < kLowestBaud || baud > kHighestBaud)
        return false;
    if (IsOpen()) return false;
    if (thread_.joinable()) {
        // The previous thread ended by itself, or is still finishing after a late close.
        std::unique_lock lock(session_->mutex);
        if (!session_->threadEnded) return false;
        lock.unlock();
        thread_.join();
        CloseHandles();
    }

    std::optional<std::string> device = ports_ ? ports_(port) : std::nullopt;
    if (!device) {
        openError_ = ENODEV;
        return false;
    }
    {
        std::lock_guard lock(portLock_);
        if (!port_.Open(*device, SerialSettings{baud, byteSize, parity, stopBits})) {
            openError_ = port_.LastErrno();
            return false;
        }
        port_.Purge();
    }
    baudRate_ = baud;
    stopEvent_.emplace();
    writeEvent_.emplace();
    if (!stopEvent_->IsValid() || !writeEvent_->IsValid()) {
        CloseHandles();
        return false;
    }
    session_ = std::make_shared<Session>();
    pendingOut_.clear();
    {
        std::lock_guard lock(stateLock_);
        std::memset(writeBuffer_, 0, sizeof writeBuffer_);
        writeLength_ = 0;
        writeTaken_ = true;
        answered_ = false;
        unwritten_.clear();
        open_ = true; // before the thread starts: it clears the flag when it ends by itself
    }
    try {
        thread_ = std::thread(&LComm::ThreadProc, this, session_);
    } catch (const std::system_error&) {
        {
            std::lock_guard lock(stateLock_);
            open_ = false;
        }
        CloseHandles();
        return false;
    }
    return true;
}

void LComm::Close()
{
    Shutdown(nullptr, 0);
}

void LComm::CloseAfter(const std::vector<std::uint8_t>& frame, int drainMs)
{
    Shutdown(&frame, drainMs);
}

void LComm::Shutdown(const std::vector<std::uint8_t>* finalFrame, int drainMs)
{
    std::shared_ptr<Session> session = session_;
    if (session) {
        std::lock_guard lock(session->mutex);
        if (finalFrame && !session->stopping && finalFrame->size() <= kWriteBufferSize) {
            session->finalFrame = *finalFrame;
            session->finalDrainMs = std::max(0, drainMs);
        }
        session->stopping = true;
        session->wake.notify_all(); // a delivery that waits for the owner gives up
    }
    if (stopEvent_) stopEvent_->Signal();
    {
        std::lock_guard lock(stateLock_);
        open_ = false;
    }
    if (thread_.joinable()) {
        bool ended;
        {
            std::unique_lock lock(session->mutex);
            ended = session->wake.wait_for(lock, kCloseWait, [&] { return session->threadEnded; });
        }
        if (!ended) {
            // The thread still uses the port and the events; the destructor (or the next Open,
            // once the thread has ended) releases them.
            OnCommError(CE_CLOSE_TIMEOUT, 0);
            return;
        }
        thread_.join();
    }
    // The I/O thread had ended by itself before it could write the final frame: no delivery can
    // wait any more, so it is written from here, for what the port is still worth.
    bool drained = false;
    if (session) {
        WriteFinalFrame(*session);
        std::lock_guard lock(session->mutex);
        drained = session->finalDrained;
    }
    CloseHandles(drained);
}

void LComm::EndThread()
{
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(session_->mutex);
        session_->stopping = true;
        session_->wake.notify_all();
    }
    if (stopEvent_) stopEvent_->Signal();
    thread_.join();
}

void LComm::CloseHandles(bool drained)
{
    stopEvent_.reset();
    writeEvent_.reset();
    std::lock_guard lock(portLock_);
    if (port_.IsOpen()) {
        if (drained)
            port_.PurgeInput();
        else
            port_.Purge();
        port_.Close();
    }
    pendingOut_.clear();
}

void LComm::SendBuf(const std::uint8_t* bytes, int count)
{
    if (count < 0 || count > kWriteBufferSize || (count > 0 && !bytes)) return;
    {
        std::lock_guard lock(stateLock_);
        if (!open_) return;
        // Two frames released before the I/O thread wakes (two replies in one read): the
        // earlier one still goes out, and first.
        if (!writeTaken_) unwritten_.insert(unwritten_.end(), writeBuffer_, writeBuffer_ + writeLength_);
        std::memcpy(writeBuffer_, bytes, static_cast<std::size_t>(count));
        writeLength_ = count;
        writeTaken_ = false;
        answered_ = false;
    }
    // Only ever called while the events exist: they live from Open until the thread has ended.
    if (writeEvent_) writeEvent_->Signal();
}

void LComm::SendData(const std::vector<std::uint8_t>& frame)
{
    LComm::SendBuf(frame.data(), static_cast<int>(std::min<std::size_t>(frame.size(), kWriteBufferSize + 1)));
}

void LComm::OnReceiveChar(std::uint8_t byte)
{
    std::shared_ptr<Session> session = session_;
    CommOwner* owner = &owner_;
    owner_.PostToOwner([session, owner, byte] {
        {
            std::lock_guard lock(session->mutex);
            if (session->stopping) return;
        }
        owner->OnCommChar(byte);
    });
}

void LComm::OnCommError(int code, int value)
{
    // Reports of a closed link would reach an owner that has moved on (to the next port of a
    // scan, say); only the report of the close itself still goes out.
    PostError(code, value, code == CE_CLOSE_TIMEOUT);
}

void LComm::PostError(int code, int value, bool evenWhenStopped)
{
    std::shared_ptr<Session> session = session_;
    CommOwner* owner = &owner_;
    owner_.PostToOwner([session, owner, code, value, evenWhenStopped] {
        if (session && !evenWhenStopped) {
            std::lock_guard lock(session->mutex);
            if (session->stopping) return;
        }
        owner->OnCommError(code, value);
    });
}

void LComm::SetTimeOut(int ms)
{
    std::lock_guard lock(stateLock_);
    timeOut_ = ms;
}

int LComm::GetTimeOut() const
{
    std::lock_guard lock(stateLock_);
    return timeOut_;
}

void LComm::SetRetryCount(int count)
{
    std::lock_guard lock(stateLock_);
    retryCount_ = count;
}

void LComm::DropRewrites()
{
    std::lock_guard lock(stateLock_);
    // A frame not written yet was accepted all the same: it still goes out once.
    if (writeTaken_) writeBuffer_[0] = 0;
}

void LComm::FrameAnswered()
{
    std::lock_guard lock(stateLock_);
    // A reply to a frame that has not gone out yet answers some earlier one.
    if (writeTaken_) answered_ = true;
}

bool LComm::IsOpen() const
{
    std::lock_guard lock(stateLock_);
    return open_;
}

bool LComm::Stopping() const
{
    std::shared_ptr<Session> session = session_;
    if (!session) return false;
    std::lock_guard lock(session->mutex);
    return session->stopping;
}

bool LComm::DeliverToOwner(std::vector<std::uint8_t> frame, std::uint32_t roundTripMs, bool raw)
{
    std::shared_ptr<Session> session = session_;
    {
        std::lock_guard lock(session->mutex);
        if (session->stopping) return false;
        session->delivered = false;
    }
    CommOwner* owner = &owner_;
    owner_.PostToOwner([session, owner, frame = std::move(frame), roundTripMs, raw] {
        {
            std::lock_guard lock(session->mutex);
            if (session->stopping) return;
        }
        // Release the I/O thread however the handler leaves.
        struct Release
        {
            Session& s;
            ~Release()
            {
                std::lock_guard lock(s.mutex);
                s.delivered = true;
                s.wake.notify_all();
            }
        } release{*session};
        if (raw)
            owner->OnCommRawFrame(frame, roundTripMs);
        else
            owner->OnCommFrame(frame, roundTripMs);
    });
    std::unique_lock lock(session->mutex);
    session->wake.wait(lock, [&] { return session->delivered || session->stopping; });
    return !session->stopping;
}

std::uint8_t LComm::WriteBufferByte(int index) const
{
    std::lock_guard lock(stateLock_);
    return writeBuffer_[index];
}

void LComm::ThreadProc(std::shared_ptr<Session> session)
{
    int silentWaits = 0;
    int resends = 0;
    int readFailures = 0;
    for (;;) {
        pollfd fds[3] = {
            {port_.Fd(), static_cast<short>(POLLIN | (pendingOut_.empty() ? 0 : POLLOUT)), 0},
            {writeEvent_->Fd(), POLLIN, 0},
            {stopEvent_->Fd(), POLLIN, 0},
        };
        // A negative reply wait never times out, as an infinite wait would not.
        int n = wait_->Poll(fds, 3, std::max(-1, GetTimeOut()));
        if (n < 0) {
            if (errno == EINTR) continue;
            OnCommError(CE_WAIT_RESULT, WriteBufferByte(3));
            break;
        }
        if (fds[2].revents != 0 || Stopping()) break;
        if (n == 0) {
            if (!OnSilentWait(silentWaits, resends)) break;
            continue;
        }
        if ((fds[0].revents | fds[1].revents) & POLLNVAL) {
            OnCommError(CE_WAIT_RESULT, WriteBufferByte(3));
            break;
        }
        // A hang-up shows as POLLHUP/POLLERR; the read then says whether bytes are left first.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            if (!ReadAvailable(readFailures, (fds[0].revents & (POLLHUP | POLLERR)) != 0)) break;
        }
        if (fds[1].revents & POLLIN) {
            writeEvent_->Consume();
            resends = 0;
            if (!WriteBuffer(false)) break;
        } else if (fds[0].revents & POLLOUT) {
            if (!FlushPending()) break;
        }
    }
    {
        std::lock_guard lock(stateLock_);
        open_ = false;
    }
    WriteFinalFrame(*session);
    std::lock_guard lock(session->mutex);
    session->threadEnded = true;
    session->wake.notify_all();
}

void LComm::WriteFinalFrame(Session& session)
{
    std::vector<std::uint8_t> frame;
    int drainMs;
    {
        std::lock_guard lock(session.mutex);
        if (!session.stopping || !session.finalFrame || session.finalWritten) return;
        session.finalWritten = true;
        frame = std::move(*session.finalFrame);
        drainMs = session.finalDrainMs;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(drainMs);
    // A frame handed over but not yet taken up is the frame in flight all the same: it goes
    // out whole before the final one, never cut short.
    if (writeEvent_) writeEvent_->Consume();
    TakeWriteBuffer(false);
    pendingOut_.insert(pendingOut_.end(), frame.begin(), frame.end());
    bool drained = false;
    {
        std::lock_guard lock(portLock_);
        if (port_.IsOpen() &&
            port_.WriteAll(pendingOut_.data(), pendingOut_.size(), deadline) == pendingOut_.size())
            drained = port_.Drain(deadline);
        pendingOut_.clear();
    }
    std::lock_guard lock(session.mutex);
    session.finalDrained = drained;
}

bool LComm::OnSilentWait(int& silentWaits, int& resends)
{
    int retryCount;
    bool rewrite;
    {
        std::lock_guard lock(stateLock_);
        // Silence after an answer is an idle line, not a lost reply: written again, the frame
        // would make the unit carry out once more a command the user gave once.
        if (answered_) return true;
        retryCount = retryCount_;
        rewrite = writeBuffer_[0] != 0;
    }
    if (resends < retryCount) {
        silentWaits = 0;
        ++resends;
        if (rewrite) return WriteBuffer(true);
    } else if (silentWaits >= kSilentWaitsToReport - 1) {
        resends = 0;
        std::uint8_t id;
        {
            std::lock_guard lock(stateLock_);
            if (writeTaken_) writeBuffer_[0] = 0; // reported: no further rewrites of this frame
            id = writeBuffer_[3];
        }
        OnCommError(CE_NO_REPLY, id);
    } else {
        ++silentWaits;
    }
    return true;
}

bool LComm::ReadAvailable(int& readFailures, bool hungUp)
{
    std::uint8_t bytes[256];
    for (;;) {
        SerialPort::Result result;
        {
            std::lock_guard lock(portLock_);
            result = port_.Read(bytes, sizeof bytes);
        }
        switch (result.status) {
        case SerialPort::Status::Ok:
            readFailures = 0;
            for (std::size_t i = 0; i < result.count; ++i) {
                if (Stopping()) return true;
                OnReceiveChar(bytes[i]);
            }
            break;
        case SerialPort::Status::WouldBlock:
            if (!hungUp) return true;
            // Hung up with nothing left to read: waiting again would wake at once, for ever.
            [[fallthrough]];
        case SerialPort::Status::Gone:
            // Reported once; going on would only wake up to the same hang-up again.
            OnCommError(CE_WAIT_EVENT, WriteBufferByte(2));
            return false;
        case SerialPort::Status::Failed:
            if (++readFailures > 1) {
                // The same failure straight again: the port is no longer usable.
                OnCommError(CE_WAIT_EVENT, WriteBufferByte(2));
                return false;
            }
            OnCommError(CE_READ, WriteBufferByte(2));
            return true;
        }
    }
}

void LComm::TakeWriteBuffer(bool rewrite)
{
    std::lock_guard lock(stateLock_);
    if (writeTaken_) {
        if (rewrite) pendingOut_.insert(pendingOut_.end(), writeBuffer_, writeBuffer_ + writeLength_);
        return;
    }
    // Not written yet: a rewrite that comes first writes it as the write request would, once.
    pendingOut_.insert(pendingOut_.end(), unwritten_.begin(), unwritten_.end());
    unwritten_.clear();
    pendingOut_.insert(pendingOut_.end(), writeBuffer_, writeBuffer_ + writeLength_);
    writeTaken_ = true;
}

bool LComm::WriteBuffer(bool rewrite)
{
    TakeWriteBuffer(rewrite);
    return FlushPending();
}

bool LComm::FlushPending()
{
    while (!pendingOut_.empty()) {
        SerialPort::Result result;
        {
            std::lock_guard lock(portLock_);
            result = port_.Write(pendingOut_.data(), pendingOut_.size());
        }
        switch (result.status) {
        case SerialPort::Status::Ok:
            pendingOut_.erase(pendingOut_.begin(),
                              pendingOut_.begin() + static_cast<std::ptrdiff_t>(result.count));
            break;
        case SerialPort::Status::WouldBlock: return true; // POLLOUT brings us back
        case SerialPort::Status::Gone: OnCommError(CE_WAIT_EVENT, WriteBufferByte(2)); return false;
        case SerialPort::Status::Failed:
            // Lost on the line as far as the unit is concerned; the reply wait takes it from here.
            pendingOut_.clear();
            return true;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// LCommProc

LCommProc::LCommProc(CommOwner& owner, PortResolver ports, std::shared_ptr<LineWait> wait)
    : LComm(owner, std::move(ports), std::move(wait))
{
}

LCommProc::~LCommProc()
{
    // The I/O thread calls into this class: it must be gone before our part is.
    if (IsOpen()) LCommProc::Close();
    EndThread();
    pollTimer_.reset();
}

bool LCommProc::Open(int port, int baud, int byteSize, int parity, int stopBits)
{
    if (IsOpen()) return false;
    {
        std::lock_guard lock(queueLock_);
        busy_ = false;
        queue_.clear();
        target_.reset();
        lastKey_.reset();
        inFlight_.reset();
    }
    reassembler_.Reset();
    pollTimer_ = Owner().MakeTimer([this] { OnPollTimer(); });
    if (pollTimer_) pollTimer_->Start(pollInterval_);
    if (LComm::Open(port, baud, byteSize, parity, stopBits)) return true;
    pollTimer_.reset();
    return false;
}

void LCommProc::Close()
{
    DropQueue();
    LComm::Close();
    pollTimer_.reset();
}

void LCommProc::CloseAfter(const std::vector<std::uint8_t>& frame, int drainMs)
{
    DropQueue();
    LComm::CloseAfter(frame, drainMs);
    pollTimer_.reset();
}

void LCommProc::DropQueue()
{
    if (pollTimer_) pollTimer_->Stop();
    std::lock_guard lock(queueLock_);
    queue_.clear();
    target_.reset();
}

void LCommProc::SendFrame(const std::vector<std::uint8_t>& frame, int append)
{
    if (!IsOpen()) return;
    if (frame.empty() || frame.size() > static_cast<std::size_t>(kWriteBufferSize)) return;
    // The idle poll fires one interval after the last request.
    if (pollTimer_) pollTimer_->Start(pollInterval_);
    QueueOrSend(frame, append);
}

namespace {

std::optional<std::uint8_t> CommandOf(const std::vector<std::uint8_t>& frame)
{
    if (frame.size() <= CommandFrame::kCommandOffset) return std::nullopt;
    return frame[CommandFrame::kCommandOffset];
}

} // namespace

void LCommProc::QueueOrSend(const Frame& frame, int append)
{
    std::lock_guard lock(queueLock_);
    if (append == kAppendUnlessPending) {
        const auto command = CommandOf(frame);
        if (command && PendingLocked(*command)) return;
    }
    std::optional<Frame> key = mcs::ChangeKey(frame);
    if (!busy_) {
        busy_ = true;
        SendNow(frame);
    } else if (append != 0) {
        queue_.push_back(frame);
    } else if (target_ && key && lastKey_ == key && mcs::ChangeKey(queue_[*target_]) == key) {
        // A newer value of the control whose change still waits: only the newest goes out, in the
        // older one's place.
        queue_[*target_] = frame;
    } else {
        queue_.push_back(frame);
        target_ = queue_.size() - 1;
    }
    lastKey_ = std::move(key);
}

bool LCommProc::PendingLocked(std::uint8_t command) const
{
    if (busy_ && inFlight_ == command) return true;
    for (const Frame& waiting : queue_)
        if (CommandOf(waiting) == command) return true;
    return false;
}

bool LCommProc::IsPending(std::uint8_t command) const
{
    std::lock_guard lock(queueLock_);
    return PendingLocked(command);
}

std::size_t LCommProc::DropWaiting(std::uint8_t command)
{
    std::lock_guard lock(queueLock_);
    std::deque<Frame> kept;
    std::optional<std::size_t> target;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (CommandOf(queue_[i]) == command) continue;
        if (target_ == i) target = kept.size();
        kept.push_back(std::move(queue_[i]));
    }
    const std::size_t dropped = queue_.size() - kept.size();
    queue_ = std::move(kept);
    target_ = target;
    return dropped;
}

void LCommProc::SendNow(const Frame& frame)
{
    sendTime_ = Clock::now();
    inFlight_ = CommandOf(frame);
    LComm::SendData(frame);
}

void LCommProc::SendBuf(const std::uint8_t* bytes, int count)
{
    if (count <= 0 || !bytes) return;
    SendFrame(Frame(bytes, bytes + count), 0);
}

void LCommProc::SendData(const std::vector<std::uint8_t>& frame)
{
    SendFrame(frame, 0);
}

void LCommProc::SendNext()
{
    std::lock_guard lock(queueLock_);
    if (queue_.empty()) {
        busy_ = false;
        inFlight_.reset();
        return;
    }
    Frame next = std::move(queue_.front());
    queue_.pop_front();
    if (target_) {
        if (*target_ == 0)
            target_.reset();
        else
            --*target_;
    }
    SendNow(next);
}

void LCommProc::AbandonFrameInFlight()
{
    DropRewrites();
    SendNext();
}

void LCommProc::SetPollId(std::uint8_t id)
{
    std::lock_guard lock(queueLock_);
    pollId_ = id;
}

void LCommProc::SetPollPause(bool pause)
{
    std::lock_guard lock(queueLock_);
    pollPause_ = pause;
}

void LCommProc::SetPollInterval(int ms)
{
    if (ms < 1) return;
    pollInterval_ = ms;
    // A running timer takes the new interval from now on.
    if (pollTimer_ && IsOpen()) pollTimer_->Start(pollInterval_);
}

void LCommProc::SetPollTimeOut(int ms)
{
    std::lock_guard lock(queueLock_);
    pollTimeOut_ = ms;
}

void LCommProc::SetTimeOut(int ms)
{
    LComm::SetTimeOut(ms);
}

std::size_t LCommProc::QueuedCount() const
{
    std::lock_guard lock(queueLock_);
    return queue_.size();
}

bool LCommProc::IsBusy() const
{
    std::lock_guard lock(queueLock_);
    return busy_;
}

void LCommProc::OnReceiveChar(std::uint8_t byte)
{
    if (PortBaudRate() == kByteWiseBaud) {
        DeliverFrame(Frame{byte}, true);
        return;
    }
    // A frame start met in noise (a lone 10 02, a LEN of 255) would swallow every reply and
    // every rewrite after it until its LEN is made up. A partial frame that the line has left
    // alone for a whole reply wait is given up, so the answer to the rewrite is read as such.
    const auto now = Clock::now();
    if (const int wait = GetTimeOut(); wait >= 0)
        reassembler_.DropStale(now, std::chrono::milliseconds(wait));
    // A frame without its trailer (LEN damaged, bytes lost) reads as damaged and answers
    // nothing: the request in flight stays, and is written again after the reply wait as for a
    // reply that never came. Releasing the next request here would leave the unanswered one to
    // the idle poll, which takes the write buffer and never gives it back.
    if (auto frame = reassembler_.Push(byte, now)) DeliverFrame(*frame, HasFrameTrailer(*frame));
}

void LCommProc::DeliverFrame(const Frame& frame, bool answer)
{
    std::uint32_t roundTrip;
    {
        std::lock_guard lock(queueLock_);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sendTime_).count();
        constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
        roundTrip = ms >= static_cast<decltype(ms)>(kMax)
                        ? kMax
                        : static_cast<std::uint32_t>(std::max<decltype(ms)>(ms, 0));
    }
    // The frame in flight has its answer: it is not written again when its reply wait runs out.
    // Only a frame that has gone out is marked (the guard in FrameAnswered): a second copy of a
    // reply, read before the frame that the first copy released is written, leaves that frame
    // waiting for a reply of its own.
    if (answer) FrameAnswered();
    // Any answer releases the next request: replies are not matched to requests.
    if (DeliverToOwner(frame, roundTrip, PortBaudRate() != kFrameBaud) && answer) SendNext();
}

void LCommProc::OnPollTimer()
{
    std::uint8_t id;
    int timeOut;
    {
        std::lock_guard lock(queueLock_);
        if (busy_ || !queue_.empty() || pollPause_) return;
        id = pollId_;
        timeOut = pollTimeOut_;
    }
    SetTimeOut(timeOut);
    SendFrame(LCmd(id, mcs::kKeepAlive).GetFrame(LCmd::kModeFrame), 0);
}
