/*
 * Checks that ErrorText passes a message through unchanged and still gives a text for an empty,
 * blank or null one.
 */
#include "editor/error_text.h"

#include <gtest/gtest.h>

TEST(ErrorText, AnExceptionWithoutMessageStillGivesTheBoxAText)
{
    EXPECT_EQ(ErrorText("Port gone"), "Port gone");
    EXPECT_FALSE(ErrorText("").isEmpty());
    EXPECT_FALSE(ErrorText("  ").isEmpty());
    EXPECT_FALSE(ErrorText(nullptr).isEmpty());
}
