// The component editor's computer picker with the client library present: a top-level listing
// that fails tells the user the library's error and opens no selector.
#include "instruments/editors/ti_editor_pickers.h"
#include "instruments/opc/ti_opc_computer_selector.h"
#include "standin.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <string>

namespace {

TEST(ComputerPicker, AFailedTopLevelListingShowsTheErrorAndOpensNoSelector)
{
    OPC_REQUIRE_MODE("full");
    StandIn lib = StandIn::Get();
    QWidget owner;
    auto* picker = new TiComponentEditorComputerPicker(&owner);
    picker->ComputerName = "Before";
    int changes = 0;
    picker->OnChange = [&](QObject*) { ++changes; };
    owner.show();
    lib.FailTopLevelEntry(2, "network path not found");
    lib.ClearLog();

    // A selector that opens anyway is noted and sent away, so that the click returns.
    int selectorsShown = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* selector = qobject_cast<TiOPCComputerSelectorForm*>(w);
                selector && selector->isVisible()) {
                ++selectorsShown;
                selector->reject();
            }
    });
    watch.start(0);
    picker->click();
    watch.stop();

    EXPECT_EQ(selectorsShown, 0);
    auto* box = picker->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->text(), "network path not found");
    const std::string log = lib.TakeLog();
    EXPECT_NE(log.rfind("EditorComputerBranchClose"), std::string::npos) << log;
    EXPECT_EQ(picker->ComputerName, "Before");
    EXPECT_EQ(changes, 0);
    box->close();
}

} // namespace
