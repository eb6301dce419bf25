/*
 * Checks which names PortLink::IsPortName accepts: upper-case COM and a number from 1 to 98, with
 * no leading zero.
 */
#include <gtest/gtest.h>

#include "tools/sim_unit/port_link.h"

namespace {

TEST(PortLink, PortNamesAreThoseTheLinkCanOpen)
{
    for (const char* good : {"COM1", "COM9", "COM10", "COM98"})
        EXPECT_TRUE(PortLink::IsPortName(good)) << good;
    for (const char* bad : {"COM0", "COM01", "COM99", "COM100", "com1", "COM", "COMA", "XCOM1", ""})
        EXPECT_FALSE(PortLink::IsPortName(bad)) << bad;
}

} // namespace
