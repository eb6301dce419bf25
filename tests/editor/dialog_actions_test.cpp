// The dialogs that talk to the unit, built on their own with recorders for their actions: each
// reaches the window only through what the forms' builder hands it.

#include "tests/editor/editor_test_support.h"

#include "editor/password_edit.h"
#include "editor/tfm_id_select.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_network.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

TEST(DialogActions, EachDialogActsThroughItsCallbacksAlone)
{
    std::vector<std::string> calls;
    auto record = [&calls](std::string what) { calls.push_back(std::move(what)); };

    {
        SCOPED_TRACE("port scan");
        calls.clear();
        // The ports come back unsorted, and the scan still tries COM1 before COM3.
        TfmNetwork network([] { return QStringList{"COM3", "COM1"}; });
        network.SetActions([&](const QString& port) { record("try " + port.toStdString()); },
                           [&] { record("set id"); });
        network.StartScan();
        EXPECT_EQ(calls, std::vector<std::string>{"try COM1"});
        // Each failed result moves on to the next port; after the last fails, the set-id button is
        // enabled.
        network.SetResult(false);
        ASSERT_TRUE(WaitFor([&] { return calls.size() == 2; }, 5s));
        network.SetResult(false);
        ASSERT_TRUE(WaitFor([&] { return network.btnSetId()->isEnabled(); }, 5s));
        network.btnSetId()->click();
        EXPECT_EQ(calls, (std::vector<std::string>{"try COM1", "try COM3", "set id"}));
    }
    {
        SCOPED_TRACE("id select");
        calls.clear();
        TfmIdSelect idSelect;
        // The action receives the number typed, not the text.
        idSelect.SetIdAction([&](int id) { record("id " + std::to_string(id)); });
        idSelect.open();
        idSelect.edId()->setText("42");
        idSelect.bOk()->click();
        EXPECT_EQ(calls, std::vector<std::string>{"id 42"});
    }
    {
        SCOPED_TRACE("lock setup");
        calls.clear();
        TfmLockSetup setup;
        setup.SetActions([&](const std::string& password) { record("lock " + password); },
                         [&] { record("disconnect"); });
        setup.open();
        // OK with the edit as it opened submits 7315, then asks to disconnect before the dialog
        // goes.
        setup.btnOK()->click();
        ASSERT_TRUE(WaitFor([&] { return !setup.isVisible(); }, 5s));
        EXPECT_EQ(calls, (std::vector<std::string>{"lock 7315", "disconnect"}));
    }
    {
        SCOPED_TRACE("unlock");
        calls.clear();
        RecordingNotifier notifier;
        TfmLockPassWord unlock(notifier);
        unlock.SetActions([&](const std::string& password) { record("submit " + password); },
                          [&] { record("unlocked"); }, [&] { record("disconnect"); });
        unlock.open();
        // A wrong result reaches the user only through the notifier and keeps the dialog for
        // another try.
        unlock.edName()->setText("9999");
        unlock.btnOK()->click();
        unlock.SetResult(TfmLockPassWord::kResultWrong);
        ASSERT_TRUE(WaitFor([&] { return notifier.Count("Password Error!!") == 1; }, 5s));
        unlock.edName()->setText("1234");
        unlock.btnOK()->click();
        // Only the accepted result calls the unlocked action and closes the dialog; disconnect is
        // never called.
        unlock.SetResult(TfmLockPassWord::kResultAccepted);
        ASSERT_TRUE(WaitFor([&] { return !unlock.isVisible(); }, 5s));
        EXPECT_EQ(calls, (std::vector<std::string>{"submit 9999", "submit 1234", "unlocked"}));
    }
}

} // namespace
