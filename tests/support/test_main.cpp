// Test entry for the binaries without Qt: the tests run in a home of their own.
#include "tests/support/own_home.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const OwnHome home;
    if (!home.Made()) return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
