#include "response/widgets/my_peq.h"

#include <gtest/gtest.h>

namespace {

// A drag sets a row's frequency and gain as one edit: nothing is raised while the change is held,
// and the setters' values stand.
TEST(TMyPEQHold, HeldChangesRaiseNothing)
{
    TMyPEQ peq;
    int changes = 0;
    QObject::connect(&peq, &TMyPEQ::OnChange, [&](TMyPEQ*) { ++changes; });
    peq.SetChangeHeld(true);
    peq.SetFreqValue(2, 2000.0f);
    peq.SetGainValue(2, -7.0f);
    EXPECT_EQ(changes, 0);
    EXPECT_NEAR(peq.GetFreqValue(2), 2000.0, 0.01);
    EXPECT_EQ(peq.GetGainValue(2), -7.0);
    peq.SetChangeHeld(false);
    peq.SetGainValue(2, -6.0f);
    EXPECT_EQ(changes, 1);
}

} // namespace
