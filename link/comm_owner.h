#pragma once
// What the serial link needs of the window that owns it.
//
// The link's I/O thread never calls the owner directly: it posts work to the owner's thread
// (the GUI thread in the programs) through PostToOwner, and the link itself runs OnCommFrame and
// OnCommError there. A frame delivery is synchronous: the I/O thread waits until OnCommFrame has
// returned on the owner's thread, or until the link is closed, before it releases the next
// request. Errors are posted and not waited for. The idle-poll timer is made with MakeTimer and
// ticks on the owner's thread.
//
// The programs use QtCommOwner (link/qt/qt_comm_owner.h), which implements PostToOwner and
// MakeTimer over Qt's event loop; tests implement all four with a small loop of their own.
//
// Rules for the implementer:
// - PostToOwner is called from any thread and must never run the task inline; tasks run in the
//   order they were posted. Tasks still queued when the owner goes away may be dropped.
// - OnCommFrame runs while the I/O thread waits. It may send (LCommProc::SendFrame) and it may
//   even close the link, but anything that waits on the user belongs in a deferred step.
// - The owner outlives every link it owns: close and delete the link before the owner goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A repeating timer on the owner's thread, stopped until Start. Used on the owner's thread only.
class CommTimer
{
public:
    virtual ~CommTimer() = default;
    // (Re)starts the timer: the next tick comes one interval from now.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
};

class CommOwner
{
public:
    virtual ~CommOwner() = default;

    // Any thread: runs task on the owner's thread later, after the tasks posted before it.
    virtual void PostToOwner(std::function<void()> task) = 0;

    // Owner's thread: a timer whose ticks call onTick on the owner's thread. Destroying it
    // stops it for good; no tick runs after that.
    virtual std::unique_ptr<CommTimer> MakeTimer(std::function<void()> onTick) = 0;

    // Owner's thread: one complete received frame (0x10 0x02 ... as reassembled; the check byte
    // is not verified) and the milliseconds since the request in flight went out.
    virtual void OnCommFrame(const std::vector<std::uint8_t>& frame, std::uint32_t roundTripMs) = 0;

    // Owner's thread: a link error (CommError code) with its value (see lcomm.h).
    virtual void OnCommError(int code, int value) = 0;

    // Owner's thread, never with LCommProc at 9600 baud: each received byte of a bare LComm, and
    // frames of a link running at another baud rate (delivered like OnCommFrame). The editor
    // ignores both.
    virtual void OnCommChar(std::uint8_t /*byte*/) {}
    virtual void OnCommRawFrame(const std::vector<std::uint8_t>& /*frame*/, std::uint32_t /*roundTripMs*/) {}
};
