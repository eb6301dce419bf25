// The top ends of the scales as the pages show and take them, in both builds: the delay text of
// the longest delay and around the switch of its format, and attack and release typed at and
// beyond the top of their ranges. The expected texts are worked out by hand: a delay is samples
// / 48 ms in the build's format, a time is position + 1 ms.

#include "tests/editor/page_window.h"

#include "tests/editor/editor_test_support.h"
#include "tests/support/keys.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct PagesAlone : PageWindow
{
    explicit PagesAlone(const ModelParams& m) : PageWindow(m, Displays::Without) {}
    QString Text(const char* name) const { return Get<QLineEdit>(name)->text(); }
};

TEST(PageValueEnds, DelayTextsAtTheTopAndAroundTheFormatSwitch)
{
    const struct
    {
        const ModelParams* model;
        int samples;
        const char* text;
    } cases[] = {
        {&kModel3x6, 32767, "682.65ms"}, {&kModel3x6, 4760, "99.167ms"}, {&kModel3x6, 4761, "99.19ms"},
        {&kModel3x6, 48, "1.000ms"},     {&kModel4x8, 32767, " 683ms"},  {&kModel4x8, 4760, "99.2ms"},
        {&kModel4x8, 4761, "  99ms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.model->N_IN) + " inputs, " + std::to_string(c.samples) + " samples");
        PagesAlone t(*c.model);
        UnitSettings s = DefaultSettings(*c.model);
        s.inputs[1].delay = static_cast<uint16_t>(c.samples);
        s.outputs[0].delay = static_cast<uint16_t>(c.samples);
        ASSERT_TRUE(t.unit.SetSettings(s));
        t.pages->ShowUnit();
        EXPECT_EQ(t.Text("edInBDelay"), c.text);
        EXPECT_EQ(t.Text("edOut1Delay"), c.text);
    }
}

TEST(PageValueEnds, TypedAttackAndReleaseAtAndBeyondTheTop)
{
    const struct
    {
        const char* edit;
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {
        {"edInARelease", "1000", 999, "1000ms"}, {"edInARelease", "999", 998, "999ms"},
        {"edInARelease", "2000", 999, "1000ms"}, {"edOut2Release", "1000ms", 999, "1000ms"},
        {"edInAAttach", "200", 199, "200ms"},    {"edOut2Attach", "250", 199, "200ms"},
        {"edOut2Attach", "199ms", 198, "199ms"},
    };
    for (const ModelParams* model : {&kModel3x6, &kModel4x8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
            PagesAlone t(*model);
            t.pages->ShowUnit();
            auto* edit = t.Get<QLineEdit>(c.edit);
            edit->setText(c.typed);
            HoldKey(edit, Qt::Key_Return);
            const bool input = std::string(c.edit).starts_with("edIn");
            const bool release = std::string(c.edit).ends_with("Release");
            const int stored = input ? (release ? t.unit.GetGate(0).release : t.unit.GetGate(0).attack)
                                     : (release ? t.unit.GetLimit(1).release : t.unit.GetLimit(1).attack);
            EXPECT_EQ(stored, c.stored);
            EXPECT_EQ(edit->text(), c.shown);
        }
    }
}

} // namespace
