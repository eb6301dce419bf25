// The channel pages offscreen, on a settings model whose window records every command: the
// inventory of generated controls, filling from the model, each handler's frame and the
// routing picture.
#include "tests/editor/editor_test_support.h"
#include "tests/editor/page_window.h"

#include "editor/channel_pages.h"
#include "editor/core/page_tables.h"
#include "editor/page_widgets.h"
#include "editor/response_pages.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/controls/ti_label.h"
#include "link/lcmd.h"
#include "response/widgets/my_track_bar.h"
#include "response/widgets/progress_bar.h"
#include "response/widgets/up_down.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// Types a text into an edit and presses Enter.
void Type(QLineEdit* edit, const QString& text)
{
    // The text is set directly and then committed with Enter, the key the edit acts on.
    edit->setText(text);
    HoldKey(edit, Qt::Key_Return);
}

// The pages alone, without their response displays.
struct PagesUnderTest : PageWindow
{
    // Displays::Without leaves out the response displays; the inventory test builds a
    // ResponsePages of its own when it needs them.
    explicit PagesUnderTest(const ModelParams& m) : PageWindow(m, Displays::Without) {}

    QString Text(const char* name) const { return Get<QLineEdit>(name)->text(); }
};

// Input tags become letters and output tags numbers from 1: with N_IN 3, tag 0 is InA, tag 2 is
// InC and tag 3 is Out1.
std::string KeyOf(const ModelParams& m, int tag)
{
    return tag < m.N_IN ? std::string("In") + static_cast<char>('A' + tag)
                        : "Out" + std::to_string(tag - m.N_IN + 1);
}

TEST(ChannelPages, EveryGeneratedNameResolvesOnceWithItsClassAndTag)
{
    // Each kind builds a name from prefix, channel key and suffix, and gives the class the control
    // must have and whether inputs, outputs or both carry it. Only the Ratio pair and the Limit
    // meters are on outputs alone.
    struct Kind
    {
        const char* prefix;
        const char* suffix;
        const char* className;
        bool inputs;
        bool outputs;
    };
    const Kind kinds[] = {
        {"tb", "Gain", "LMyTrackBar", true, true},
        {"tb", "GainBackup", "LMyTrackBar", true, true},
        {"ed", "Gain", "LimitedLineEdit", true, true},
        {"ed", "GainBackup", "LimitedLineEdit", true, true},
        {"pl", "Mute", "ClickPanel", true, true},
        {"pl", "MuteBackup", "ClickPanel", true, true},
        {"cb", "Pola", "QCheckBox", true, true},
        {"cb", "PolaBackup", "QCheckBox", true, true},
        {"tb", "Delay", "LMyTrackBar", true, true},
        {"ed", "Delay", "LimitedLineEdit", true, true},
        {"ud", "Threshold", "UpDown", true, true},
        {"ed", "Threshold", "EntryEdit", true, true},
        {"ud", "Attach", "UpDown", true, true},
        {"ed", "Attach", "EntryEdit", true, true},
        {"ud", "Release", "UpDown", true, true},
        {"ed", "Release", "EntryEdit", true, true},
        {"ud", "Ratio", "UpDown", false, true},
        {"ed", "Ratio", "EntryEdit", false, true},
        {"ud", "HpFreq", "UpDown", true, true},
        {"ed", "HpFreq", "EntryEdit", true, true},
        {"ud", "LpFreq", "UpDown", true, true},
        {"ed", "LpFreq", "EntryEdit", true, true},
        {"cb", "HpSlop", "QComboBox", true, true},
        {"ed", "HpSlop", "LimitedLineEdit", true, true},
        {"ud", "HpSlop", "UpDown", true, true},
        {"cb", "LpSlop", "QComboBox", true, true},
        {"ed", "LpSlop", "LimitedLineEdit", true, true},
        {"ud", "LpSlop", "UpDown", true, true},
        {"peq", "Peq", "TMyPEQ", true, true},
        {"fft", "Draw", "LMyFFTDraw", true, true},
        {"pb", "Level", "LProgressBar", true, true},
        {"pb", "LevelBackup", "LProgressBar", true, true},
        {"pb", "Limit", "LProgressBar", false, true},
        {"pb", "LimitBackup", "LProgressBar", false, true},
        {"ipPanelPeq", "", "TiPanel", true, true},
    };
    // The expected totals for one model: all named channel controls, LProgressBar meters, TiLabels
    // and routing boxes.
    struct Build
    {
        const ModelParams* model;
        int channelControls;
        int meters;
        int labels;
        int routing;
    };
    // For 3x6, inputs carry 31 kinds and outputs all 35, so 3·31 + 6·35 = 303 controls. Adding 18
    // routing boxes and 60 labels gives 381. Meters are 2 per channel plus 2 per output: 18 + 12 =
    // 30.
    for (const Build& build : {Build{&kModel3x6, 381, 30, 60, 18}, Build{&kModel4x8, 516, 40, 80, 32}}) {
        PagesUnderTest t(*build.model);
        // Held for the whole block, so the ResponseArea checks at the end run with the response
        // pages built on these pages.
        const ResponsePages displays(*build.model, t.unit, *t.pages, t.window.fill);
        const ModelParams& m = *build.model;
        int found = 0;
        std::map<std::string, int> perClass;
        for (int tag = 0; tag < m.N_IN + m.N_OUT; ++tag) {
            const bool input = tag < m.N_IN;
            for (const Kind& k : kinds) {
                if (input ? !k.inputs : !k.outputs) continue;
                const std::string name = k.prefix + KeyOf(m, tag) + k.suffix;
                // The lookup uses the upper-cased name, while objectName must keep the mixed case,
                // so FindObject has to find names regardless of case.
                QObject* control = t.pages->FindObject(QString::fromStdString(name).toUpper());
                ASSERT_NE(control, nullptr) << name;
                EXPECT_EQ(control->objectName().toStdString(), name);
                EXPECT_STREQ(control->metaObject()->className(), k.className) << name;
                EXPECT_EQ(ChannelPages::TagOf(control), tag) << name;
                ++found;
                ++perClass[k.className];
            }
            if (!input)
                for (int i = 0; i < m.N_IN; ++i) {
                    // One routing box per output and input. Its tag is the input index times N_OUT
                    // plus the output index: in 3x6, cbOut2MatrixInC has 2·6 + 1 = 13.
                    const std::string name =
                        "cb" + KeyOf(m, tag) + "MatrixIn" + std::string(1, static_cast<char>('A' + i));
                    auto* box = t.pages->Find<QCheckBox>(QString::fromStdString(name));
                    ASSERT_NE(box, nullptr) << name;
                    EXPECT_EQ(ChannelPages::TagOf(box), i * m.N_OUT + (tag - m.N_IN)) << name;
                    ++found;
                    ++perClass["routing"];
                }
        }
        // Labels are found by class in the name index rather than by name, and TagOf must agree
        // with the tag each label holds.
        int labels = 0;
        for (QObject* control : t.pages->NameIndex())
            if (auto* label = qobject_cast<TiLabel*>(control)) {
                ++labels;
                EXPECT_EQ(ChannelPages::TagOf(label), label->GetTag());
            }
        EXPECT_EQ(labels, build.labels);
        EXPECT_EQ(found + labels, build.channelControls);
        EXPECT_EQ(perClass["LProgressBar"], build.meters);
        EXPECT_EQ(static_cast<int>(t.pages->Meters().size()), build.meters);
        EXPECT_EQ(perClass["routing"], build.routing);
        // The named controls are the channel controls, the four shared pages and the unit selector.
        EXPECT_EQ(t.pages->NameIndex().size(), build.channelControls + 5);
        for (int tag = 0; tag < m.N_IN + m.N_OUT; ++tag)
            EXPECT_NE(t.pages->ResponseArea(tag), nullptr);
    }
}

TEST(ChannelPages, BlockLabelsBringTheirPagesToTheFront)
{
    PagesUnderTest t(kModel3x6);
    // At the start the first block label is the selected one, lowered and lime, and the gain page
    // is in front.
    auto* first = t.Get<TiLabel>("ilbInAGain");
    EXPECT_EQ(first->GetBorderStyle(), ilbsLowered);
    EXPECT_EQ(first->GetBackGroundColor(), clLime);
    EXPECT_EQ(t.pages->CurrentPage()->objectName(), "ipPanelGain");

    struct Case
    {
        const char* label;
        const char* page;
    };
    // Each click must select the new label and raise the one selected before it, found through
    // SelectedLabelTag. Labels of different channels can share a page, as InB Phase does with the
    // gain page, while Out6 Xover has a page of its own.
    for (const Case& c : {Case{"ilbOut2Comp", "ipPanelGate"}, Case{"ilbInBPhase", "ipPanelGain"},
                          Case{"ilbOut6Xover", "ipPanelPeqOut6"}, Case{"ilbOut1Matrix", "ipPanelMatrix"},
                          Case{"ilbInCDelay", "ipPanelDelay"}}) {
        auto* previous = t.Get<TiLabel>(BlockLabelNames(t.model)[t.pages->SelectedLabelTag()].c_str());
        auto* label = t.Get<TiLabel>(c.label);
        ClickOn(label);
        EXPECT_EQ(t.pages->CurrentPage()->objectName(), c.page) << c.label;
        EXPECT_EQ(label->GetBorderStyle(), ilbsLowered);
        EXPECT_EQ(label->GetBackGroundColor(), clLime);
        EXPECT_EQ(previous->GetBorderStyle(), ilbsRaised);
        EXPECT_EQ(previous->GetBackGroundColor(), clBtnFace);
    }
    // The selected label again changes nothing, not even the page in front.
    t.pages->BringPageToFront("ipPanelMatrix");
    // ilbInCDelay is still selected from the last case, so this click must not bring the delay
    // page back over the matrix page.
    ClickOn(t.Get<TiLabel>("ilbInCDelay"));
    EXPECT_EQ(t.pages->CurrentPage()->objectName(), "ipPanelMatrix");
}

TEST(ChannelPages, ShowUnitFillsEveryKindAndSendsNothing)
{
    PagesUnderTest t(kModel3x6);
    UnitSettings s = DefaultSettings(t.model);
    s.inputs[0].gain = 144;
    s.inputs[1].gate = {.attack = 250, .release = 1200, .threshold = 250}; // beyond the scales
    s.outputs[0].limiter.ratio = 15;
    s.outputs[1].limiter.ratio = 7;
    s.outputs[1].limiter.threshold = 173;
    s.outputs[2].delay = 4761;
    s.outputs[2].polarity = 1;
    s.outputs[2].lowPass = {.slope = 4, .frequency = 200};
    s.outputs[3].gain = 120;
    s.outputMute = 0x02;
    s.outputs[0].routing = 5;
    ASSERT_TRUE(t.unit.SetSettings(s));
    t.pages->ShowUnit();

    EXPECT_TRUE(t.window.sent.empty());
    // Gain 144 shows as -24 on both faders and +12dB in both edits; the twins are filled as well,
    // with nothing sent.
    EXPECT_EQ(t.Get<LMyTrackBar>("tbInAGain")->value(), -24);
    EXPECT_EQ(t.Get<LMyTrackBar>("tbInAGainBackup")->value(), -24);
    EXPECT_EQ(t.Text("edInAGain"), "+12dB");
    EXPECT_EQ(t.Text("edInAGainBackup"), "+12dB");
    EXPECT_EQ(t.Get<LMyTrackBar>("tbInAGain")->GetThumbColor(), clRed);
    EXPECT_EQ(t.Get<LMyTrackBar>("tbOut4GainBackup")->GetThumbColor(), clBlue);
    EXPECT_EQ(t.Text("edOut4Gain"), "+0dB");
    EXPECT_EQ(t.Text("edOut1Ratio"), "Limit");
    EXPECT_EQ(t.Text("edOut2Ratio"), "1:3.0");
    EXPECT_EQ(t.Text("edOut2Threshold"), "-3.5dB");
    EXPECT_EQ(t.Text("edInBAttach"), "200ms");
    EXPECT_EQ(t.Text("edInBRelease"), "1000ms");
    // Gate values beyond the scales show at the scale ends: attack 250 as 200ms, release 1200 as
    // 1000ms, threshold 250 as 0.0dB.
    EXPECT_EQ(t.Text("edInBThreshold"), " 0.0dB");
    EXPECT_EQ(t.Text("edInAAttach"), "30ms");
    // Delay counts samples at 48 per millisecond: 4761 / 48 = 99.19ms. The delay fader holds the
    // count negated.
    EXPECT_EQ(t.Text("edOut3Delay"), "99.19ms");
    EXPECT_EQ(t.Get<LMyTrackBar>("tbOut3Delay")->value(), -4761);
    EXPECT_TRUE(t.Get<QCheckBox>("cbOut3Pola")->isChecked());
    EXPECT_TRUE(t.Get<QCheckBox>("cbOut3PolaBackup")->isChecked());
    EXPECT_EQ(t.Get<QComboBox>("cbOut3LpSlop")->currentIndex(), 4);
    EXPECT_EQ(t.Text("edOut3LpSlop"), "Butterworth -24dB/oct");
    // The slope's UpDown runs negated: slope 4 is combo index 4 and position -4.
    EXPECT_EQ(t.Get<UpDown>("udOut3LpSlop")->position(), -4);
    EXPECT_EQ(t.Text("edOut3LpFreq"), "2.00KHz");
    EXPECT_EQ(t.Text("edOut3HpFreq"), "19.7Hz");
    // outputMute 0x02 sets bit 1, which is output 2; output 1's bit 0 is clear.
    EXPECT_TRUE(t.Get<ClickPanel>("plOut2Mute")->IsLowered());
    EXPECT_TRUE(t.Get<ClickPanel>("plOut2MuteBackup")->IsLowered());
    EXPECT_FALSE(t.Get<ClickPanel>("plOut1Mute")->IsLowered());
    // Routing 5 sets bits 0 and 2, so inputs A and C reach output 1 and B does not.
    EXPECT_TRUE(t.Get<QCheckBox>("cbOut1MatrixInA")->isChecked());
    EXPECT_FALSE(t.Get<QCheckBox>("cbOut1MatrixInB")->isChecked());
    EXPECT_TRUE(t.Get<QCheckBox>("cbOut1MatrixInC")->isChecked());
}

struct Frame
{
    uint8_t command;
    std::vector<uint8_t> payload;
};

// The recorded sends must match in count and order, and every one must carry append 0 and id 1.
void ExpectSent(const SendRecorder& window, const std::vector<Frame>& frames, const char* what)
{
    ASSERT_EQ(window.sent.size(), frames.size()) << what;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(window.sent[k].command, frames[k].command) << what;
        EXPECT_EQ(window.sent[k].payload, frames[k].payload) << what;
        EXPECT_EQ(window.sent[k].append, 0) << what;
        EXPECT_EQ(window.sent[k].id, 1) << what;
    }
}

TEST(ChannelPages, EachHandlerSendsItsFrameAndKeepsItsTwinInStep)
{
    PagesUnderTest t(kModel3x6);
    t.pages->ShowUnit();
    SendRecorder& w = t.window;

    t.Get<LMyTrackBar>("tbOut1Gain")->setValue(10); // as the user's drag does
    // The gain faders run inverted about 120: value v sends gain 120 − v, so 10 sends 110, which
    // shows as -5dB at half a decibel a step. The first payload byte is 1 for outputs and the
    // second is the channel index.
    ExpectSent(w, {{0x34, {1, 0, 110}}}, "gain");
    EXPECT_EQ(t.Get<LMyTrackBar>("tbOut1GainBackup")->value(), 10);
    EXPECT_EQ(t.Text("edOut1GainBackup"), "-5dB");
    EXPECT_EQ(t.Get<LMyTrackBar>("tbOut1GainBackup")->GetThumbColor(), clRed);

    w.sent.clear();
    ClickOn(t.Get<ClickPanel>("plInBMuteBackup"));
    // The Backup panel sends for InB (inputs 0, channel 1), with 1 to mute, and lowers its twin in
    // red.
    ExpectSent(w, {{0x35, {0, 1, 1}}}, "mute");
    EXPECT_TRUE(t.Get<ClickPanel>("plInBMute")->IsLowered());
    EXPECT_EQ(t.Get<ClickPanel>("plInBMute")->palette().color(QPalette::Window), ToQColor(clRed));
    w.sent.clear();
    ClickOn(t.Get<ClickPanel>("plInBMuteBackup"));
    ExpectSent(w, {{0x35, {0, 1, 0}}}, "unmute");
    EXPECT_FALSE(t.Get<ClickPanel>("plInBMuteBackup")->IsLowered());

    w.sent.clear();
    t.Get<QCheckBox>("cbOut3PolaBackup")->click();
    // Only one frame although both boxes change: updating the twin must not send a second command.
    // 0xFF marks inverted polarity for output 3, index 2.
    ExpectSent(w, {{0x36, {1, 2, 0xFF}}}, "polarity once");
    EXPECT_TRUE(t.Get<QCheckBox>("cbOut3Pola")->isChecked());

    w.sent.clear();
    t.Get<LMyTrackBar>("tbInCDelay")->setValue(-4800);
    // A delay fader value of -4800 is 4800 samples, sent low byte first as 0xC0 0x12 (0x12C0 =
    // 4800), which is 100.00ms.
    ExpectSent(w, {{0x38, {0, 2, 0xC0, 0x12}}}, "delay");
    EXPECT_EQ(t.Text("edInCDelay"), "100.00ms");
}

TEST(ChannelPages, DelayUnitRewritesEveryTextAndSendsNothing)
{
    PagesUnderTest t(kModel4x8);
    UnitSettings s = DefaultSettings(t.model);
    s.inputs[3].delay = 48;
    ASSERT_TRUE(t.unit.SetSettings(s));
    t.pages->ShowUnit();
    // 48 samples show as 1.0ms.
    EXPECT_EQ(t.Text("edInDDelay"), " 1.0ms");
    QWidget* units = t.Get<QWidget>("rdDelayUnit");
    auto buttons = units->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // The third unit button shows feet and the second metres: the same 48 samples become 1.1ft and
    // then 0.3m.
    buttons[2]->click();
    EXPECT_EQ(t.Text("edInDDelay"), " 1.1ft");
    EXPECT_EQ(t.Text("edOut8Delay"), " 0.0ft");
    buttons[1]->click();
    EXPECT_EQ(t.Text("edInDDelay"), " 0.3m");
    // A unit change only rewrites texts and sends no command.
    EXPECT_TRUE(t.window.sent.empty());
}

TEST(ChannelPages, GainTwinMovesAreNeverLost)
{
    // The user moves the fader, then its twin, then the fader back to where it was: each move
    // reaches the unit, and the model ends where the faders stand.
    PagesUnderTest t(kModel3x6);
    t.pages->ShowUnit();
    auto* fader = t.Get<LMyTrackBar>("tbInAGain");
    auto* twin = t.Get<LMyTrackBar>("tbInAGainBackup");
    fader->setValue(5);
    twin->setValue(7);
    fader->setValue(5);
    // Fader 5 sends 115 and twin 7 sends 113. Moving the fader back to 5 must send 115 again,
    // although that fader had already shown 5, because the twin's move changed the model in
    // between.
    ExpectSent(t.window, {{0x34, {0, 0, 115}}, {0x34, {0, 0, 113}}, {0x34, {0, 0, 115}}}, "three moves");
    EXPECT_EQ(t.unit.GetGain(0, 0), 115);
    EXPECT_EQ(twin->value(), 5);
    EXPECT_EQ(t.Text("edInAGainBackup"), "-2.5dB");
}

TEST(ChannelPages, GateAndLimiterStepsAndTypedValues)
{
    PagesUnderTest t(kModel3x6);
    UnitSettings s = DefaultSettings(t.model);
    s.inputs[0].gate.attack = 49;
    ASSERT_TRUE(t.unit.SetSettings(s));
    t.pages->ShowUnit();
    SendRecorder& w = t.window;

    // Attack 49 plus one Up step sends 50, shown as 51ms: the shown value is one more than the
    // byte sent.
    HoldKey(t.Get<UpDown>("udInAAttach"), Qt::Key_Up);
    ExpectSent(w, {{0x30, {0, 50, 99, 0, 60}}}, "attack step");
    EXPECT_EQ(t.Text("edInAAttach"), "51ms");

    w.sent.clear();
    Type(t.Get<QLineEdit>("edInARelease"), "150ms");
    // Typed 150ms is stored as 149, on the same one-off rule; the other bytes of the gate frame
    // stay as they were.
    ExpectSent(w, {{0x30, {0, 50, 149, 0, 60}}}, "release typed");
    EXPECT_EQ(t.Text("edInARelease"), "150ms");

    w.sent.clear();
    Type(t.Get<QLineEdit>("edInAAttach"), "200");
    // A number without its unit is accepted: "200" is the top of the scale and goes out as 199.
    ExpectSent(w, {{0x30, {0, 199, 149, 0, 60}}}, "top attack typed");
    EXPECT_EQ(t.Text("edInAAttach"), "200ms");

    w.sent.clear();
    Type(t.Get<QLineEdit>("edOut2Threshold"), "-3.7dB");
    // -3.7dB lands on the step 173, which the edit then shows as -3.5dB.
    ExpectSent(w, {{0x37, {1, 0, 49, 0xF3, 0x01, 173}}}, "threshold typed");
    EXPECT_EQ(t.Text("edOut2Threshold"), "-3.5dB");

    w.sent.clear();
    HoldKey(t.Get<UpDown>("udOut2Ratio"), Qt::Key_Up);
    // The second byte of the limiter frame is the ratio: one Up step from 0 gives 1, shown as
    // 1:1.1. Typing 4 later gives 9, shown as 1:4.0.
    ExpectSent(w, {{0x37, {1, 1, 49, 0xF3, 0x01, 173}}}, "ratio step");
    EXPECT_EQ(t.Text("edOut2Ratio"), "1:1.1");

    w.sent.clear();
    Type(t.Get<QLineEdit>("edOut2Ratio"), "4");
    ExpectSent(w, {{0x37, {1, 9, 49, 0xF3, 0x01, 173}}}, "ratio typed");
    EXPECT_EQ(t.Text("edOut2Ratio"), "1:4.0");

    // Refused texts come back as the value held, with nothing sent.
    w.sent.clear();
    // Each refused text must put back the text of the held value with the cursor at its end. The
    // five cases are a wrong ratio form, a stray unit, a malformed number, a bare fraction and a
    // space before the unit.
    for (auto [name, text, shown] :
         {std::tuple{"edOut2Ratio", "2:1", "1:4.0"}, std::tuple{"edOut2Ratio", "1:4.0dB", "1:4.0"},
          std::tuple{"edOut2Threshold", "1-2", "-3.5dB"}, std::tuple{"edInAThreshold", ".3", "-60.0dB"},
          std::tuple{"edInARelease", "15 ms", "150ms"}}) {
        auto* edit = t.Get<QLineEdit>(name);
        Type(edit, text);
        EXPECT_EQ(edit->text(), shown) << text;
        EXPECT_EQ(edit->cursorPosition(), edit->text().size()) << text;
    }
    EXPECT_TRUE(w.sent.empty());
}

TEST(ChannelPages, RoutingClickSendsAndRedrawsInTheInputsColour)
{
    PagesUnderTest t(kModel3x6);
    t.pages->ShowUnit();
    MatrixPicture* picture = t.pages->RoutingPicture();
    ASSERT_NE(picture, nullptr);
    picture->resize(kMatrixWidth, kMatrixHeight + 1);
    // The line from input C (0, 110) to output 1 (90, 0) crosses its midpoint at (45, 55).
    EXPECT_EQ(picture->grab().toImage().pixelColor(45, 55), ToQColor(kMatrixBaseColor));

    t.Get<QCheckBox>("cbOut1MatrixInC")->click();
    // Output 1 routes input A alone (bit 0) by default; adding C's bit 2 sends 5.
    ExpectSent(t.window, {{0x3A, {0, 5}}}, "matrix");
    EXPECT_EQ(t.unit.GetMatrix(0), 5);
    EXPECT_EQ(picture->grab().toImage().pixelColor(45, 55), ToQColor(clYellow));
    // Input A's route to output 4: from (0, 14) to (90, 75), midpoint (45, 44) (rounded).
    EXPECT_EQ(picture->grab().toImage().pixelColor(0, 14), ToQColor(clFuchsia));

    t.window.sent.clear();
    t.Get<QCheckBox>("cbOut1MatrixInA")->click();
    t.Get<QCheckBox>("cbOut1MatrixInC")->click();
    // Clearing A leaves 4 and then clearing C leaves 0, so the line from C returns to the base
    // colour.
    ExpectSent(t.window, {{0x3A, {0, 4}}, {0x3A, {0, 0}}}, "unrouted");
    EXPECT_EQ(picture->grab().toImage().pixelColor(45, 55), ToQColor(kMatrixBaseColor));
}

TEST(ChannelPages, LevelsLightMetersLampsAndTwins)
{
    PagesUnderTest t(kModel3x6);
    // 36 bytes is four per channel for 3 inputs and 6 outputs. Each channel's level is in its low
    // three bytes, little-endian, and output 2 starts at byte 16 = 4·4.
    std::vector<uint8_t> payload(36, 0);
    payload[0] = 0x80; // input A: 0x00989680 = 10000000
    payload[1] = 0x96;
    payload[2] = 0x98;
    payload[4 * 4 + 2] = 0xA0; // output 2: 10485760 with the lamp
    payload[4 * 4 + 3] = 0x01;
    t.pages->ShowLevels(payload);
    // The same level lights 5 segments on input A and 4 on output 2, which also carries a lamp
    // bit; each twin must show the same as its meter.
    EXPECT_EQ(t.Get<LProgressBar>("pbInALevel")->GetPosition(), 5);
    EXPECT_EQ(t.Get<LProgressBar>("pbInALevelBackup")->GetPosition(), 5);
    EXPECT_EQ(t.Get<LProgressBar>("pbOut2Level")->GetPosition(), 4);
    EXPECT_EQ(t.Get<LProgressBar>("pbOut2LevelBackup")->GetPosition(), 4);
    EXPECT_EQ(t.Get<LProgressBar>("pbOut2Limit")->GetPosition(), 1);
    auto* twinLamp = t.Get<LProgressBar>("pbOut2LimitBackup");
    EXPECT_EQ(twinLamp->GetPosition(), 1);
    // The lit lamp's segment 0 shows yellow.
    EXPECT_EQ(twinLamp->SegmentColor(0), clYellow);

    // A short reply changes nothing.
    std::vector<uint8_t> shortReply(35, 0);
    // One byte short of 36 drops the whole reply, not just the last channel.
    t.pages->ShowLevels(shortReply);
    EXPECT_EQ(t.Get<LProgressBar>("pbInALevel")->GetPosition(), 5);

    // ClearMeters takes every meter in Meters(), lamps included, back to 0.
    t.pages->ClearMeters();
    for (LProgressBar* meter : t.pages->Meters())
        EXPECT_EQ(meter->GetPosition(), 0) << meter->objectName().toStdString();
}

TEST(ChannelPages, TheTwinLampFollowsTheLimiterBitNotTheLevel)
{
    PagesUnderTest t(kModel3x6);
    std::vector<uint8_t> payload(36, 0);
    // Output 1: level 10000000 (0x00989680), no limiter bit. Output 2: the bit alone, level 0.
    payload[12] = 0x80;
    payload[13] = 0x96;
    payload[14] = 0x98;
    // Byte 19 is the top byte of output 2's word: the limiter bit with a zero level.
    payload[16 + 3] = 0x01;
    t.pages->ShowLevels(payload);
    struct Case
    {
        const char* name;
        int position;
    };
    // A level without the bit leaves the lamp and its twin dark, and the bit without a level
    // lights only the lamps.
    const Case cases[] = {
        {"pbOut1Level", 4}, {"pbOut1LevelBackup", 4}, {"pbOut1Limit", 0}, {"pbOut1LimitBackup", 0},
        {"pbOut2Level", 0}, {"pbOut2LevelBackup", 0}, {"pbOut2Limit", 1}, {"pbOut2LimitBackup", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.Get<LProgressBar>(c.name)->GetPosition(), c.position) << c.name;
}

} // namespace
