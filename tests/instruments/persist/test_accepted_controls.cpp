// What a control accepts it can draw, save and load again, whichever way the values come: a
// property file of several lines in either order, code, a layout. Every input goes to every
// class that loads property files (the editor's check box and radio group among them), standing on a form as
// in use; a line a class does not have is passed over. Each load is either refused, or leaves a control that
// covers no more pixels than the product allows, paints, saves, loads into a fresh control and saves again to
// the same bytes.
#include "instruments/canvas/drawing_limits.h"
#include "instruments/controls/ti_button.h"
#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/controls/ti_panel.h"
#include "instruments/controls/ti_radio_group.h"
#include "instruments/editors/ti_editor_choices.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/fuzz/round_trip.h"
#include "tests/instruments/persist/hostile_input.h"

#include <QHBoxLayout>
#include <QMetaProperty>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

std::int64_t Area(const QWidget& w)
{
    return std::int64_t{w.width()} * w.height();
}

// The lines as a property file.
QByteArray FileOf(const std::vector<QByteArray>& lines)
{
    QByteArray file;
    for (const QByteArray& line : lines)
        file += line + "\r\n";
    return file;
}

struct Input
{
    const char* name;
    std::vector<QByteArray> lines;
};

// The inputs, each also in the reverse order of its lines (after the first, which makes the
// writer save the sizes too).
std::vector<Input> Inputs()
{
    const std::vector<Input> given = {
        {"both minimums", {"Constraints.MinWidth = 32767", "Constraints.MinHeight = 32767"}},
        {"minimum height, width", {"Constraints.MinHeight = 32767", "Width = 32767"}},
        {"minimum width, height", {"Constraints.MinWidth = 32767", "Height = 32767"}},
        {"minimum height, both sizes", {"Width = 32767", "Height = 32767", "Constraints.MinHeight = 32767"}},
        {"minimum width, both sizes", {"Width = 32767", "Height = 32767", "Constraints.MinWidth = 32767"}},
        {"check box sized below its caption", {"Caption = Hello", "Width = 3", "Height = 3"}},
        {"upward arrow of the longest body",
         {"Style = 2", "ArrowHeadSize = 1", "ArrowBodyLength = 32767", "AutoSize = 1"}},
        {"arrow of no head and body, sized",
         {"ArrowHeadSize = 0", "ArrowBodyLength = 0", "AutoSize = 0", "Width = 5", "Height = 5"}},
        {"maximum height set and taken back", {"Constraints.MaxHeight = 1", "Constraints.MaxHeight = 0"}},
        {"maximum width set and taken back", {"Constraints.MaxWidth = 1", "Constraints.MaxWidth = 0"}},
        {"autosize off, sized, styled", {"AutoSize = 0", "Width = 7", "Height = 30", "Style = 4"}},
        {"check box on the left, sized", {"Alignment = 0", "Left = 50", "Caption = Hello", "Width = 3"}},
        {"arrow head past the area", {"ArrowHeadSize = 32767", "Width = 32767", "Style = 5"}},
    };
    std::vector<Input> all;
    for (const Input& in : given) {
        all.push_back(in);
        Input reversed{in.name, in.lines};
        std::reverse(reversed.lines.begin(), reversed.lines.end());
        all.push_back(reversed);
    }
    return all;
}

class AcceptedControls : public HostileFile
{
public:
    template <typename Control>
    void Run()
    {
        for (const Input& in : Inputs()) {
            std::string name = Control::staticMetaObject.className();
            for (const QByteArray& line : in.lines)
                name += " | " + line.toStdString();
            const QString path = Write("input.txt", "OptionSaveAllProperties = 1\r\n" + FileOf(in.lines));
            QWidget form;
            Control control(&form);
            try {
                control.LoadPropertiesFromFile(path);
            } catch (const InstrumentError& e) {
                // Only the second of two minimums past the area is refused; the first stays.
                EXPECT_EQ(e.Text(), "Error Loading Properties - '32767' is not a valid integer value")
                    << name;
                const TiSizeConstraints c = control.GetConstraints();
                EXPECT_EQ(std::int64_t{c.MinWidth} * c.MinHeight, 0) << name;
            }
            EXPECT_LE(Area(control), TiComponent::kMaxControlArea) << name;
            EXPECT_EQ(PropertyRoundTrip(control, dir.path()), "") << name;
        }
    }
};

TEST_F(AcceptedControls, PanelsTakeEveryInputWithinTheAreaAndRoundTrip)
{
    Run<TiPanel>();
}

TEST_F(AcceptedControls, LabelsTakeEveryInputWithinTheAreaAndRoundTrip)
{
    Run<TiLabel>();
}

TEST_F(AcceptedControls, LedArrowsTakeEveryInputWithinTheAreaAndRoundTrip)
{
    Run<TiLedArrow>();
}

TEST_F(AcceptedControls, CheckBoxesTakeEveryInputWithinTheAreaAndRoundTrip)
{
    Run<TiCheckBox>();
}

TEST_F(AcceptedControls, RadioGroupsTakeEveryInputWithinTheAreaAndRoundTrip)
{
    Run<TiRadioGroup>();
}

TEST_F(AcceptedControls, EditorCheckBoxesTakeEveryInputWithinTheAreaAndRoundTrip)
{
    Run<TiComponentEditorCheckBox>();
}

TEST_F(AcceptedControls, EditorRadioGroupsTakeEveryInputWithinTheAreaAndRoundTrip)
{
    Run<TiComponentEditorRadioGroup>();
}

TEST_F(AcceptedControls, StripChartsTakeEveryInputWithinTheAreaAndRoundTrip)
{
    Run<TiStripChart>();
}

// Files that give the caption, the size and the box's side in different orders, with the size
// each must end at: whatever the order, the shape and the caption decide once all lines are read.
TEST_F(AcceptedControls, AutoSizeDecidesAfterTheLastLine)
{
    struct Case
    {
        const char* name;
        std::vector<QByteArray> lines;
        QSize want;
    };
    // With the box on the left the control grows to the left: where it ends up depends on
    // the size it grows from, which must be the file's, not one from halfway through it.
    const Case boxes[] = {
        {"sizes after the caption", {"Caption = Hello", "Width = 3", "Height = 3"}, {}},
        {"sizes before the caption", {"Width = 3", "Height = 3", "Caption = Hello"}, {}},
        {"box on the left, caption first",
         {"Alignment = 0", "Left = 50", "Caption = Hello", "Width = 3"},
         {}},
        {"box on the left, caption last", {"Width = 3", "Caption = Hello", "Left = 50", "Alignment = 0"}, {}},
    };
    QRect boxBounds[4];
    for (int i = 0; i < 4; ++i) {
        const Case& c = boxes[i];
        QWidget form;
        TiCheckBox box(&form);
        box.LoadPropertiesFromFile(Write("box.txt", FileOf(c.lines)));
        EXPECT_GT(box.width(), 3) << c.name; // the caption's size, not the file's
        boxBounds[i] = box.geometry();
    }
    EXPECT_EQ(boxBounds[0], boxBounds[1]);
    EXPECT_EQ(boxBounds[2], boxBounds[3]);
    EXPECT_EQ(boxBounds[2].left(), 50 - (boxBounds[2].width() - 3));
    const Case arrows[] = {
        {"up, autosize last",
         {"Style = 2", "ArrowHeadSize = 1", "ArrowBodyLength = 32767", "AutoSize = 1"},
         {1, 32767}},
        {"up, style last",
         {"AutoSize = 1", "ArrowBodyLength = 32767", "ArrowHeadSize = 1", "Style = 2"},
         {1, 32767}},
        {"up, sizes first",
         {"Width = 1", "Height = 32767", "Style = 2", "ArrowHeadSize = 1", "ArrowBodyLength = 32767"},
         {1, 32767}},
        {"no shape, sized",
         {"ArrowHeadSize = 0", "ArrowBodyLength = 0", "AutoSize = 0", "Width = 5", "Height = 5"},
         {5, 5}},
        {"sized, then no shape",
         {"Width = 5", "Height = 5", "AutoSize = 0", "ArrowBodyLength = 0", "ArrowHeadSize = 0"},
         {5, 5}},
        {"a limit taken back", {"Constraints.MaxHeight = 1", "Constraints.MaxHeight = 0"}, {40, 20}},
    };
    for (const Case& c : arrows) {
        QWidget form;
        TiLedArrow arrow(&form);
        arrow.LoadPropertiesFromFile(Write("arrow.txt", FileOf(c.lines)));
        EXPECT_EQ(arrow.size(), c.want) << c.name;
    }
}

// A control of every class that loads property files, on a form.
std::vector<std::function<std::unique_ptr<TiComponent>(QWidget*)>> EveryClass()
{
    return {[](QWidget* f) { return std::make_unique<TiPanel>(f); },
            [](QWidget* f) { return std::make_unique<TiLabel>(f); },
            [](QWidget* f) { return std::make_unique<TiLedArrow>(f); },
            [](QWidget* f) { return std::make_unique<TiCheckBox>(f); },
            [](QWidget* f) { return std::make_unique<TiRadioGroup>(f); },
            [](QWidget* f) { return std::make_unique<TiStripChart>(f); }};
}

TEST(AcceptedSizes, CodeWideningAControlUnderAMinimumStaysWithinTheArea)
{
    for (const auto& make : EveryClass()) {
        QWidget form;
        const std::unique_ptr<TiComponent> control = make(&form);
        const std::string name = control->metaObject()->className();
        TiSizeConstraints c;
        c.MinHeight = 32767;
        control->SetConstraints(c);
        control->SetBounds(0, 0, 32767, 8);
        EXPECT_EQ(control->height(), 32767) << name; // the minimum holds
        EXPECT_LE(Area(*control), TiComponent::kMaxControlArea) << name;
        // And the other way round: a minimum given to a control already wide.
        control->SetConstraints({});
        control->SetBounds(0, 0, 32767, 8);
        c = {};
        c.MinHeight = 32767;
        control->SetConstraints(c);
        EXPECT_LE(Area(*control), TiComponent::kMaxControlArea) << name;
        EXPECT_EQ(control->Snapshot().height(), 32767) << name;
        // Two minimums that no area holds are refused before anything changes.
        c.MinWidth = 32767;
        EXPECT_EQ(MessageOf([&] { control->SetConstraints(c); }), "'32767' is not a valid integer value")
            << name;
        EXPECT_EQ(control->GetConstraints().MinWidth, 0) << name;
    }
}

TEST(AcceptedSizes, ALayoutCannotSizeAControlPastTheArea)
{
    for (const auto& make : EveryClass()) {
        QWidget form;
        auto* layout = new QHBoxLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        const std::unique_ptr<TiComponent> control = make(&form);
        const std::string name = control->metaObject()->className();
        control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(control.get());
        form.resize(32767, 32767);
        layout->activate();
        const QImage picture = control->Snapshot();
        EXPECT_LE(std::int64_t{picture.width()} * picture.height(), TiComponent::kMaxControlArea) << name;
        EXPECT_LE(Area(*control), TiComponent::kMaxControlArea) << name;
        layout->removeWidget(control.get());
    }
}

// A font set in code keeps the rule the loader keeps: what the writer saves loads again.
TEST_F(AcceptedControls, FontsSetInCodeKeepTheLoadersRule)
{
    TFont font;
    const int height = font.Height();
    EXPECT_EQ(MessageOf([&] { font.SetSize(24576); }), "'24576' is not a valid integer value");
    EXPECT_EQ(MessageOf([&] { font.SetSize(-24576); }), "'-24576' is not a valid integer value");
    EXPECT_EQ(MessageOf([&] { font.SetHeight(-32768); }), "'-32768' is not a valid integer value");
    EXPECT_EQ(MessageOf([&] { font.SetHeight(32768); }), "'32768' is not a valid integer value");
    EXPECT_EQ(font.Height(), height);
    font.SetSize(24575); // the largest size a height within a screen stands for
    EXPECT_EQ(font.Height(), -32767);
    QWidget form;
    TiLabel label(&form);
    label.iSetAutoSize(false);
    label.SetFont(font);
    EXPECT_EQ(PropertyRoundTrip(label, dir.path()), "");
    font.SetHeight(32767);
    QWidget otherForm; // a form of its own: the tab order counts the controls on a form
    TiCheckBox box(&otherForm);
    box.iSetAutoSize(false);
    box.SetFont(font);
    EXPECT_EQ(PropertyRoundTrip(box, dir.path()), "");
}

// Every published text keeps the label's rule, whether it comes from a file, a theme or code.
TEST_F(AcceptedControls, EveryPublishedTextKeepsTheLabelsRule)
{
    struct Text
    {
        const char* name;
        std::function<std::unique_ptr<TiComponent>(QWidget*)> make;
        const char* property;
    };
    const Text texts[] = {
        {"label caption", [](QWidget* f) { return std::make_unique<TiLabel>(f); }, "Caption"},
        {"panel title", [](QWidget* f) { return std::make_unique<TiPanel>(f); }, "TitleText"},
        {"check box caption", [](QWidget* f) { return std::make_unique<TiCheckBox>(f); }, "Caption"},
        {"radio group caption", [](QWidget* f) { return std::make_unique<TiRadioGroup>(f); }, "Caption"},
        {"radio group items", [](QWidget* f) { return std::make_unique<TiRadioGroup>(f); }, "Items"},
        {"chart title", [](QWidget* f) { return std::make_unique<TiStripChart>(f); }, "TitleText"},
        {"chart x axis title", [](QWidget* f) { return std::make_unique<TiStripChart>(f); }, "XAxisTitle"},
        {"chart y axis title", [](QWidget* f) { return std::make_unique<TiStripChart>(f); }, "YAxisTitle"},
        {"chart date format", [](QWidget* f) { return std::make_unique<TiStripChart>(f); },
         "XAxisDateTimeFormatString"},
        {"hint", [](QWidget* f) { return std::make_unique<TiPanel>(f); }, "Hint"},
        {"name", [](QWidget* f) { return std::make_unique<TiCheckBox>(f); }, "Name"},
    };
    const QString longest(kMaxScreenExtent, u'W');
    const QString tooLong(kMaxScreenExtent + 1, u'W');
    const auto value = [](const char* property, const QString& text) {
        return std::string(property) == "Items" ? QVariant(QStringList{text}) : QVariant(text);
    };
    for (const Text& t : texts) {
        QWidget form;
        const std::unique_ptr<TiComponent> control = t.make(&form);
        const QMetaProperty p =
            control->metaObject()->property(control->metaObject()->indexOfProperty(t.property));
        ASSERT_TRUE(p.isWritable()) << t.name;
        const QStringList before = Everything(control.get());
        // In code, through the setter the property names.
        EXPECT_EQ(MessageOf([&] { p.write(control.get(), value(t.property, tooLong)); }),
                  "String Exceeds 32767 Characters")
            << t.name;
        EXPECT_EQ(Everything(control.get()), before) << t.name;
        p.write(control.get(), value(t.property, longest));
        EXPECT_EQ(p.read(control.get()), value(t.property, longest)) << t.name;
        // Through the theme path, which carries a single text.
        if (p.metaType().id() != QMetaType::QString) continue;
        const QStringList accepted = Everything(control.get());
        EXPECT_EQ(MessageOf([&] { OPCSetProperty(control.get(), QString(), t.property, tooLong); }),
                  "String Exceeds 32767 Characters")
            << t.name;
        EXPECT_EQ(Everything(control.get()), accepted) << t.name;
    }
}

// Texts that only code sets and a paint draws keep the same rule: the error box's text and a
// drawn button's caption.
TEST_F(AcceptedControls, TextsDrawnFromCodeKeepTheLabelsRule)
{
    const QString longest(kMaxScreenExtent, u'W');
    const QString tooLong(kMaxScreenExtent + 1, u'W');
    QWidget form;
    TiPanel panel(&form);
    EXPECT_EQ(MessageOf([&] { panel.SetErrorText(tooLong); }), "String Exceeds 32767 Characters");
    EXPECT_EQ(panel.GetErrorText(), "Error");
    panel.SetErrorText(longest);
    EXPECT_EQ(panel.GetErrorText(), longest);

    TiButton button;
    button.SetCaption(QStringLiteral("Zoom"));
    EXPECT_EQ(MessageOf([&] { button.SetCaption(tooLong); }), "String Exceeds 32767 Characters");
    EXPECT_EQ(button.GetCaption(), "Zoom");
    button.SetCaption(longest);
    EXPECT_EQ(button.GetCaption(), longest);
}

} // namespace
