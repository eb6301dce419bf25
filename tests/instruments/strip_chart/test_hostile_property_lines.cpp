// One-line property files over every published property of the strip chart, the check box and
// the radio group, with the values that do harm where a bound is missing: zero, negatives, the
// ends of 32 bits, NaN, the infinities, the largest doubles, huge texts. Each file is either
// loaded or refused without a change; either way the control paints, and what it then saves
// loads into a fresh control and saves again to the same bytes.
#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_radio_group.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/fuzz/round_trip.h"
#include "tests/instruments/persist/hostile_input.h"

#include <QMetaProperty>

#include <memory>
#include <string>
#include <vector>

namespace {

enum class Kind
{
    Integer,
    Float,
    Text
};

struct Published
{
    QString path;
    Kind kind;
};

// Every writable published property of the class, sub-objects' by their dotted path.
void Walk(const QMetaObject* meta, int first, const QString& prefix, std::vector<Published>& out)
{
    for (int i = first; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isWritable()) continue;
        const QString path = prefix + QString::fromLatin1(p.name());
        const QMetaType type = p.metaType();
        if (type.flags().testFlag(QMetaType::IsGadget) && type.metaObject()) {
            Walk(type.metaObject(), 0, path + u'.', out);
        } else if (type.id() == QMetaType::Double) {
            out.push_back({path, Kind::Float});
        } else if (type.id() == QMetaType::QString) {
            out.push_back({path, Kind::Text});
        } else if (p.isEnumType() || type.id() == QMetaType::Int || type.id() == QMetaType::UInt ||
                   type.id() == QMetaType::Bool || (type.flags() & QMetaType::IsEnumeration)) {
            out.push_back({path, Kind::Integer});
        }
    }
}

std::vector<Published> PublishedOf(const QMetaObject& meta)
{
    std::vector<Published> out;
    Walk(&meta, TiComponent::staticMetaObject.propertyOffset(), QString(), out);
    return out;
}

std::vector<QByteArray> HostileValues(Kind kind)
{
    switch (kind) {
    case Kind::Integer:
        return {"0",     "-1",    "1",      "255",        "32767",       "32768",      "-32768",
                "24575", "24576", "-24576", "2147483647", "-2147483648", "2147483648", "-2147483649"};
    case Kind::Float:
        return {"0",
                "-1",
                "NaN",
                "INF",
                "-INF",
                "1.7976931348623157e308",
                "-1.7976931348623157e308",
                "1.797693134862315e308",
                "1.79769313486231e308",
                "-1.7976931348623151e308",
                "1e308",
                "4.9e-324",
                "2147483648",
                "-2147483649"};
    case Kind::Text:
        return {"", "#13#10", QByteArray(240, 'w'), QByteArray(300, 'W'), QByteArray(40000, 'M')};
    }
    return {};
}

class HostilePropertyLines : public HostileFile
{
public:
    QString Folder() const { return dir.path(); }
    using HostileFile::Write;
};

template <typename Control>
void RunTable(HostilePropertyLines& test)
{
    int loaded = 0, refused = 0;
    for (const Published& p : PublishedOf(Control::staticMetaObject)) {
        for (const QByteArray& value : HostileValues(p.kind)) {
            const QByteArray line = p.path.toLatin1() + " = " + value;
            const std::string name = line.left(80).toStdString();
            const QString path = test.Write("one.txt", line + "\r\n");
            QWidget form; // a window of its own would be placed by the window system
            Control control(&form);
            const QStringList before = Everything(&control);
            try {
                control.LoadPropertiesFromFile(path);
                ++loaded;
            } catch (const InstrumentError& e) {
                ++refused;
                EXPECT_EQ(std::string(e.what()).rfind("Error Loading Properties - ", 0), 0u) << name;
                EXPECT_EQ(Everything(&control), before) << name;
            }
            EXPECT_EQ(PropertyRoundTrip(control, test.Folder()), "") << name;
        }
    }
    // Both outcomes occur: the table reaches setters that take values and setters that refuse.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(HostilePropertyLines, EveryStripChartPropertyLoadsOrIsRefusedAndRoundTrips)
{
    RunTable<TiStripChart>(*this);
}

TEST_F(HostilePropertyLines, EveryCheckBoxPropertyLoadsOrIsRefusedAndRoundTrips)
{
    RunTable<TiCheckBox>(*this);
}

TEST_F(HostilePropertyLines, EveryRadioGroupPropertyLoadsOrIsRefusedAndRoundTrips)
{
    RunTable<TiRadioGroup>(*this);
}

// Font sizes past any font and numbers at the edge of the double range, each with the outcome it
// must have: the values a writer cannot carry are refused at the setter, whichever way they come.
TEST_F(HostilePropertyLines, ValuesTheWriterCannotCarryAreRefused)
{
    const char* lines[] = {
        "TitleFont.Size = 24576",
        "LegendFont.Size = -24576",
        "XAxisLabelFont.Size = 2147483647",
        "PrinterCommentLinesFont.Size = 30000",
        "XAxisMax = 1.7976931348623157e308",
        "YAxisMin = -1.7976931348623151e308",
        "AutoScrollStepSize = 1.7976931348623151e308",
        "AutoScaleHysterisis = 1.7976931348623157e308",
        "PrinterMarginLeft = 1.7976931348623157e308",
        "PrinterMarginBottom = -1.7976931348623151e308",
    };
    for (const char* line : lines) {
        const QString path = Write("one.txt", QByteArray(line) + "\r\n");
        TiStripChart chart;
        const QStringList before = Everything(&chart);
        EXPECT_EQ(
            MessageOf([&] { chart.LoadPropertiesFromFile(path); }).rfind("Error Loading Properties - '", 0),
            0u)
            << line;
        EXPECT_EQ(Everything(&chart), before) << line;
    }
    TiCheckBox box;
    EXPECT_EQ(MessageOf([&] {
                  OPCSetProperty(&box, QString(), QStringLiteral("Font.Size"), QStringLiteral("24576"));
              }),
              "'24576' is not a valid integer value");
    // The largest that can be carried still loads.
    OPCSetProperty(&box, QString(), QStringLiteral("Font.Size"), QStringLiteral("24575"));
    EXPECT_EQ(box.GetFont().Height(), -32767);
    TiStripChart chart;
    OPCSetProperty(&chart, QString(), QStringLiteral("XAxisMax"), QStringLiteral("1.79769313486231e308"));
    EXPECT_EQ(chart.GetXAxisMax(), 1.79769313486231e308);
}

} // namespace
