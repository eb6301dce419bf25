// Keys held with Alt, Ctrl or Meta on the controls of a band editor: a letter is a command to the
// window and never a value, while the keys the controls do use with a modifier keep working.
#include "response/widgets/my_peq.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct BandEditor
{
    BandEditor()
    {
        peq.resize(489, 177);
        peq.SetChannelNumber(8);
        QObject::connect(&peq, &TMyPEQ::OnChange, [this](TMyPEQ*) { ++changes; });
        type()->setCurrentIndex(type()->findText("Peak"));
        gain()->setText("+3.0");
        peq.show();
    }
    QComboBox* type() const { return peq.findChild<QComboBox*>("cbType2"); }
    QLineEdit* gain() const { return peq.findChild<QLineEdit*>("edGain2"); }

    TMyPEQ peq;
    // What a page would send to the unit: one frame per change of the band.
    int changes = 0;
};

struct CommandKeyCase
{
    const char* name;
    const char* control;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The text the platform gives the key; X11 gives a letter with Ctrl or Meta its plain text.
    const char* text;
    // What the user sees afterwards.
    bool (*seen)(const BandEditor& band);
    const char* expected;
};

void PrintTo(const CommandKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

const CommandKeyCase kCases[] = {
    {"AltDownOpensTheTypeList", "cbType2", Qt::Key_Down, Qt::AltModifier, "",
     [](const BandEditor& b) { return b.type()->view()->isVisible() && b.type()->currentText() == "Peak"; },
     "the list open on Peak"},
    {"MetaHLeavesTheTypeOnPeak", "cbType2", Qt::Key_H, Qt::MetaModifier, "h",
     [](const BandEditor& b) { return b.type()->currentText() == "Peak"; }, "Peak, not High Shelf"},
    {"AltHLeavesTheTypeOnPeak", "cbType2", Qt::Key_H, Qt::AltModifier, "h",
     [](const BandEditor& b) { return b.type()->currentText() == "Peak"; }, "Peak, not High Shelf"},
    {"CtrlLLeavesTheTypeOnPeak", "cbType2", Qt::Key_L, Qt::ControlModifier, "l",
     [](const BandEditor& b) { return b.type()->currentText() == "Peak"; }, "Peak, not Low Shelf"},
    {"CtrlCCopiesTheGain", "edGain2", Qt::Key_C, Qt::ControlModifier, "c",
     [](const BandEditor& b) {
         return QApplication::clipboard()->text() == "+3.0" && b.gain()->text() == "+3.0";
     },
     "+3.0 on the clipboard and in the edit"},
    {"AltFiveTypesNothingIntoTheGain", "edGain2", Qt::Key_5, Qt::AltModifier, "5",
     [](const BandEditor& b) { return b.gain()->text() == "+3.0"; }, "+3.0 in the edit"},
};

class CommandKeys : public ::testing::TestWithParam<CommandKeyCase>
{
};

TEST_P(CommandKeys, AKeyWithAModifierActsAsTheUserMeantIt)
{
    const CommandKeyCase& c = GetParam();
    BandEditor band;
    QApplication::clipboard()->setText("before");
    auto* control = band.peq.findChild<QWidget*>(c.control);
    ASSERT_NE(control, nullptr);
    control->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, QString::fromLatin1(c.text));
    QApplication::sendEvent(control, &release);
    EXPECT_TRUE(c.seen(band)) << "expected " << c.expected;
    band.type()->hidePopup();
    control->clearFocus();
    EXPECT_EQ(band.changes, 0) << "the band changed: the unit would get a frame";
}

std::string CaseName(const ::testing::TestParamInfo<CommandKeyCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(BandEditor, CommandKeys, ::testing::ValuesIn(kCases), CaseName);

} // namespace
