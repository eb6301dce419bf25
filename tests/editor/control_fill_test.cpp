// The window's fill is open while any of its scopes is, so fills may nest.
#include "editor/control_fill.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlFill, AnInnerScopeLeavesTheOuterOneOpen)
{
    ControlFill fill;
    EXPECT_FALSE(fill.Active());
    {
        ControlFill::Scope outer(fill);
        {
            ControlFill::Scope inner(fill);
            EXPECT_TRUE(fill.Active());
        }
        EXPECT_TRUE(fill.Active()) << "the start-up fill holds the window's own";
    }
    EXPECT_FALSE(fill.Active());
}

} // namespace
