// The strip chart's published properties: its property file against a golden file written
// from the property table, a round trip of a chart with every property changed, and the
// property walk that themes and data bindings go through.
#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_persist.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/instruments/instrument_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMetaProperty>
#include <QTemporaryDir>

#include <string>

namespace {

// Builds a font from the four given values with pitch and charset pinned, so fonts made here
// differ from one another only where the arguments do.
TFont Font(TColor color, const char* face, TFontStyles style, int height)
{
    TFont font;
    font.SetColor(color);
    font.SetName(QString::fromLatin1(face));
    font.SetStyle(style);
    font.SetHeight(height);
    font.SetPitch(TFontPitch::fpFixed);
    font.SetCharset(0);
    return font;
}

// A new chart already holds one channel, so these two bring it to three. The round trip checks
// that count with GetChannelCount, and the third channel gives CursorChannel 2 in ChangeEverything
// a channel to name.
void ThreeChannels(TiStripChart& chart)
{
    chart.AddChannel(QStringLiteral("b"), 0x00FF00, iclsDash, 2);
    chart.AddChannel(QStringLiteral("c"), 0xFF0000, iclsDot, 3);
}

// A value other than the default for every property the chart publishes.
void ChangeEverything(TiStripChart& c)
{
    c.SetAxisGridColor(0x123456);
    // The title mixes a CR LF line break with a non-ASCII letter, so the round trip checks that
    // both come back through the text file, in the property walk and again by the getter at its
    // end.
    c.SetTitleText(QStringLiteral("Flow\r\nrate \u00e4"));
    c.SetTitleMargin(3);
    c.SetTitleFont(Font(255, "Arial", fsBold, -13));
    c.SetXAxisShow(false);
    c.SetXAxisMinMax(-5, 25.5);
    c.SetXAxisDateTimeEnabled(true);
    c.SetXAxisDateTimeFormatString(QStringLiteral("hh:nn"));
    c.SetXAxisMargin(6);
    c.SetXAxisLabelMargin(7);
    c.SetXAxisLabelFont(Font(1, "Courier New", fsItalic, -10));
    c.SetXAxisLabelPrecision(4);
    c.SetXAxisTitle(QStringLiteral("time"));
    c.SetXAxisTitleMargin(2);
    c.SetXAxisTitleFont(Font(2, "Times", fsUnderline, -12));
    c.SetXAxisTickMajorCount(5);
    c.SetXAxisTickMajorLength(8);
    c.SetXAxisTickMajorColor(0x0000FF);
    c.SetXAxisTickMinorCount(2);
    c.SetXAxisTickMinorLength(4);
    c.SetXAxisTickMinorColor(0x00FF00);
    c.SetYAxisShow(false);
    c.SetYAxisMinMax(-0.125, 1e6);
    c.SetYAxisMargin(9);
    c.SetYAxisLabelMargin(1);
    c.SetYAxisLabelFont(Font(3, "Arial", fsStrikeOut, -9));
    c.SetYAxisLabelPrecision(1);
    c.SetYAxisTitle(QStringLiteral("level"));
    c.SetYAxisTitleMargin(4);
    c.SetYAxisTitleFont(Font(4, "Courier New", fsBold | fsItalic, -14));
    c.SetYAxisTickMajorCount(3);
    c.SetYAxisTickMajorLength(6);
    c.SetYAxisTickMajorColor(0x010203);
    // Each value in this function must differ from a fresh chart's, because the round trip fails
    // any stored property left equal to its default; zero here must therefore differ from this
    // count's default.
    c.SetYAxisTickMinorCount(0);
    c.SetYAxisTickMinorLength(2);
    c.SetYAxisTickMinorColor(0x040506);
    c.SetYAxisLabelWidth(30);
    c.SetYAxisLabelWidthFixed(true);
    c.SetYAxisReverseScale(true);
    c.SetGridLineStyle(iclsDashDotDot);
    c.SetGridBackGroundColor(0x202020);
    c.SetOuterMarginLeft(1);
    c.SetOuterMarginTop(2);
    c.SetOuterMarginRight(3);
    c.SetOuterMarginBottom(4);
    c.SetLegendWidth(90);
    c.SetLegendMargin(11);
    c.SetLegendFont(Font(5, "Times", 0, -8));
    c.SetShowGrid(false);
    c.SetShowLegend(false);
    c.SetShowToolBar(false);
    c.SetAutoScrollEnabled(false);
    c.SetAutoScrollType(iasSmoothOffset);
    c.SetAutoScrollStepSize(1.25);
    c.SetAutoScrollFirstStyle(iasfsRightJustify);
    c.SetAutoScaleEnabled(false);
    c.SetAutoScaleHysterisis(0.75);
    c.SetAutoScaleMinAdjustEnabled(false);
    c.SetAutoScaleMaxAdjustEnabled(false);
    c.SetToolBarActiveModeFont(Font(6, "Arial", 0, -15));
    c.SetToolBarInactiveModeFont(Font(7, "Arial", fsItalic, -16));
    c.SetToolBarMode(iscmZoomXY);
    // Index 2 is the third channel, which exists only because ThreeChannels ran on the same chart
    // first.
    c.SetCursorChannel(2);
    c.SetCursorColor(0x0A0B0C);
    c.SetCursorChannelBackGroundColor(0x0D0E0F);
    c.SetCursorChannelFontColor(0x101112);
    c.SetCursorHideAllOtherChannels(true);
    c.SetPrinterOrientation(poLandscape);
    c.SetPrinterMarginLeft(0.25);
    c.SetPrinterMarginTop(0.75);
    c.SetPrinterMarginRight(1);
    c.SetPrinterMarginBottom(1.5);
    c.SetPrinterShowDialog(false);
    c.SetPrinterCommentLinesFont(Font(8, "Courier New", fsUnderline, -20));
    c.SetPrinterCommentLineSpacing(0.5);
    c.SetMaxBufferSize(100);
    c.SetMinBufferSize(50);
    c.SetRestoreXYAxisOnPlotMode(false);
    c.SetEnableDataDrawMinMax(false);
    c.SetDiscontinuousDataEnabled(true);
    c.SetPrecisionStyle(ipsFixedDecimalPoints);
    c.SetInterpolateMissingDataPoints(false);
    c.SetBorderStyle(ibsRaised);
    c.SetBackGroundColor(0x00FFFF);
}

// Reads the property from both objects. Font values are compared with the font's SameAs, and every
// other type with QVariant's own equality.
bool SameValue(const QMetaProperty& p, const QObject& a, const QObject& b)
{
    const QVariant va = p.read(&a);
    const QVariant vb = p.read(&b);
    if (p.metaType() == QMetaType::fromType<TiFontProperty>())
        return qvariant_cast<TiFontProperty>(va).Font.SameAs(qvariant_cast<TiFontProperty>(vb).Font);
    return va == vb;
}

// Each test gets its own temporary directory, removed with the fixture, and Path names a file
// inside it.
class StripChartProperties : public testing::Test
{
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(StripChartProperties, DefaultChartMatchesTheGoldenFile)
{
    TiStripChart chart;
    chart.SavePropertiesToFile(Path("chart.txt"));
    // The whole saved text is compared with the golden file, so any added, dropped, reordered or
    // reformatted line fails.
    EXPECT_EQ(ReadAll(Path("chart.txt")), Golden("ti_strip_chart_default.txt"));
}

TEST_F(StripChartProperties, EveryPropertyChangedComesBack)
{
    // Left at its defaults, so each property of source can be shown to differ from a chart nobody
    // touched.
    TiStripChart fresh;
    TiStripChart source;
    ThreeChannels(source);
    ChangeEverything(source);
    source.SavePropertiesToFile(Path("chart.txt"));

    // The copy gets the same three channels before loading as the source had before saving, and
    // the channel count is checked again after the load.
    TiStripChart copy;
    ThreeChannels(copy);
    copy.LoadPropertiesFromFile(Path("chart.txt"));

    const QMetaObject& meta = TiStripChart::staticMetaObject;
    int published = 0;
    // Starting at propertyOffset walks only the properties TiStripChart itself declares, not those
    // of its Qt base classes such as objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        if (!p.isStored()) continue; // AddYChannel1Now only adds a sample
        ++published;
        // The first check catches a property ChangeEverything left out; the second catches one the
        // file does not carry back.
        EXPECT_FALSE(SameValue(p, source, fresh)) << p.name() << " was left at its default";
        EXPECT_TRUE(SameValue(p, source, copy)) << p.name() << " did not come back";
    }
    // Adding or removing a stored property must change this count and ChangeEverything together.
    EXPECT_EQ(published, 86);
    EXPECT_EQ(copy.GetChannelCount(), 3);
    EXPECT_EQ(copy.GetTitleText(), source.GetTitleText());
}

// Each file sets TitleMargin first, then one enumeration to an ordinal past its last member. Each
// pass uses a new chart, so only one bad line is in play at a time.
TEST_F(StripChartProperties, AFileRefusesAModeTheChartDoesNotHave)
{
    for (const char* line : {"ToolBarMode = 9", "PrinterOrientation = 2", "GridLineStyle = 5"}) {
        QFile f(Path("bad.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("TitleMargin = 4\r\n") + line + "\r\n");
        f.close();
        TiStripChart chart;
        // Takes the text after "= ", so "ToolBarMode = 9" gives "9", the value the error message
        // quotes.
        const std::string value = std::string(line).substr(std::string(line).find("= ") + 2);
        EXPECT_EQ(MessageOf([&] { chart.LoadPropertiesFromFile(Path("bad.txt")); }),
                  "Error Loading Properties - '" + value + "' is not a valid integer value");
        // The line read before the bad one stays applied, while all three enumerations keep a
        // fresh chart's values.
        EXPECT_EQ(chart.GetTitleMargin(), 4);
        EXPECT_EQ(chart.GetToolBarMode(), iscmPlot);
        EXPECT_EQ(chart.GetPrinterOrientation(), poPortrait);
        EXPECT_EQ(chart.GetGridLineStyle(), iclsSolid);
    }
}

// The walk resolves names without regard to case and reaches font members through a dot. It
// reports Booleans as enumerations, and it reports tkUnknown both for a font as a whole and for a
// name the chart lacks.
TEST(StripChartPropertyWalk, KnowsTheKindOfEveryPropertyItPublishes)
{
    TiStripChart chart;
    const struct
    {
        const char* path;
        TTypeKind kind;
    } cases[] = {
        {"AxisGridColor", tkInteger},
        {"axisgridcolor", tkInteger},
        {"XAxisMin", tkFloat},
        {"AddYChannel1Now", tkFloat},
        {"TitleText", tkLString},
        {"ShowGrid", tkEnumeration},
        {"GridLineStyle", tkEnumeration},
        {"AutoScrollType", tkEnumeration},
        {"AutoScrollFirstStyle", tkEnumeration},
        {"ToolBarMode", tkEnumeration},
        {"PrinterOrientation", tkEnumeration},
        {"PrecisionStyle", tkEnumeration},
        {"BorderStyle", tkEnumeration},
        {"TitleFont.Color", tkInteger},
        {"LegendFont.Style", tkSet},
        {"PrinterCommentLinesFont.Name", tkLString},
        {"TitleFont", tkUnknown},
        {"XAxisMinimum", tkUnknown},
    };
    // Streaming c.path names the failing entry in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(GetPropertyType(&chart, QString(), QString::fromLatin1(c.path)), c.kind) << c.path;
}

TEST(StripChartPropertyWalk, SetsAFloatAnEnumerationAndAColour)
{
    TiStripChart chart;
    // The counters show that each change made through the walk raises its event exactly once.
    int maxChanges = 0, modeChanges = 0;
    chart.OnXAxisMaxChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &chart);
        ++maxChanges;
    };
    chart.OnModeChange = [&](QObject*) { ++modeChanges; };

    // A lower-case name and a string value both work: "12.5" is parsed into the double 12.5.
    OPCSetProperty(&chart, QString(), QStringLiteral("xaxismax"), QVariant(QStringLiteral("12.5")));
    EXPECT_EQ(chart.GetXAxisMax(), 12.5);
    EXPECT_EQ(maxChanges, 1);
    // A QVariant that already holds a double is taken as it is.
    OPCSetProperty(&chart, QString(), QStringLiteral("YAxisMax"), QVariant(250.25));
    EXPECT_EQ(chart.GetYAxisMax(), 250.25);

    // The string "4" is taken as the ordinal of iscmCursor, and the mode change raises
    // OnModeChange once.
    OPCSetProperty(&chart, QString(), QStringLiteral("ToolBarMode"), QVariant(QStringLiteral("4")));
    EXPECT_EQ(chart.GetToolBarMode(), iscmCursor);
    EXPECT_EQ(modeChanges, 1);

    OPCSetProperty(&chart, QString(), QStringLiteral("AxisGridColor"), QVariant(255));
    EXPECT_EQ(chart.GetAxisGridColor(), 255);
    // The dotted path changes only the colour inside the title font; the face keeps its fresh
    // value, as the next check shows.
    OPCSetProperty(&chart, QString(), QStringLiteral("TitleFont.Color"), QVariant(65280));
    EXPECT_EQ(chart.GetTitleFont().Color(), 65280);
    EXPECT_EQ(chart.GetTitleFont().Name(), QStringLiteral("MS Sans Serif")); // the rest stays

    // The string "false" sets a Boolean property.
    OPCSetProperty(&chart, QString(), QStringLiteral("ShowLegend"), QVariant(QStringLiteral("false")));
    EXPECT_FALSE(chart.GetShowLegend());

    // A data binding's value becomes the newest sample of the first channel.
    OPCSetProperty(&chart, QString(), QStringLiteral("AddYChannel1Now"), QVariant(QStringLiteral("3.5")));
    // AddYChannel1Now adds one index holding 3.5 for channel 0 instead of keeping a value of its
    // own.
    ASSERT_EQ(chart.GetIndexCount(), 1);
    EXPECT_EQ(chart.GetChannelData(0, 0), 3.5);
}

// For each enumeration the ordinal of its last member is accepted, and the next one is refused
// with an error that leaves the accepted value in place. For example, ToolBarMode takes 8 and
// refuses 9.
TEST(StripChartPropertyWalk, EnumerationsTakeTheirOwnMembersOnly)
{
    const struct
    {
        const char* name;
        int last;
    } cases[] = {
        {"GridLineStyle", 4}, {"AutoScrollType", 3}, {"AutoScrollFirstStyle", 2},
        {"ToolBarMode", 8},   {"BorderStyle", 2},
    };
    for (const auto& c : cases) {
        TiStripChart chart;
        const QString name = QString::fromLatin1(c.name);
        OPCSetProperty(&chart, QString(), name, QVariant(c.last));
        EXPECT_EQ(chart.property(c.name).toInt(), c.last) << c.name;
        // Here the message has no "Error Loading Properties - " prefix, which loading from a file
        // adds, as the file test expects.
        EXPECT_EQ(MessageOf([&] { OPCSetProperty(&chart, QString(), name, QVariant(c.last + 1)); }),
                  "'" + std::to_string(c.last + 1) + "' is not a valid integer value")
            << c.name;
        EXPECT_EQ(chart.property(c.name).toInt(), c.last) << c.name;
    }
    // An enumeration of two members is taken as a Boolean: anything but 0 is its second one.
    for (const char* name : {"PrinterOrientation", "PrecisionStyle"}) {
        TiStripChart chart;
        // "7" is not 0, so it selects member 1; "false" then selects member 0.
        OPCSetProperty(&chart, QString(), QString::fromLatin1(name), QVariant(QStringLiteral("7")));
        EXPECT_EQ(chart.property(name).toInt(), 1) << name;
        OPCSetProperty(&chart, QString(), QString::fromLatin1(name), QVariant(QStringLiteral("false")));
        EXPECT_EQ(chart.property(name).toInt(), 0) << name;
    }
}

TEST(StripChartFonts, EachKeepsItsOwnFontAndItsOwnRepaint)
{
    TiStripChart chart;
    TFont red;
    red.SetColor(255);
    chart.SetLegendFont(red);
    EXPECT_EQ(chart.GetLegendFont().Color(), 255);
    EXPECT_EQ(chart.GetTitleFont().Color(), clWhite); // a copy, not shared

    // Setting one member through a dotted path keeps the rest of the Y axis title font, whose face
    // stays Arial.
    OPCSetProperty(&chart, QString(), QStringLiteral("YAxisTitleFont.Size"), QVariant(20));
    EXPECT_EQ(chart.GetYAxisTitleFont().Size(), 20);
    EXPECT_EQ(chart.GetYAxisTitleFont().Name(), QStringLiteral("Arial"));

    // The printer's font only matters when printing.
    TiStripChart quiet;
    // Between BeginUpdate and EndUpdate, GetNeedsRepaint shows whether a setter asked for a
    // repaint: the printer font does not, and the legend font does.
    quiet.BeginUpdate();
    quiet.SetPrinterCommentLinesFont(red);
    EXPECT_FALSE(quiet.GetNeedsRepaint());
    quiet.SetLegendFont(red);
    EXPECT_TRUE(quiet.GetNeedsRepaint());
    // Closes the update opened by BeginUpdate above.
    quiet.EndUpdate();
}

} // namespace

namespace {

// A chart can be made through its meta-object, so its property text can leave out what a
// fresh chart has.
TEST(StripChartPropertyWalk, LeavesOutWhatAFreshChartHas)
{
    // Only the grid colour and the tool bar mode differ from a fresh chart.
    TiStripChart chart;
    chart.SetAxisGridColor(255);
    chart.SetToolBarMode(iscmZoomBox);
    QStringList lines;
    // The final true leaves out values equal to a fresh chart's. Changed values come out as "Name
    // = value", with an enumeration written as its ordinal.
    SaveObjectToStringList(&chart, QString(), lines, {}, true);
    EXPECT_TRUE(lines.contains(QStringLiteral("AxisGridColor = 255")));
    // iscmZoomBox is written as its ordinal, 8.
    EXPECT_TRUE(lines.contains(QStringLiteral("ToolBarMode = 8")));
    // Lines that a fresh chart also has are absent, whether for a Boolean, a font member or an
    // enumeration.
    EXPECT_FALSE(lines.contains(QStringLiteral("ShowGrid = 1")));
    EXPECT_FALSE(lines.contains(QStringLiteral("TitleFont.Color = 16777215")));
    EXPECT_FALSE(lines.contains(QStringLiteral("BorderStyle = 2")));
}

} // namespace
