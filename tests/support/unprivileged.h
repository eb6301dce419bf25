// Device modes for the scope of a test: a process running as root (as the tests do in CI)
// takes an unprivileged effective user, so that a device's mode keeps it out as it keeps out a
// user outside the device's group; root comes back when the scope ends. Anyone else stays who
// they are, as modes apply to them already.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

class Unprivileged
{
public:
    static constexpr uid_t kNobody = 65534;

    Unprivileged()
    {
        if (::geteuid() != 0) return;
        dropped_ = ::seteuid(kNobody) == 0;
        EXPECT_TRUE(dropped_) << "root could not take an unprivileged effective user";
    }
    ~Unprivileged()
    {
        if (dropped_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool dropped_ = false;
};
