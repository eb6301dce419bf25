#pragma once
// The link's owner services over Qt: work posted from the I/O thread runs as a queued call on
// the thread that created this object (the GUI thread), and the poll timer is a QTimer there.
//
// The main window derives from QtCommOwner and implements OnCommFrame and OnCommError. It must
// close and delete its link before this base is destroyed; calls still queued then are dropped.
#include <functional>
#include <memory>

#include "link/comm_owner.h"

class QObject;

class QtCommOwner : public CommOwner
{
public:
    QtCommOwner();
    ~QtCommOwner() override;
    QtCommOwner(const QtCommOwner&) = delete;
    QtCommOwner& operator=(const QtCommOwner&) = delete;

    void PostToOwner(std::function<void()> task) override;
    std::unique_ptr<CommTimer> MakeTimer(std::function<void()> onTick) override;

private:
    // Receiver of the queued calls; living on the creating thread, it decides where they run.
    std::unique_ptr<QObject> context_;
};
