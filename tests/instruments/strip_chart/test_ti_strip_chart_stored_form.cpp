// The strip chart in a stored form: its channels and axis maxima after the framework's own
// values, against golden bytes written from the stored form's layout, read back through the
// framework's hooks.
#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_stored_form.h"
#include "instruments/strip_chart/ti_strip_chart.h"

#include <gtest/gtest.h>

#include <QFile>

#include <limits>
#include <string>

namespace {

// Reads the golden form from the test data directory. A missing file gives an empty array, so the
// comparisons fail instead of throwing.
QByteArray Golden()
{
    QFile f(QStringLiteral(DSP_TEST_DATA_DIR "/instruments/golden/ti_strip_chart_stored_form.bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tail of the golden form: the two axis maxima, 60 and 2.5.
QByteArray AxisMaxima()
{
    const QByteArray golden = Golden();
    // Cuts the golden bytes from the name of the X axis maximum through to the end.
    return golden.mid(golden.indexOf("\x0aXAxisMax_2"));
}

// Writes only the control's defined properties into a new writer and returns what it wrote.
QByteArray Written(const TiVCLComponent& control)
{
    TiStoredFormWriter writer;
    control.WriteDefinedProperties(writer);
    return writer.Bytes();
}

// Reads a form's values as a form reader does: name, then the value of a known name.
void ReadForm(TiVCLComponent& control, const QByteArray& bytes)
{
    // Reads a name, then lets the control read that name's value. A name the control does not
    // claim stops the read with an InstrumentError that names it.
    TiStoredFormReader reader(bytes);
    while (!reader.AtEnd()) {
        const QString name = reader.ReadName();
        if (!control.ReadDefinedProperty(name, reader))
            throw InstrumentError("unknown " + name.toStdString());
    }
}

// Adds a second channel to the one a new chart has and sets the two maxima that the golden form
// holds.
void GoldenChart(TiStripChart& chart)
{
    chart.AddChannel(QStringLiteral("Flow"), 0x00FF00, iclsDash, 2);
    chart.SetXAxisMax(60);
    chart.SetYAxisMax(2.5);
}

TEST(StripChartStoredForm, WritesTheChannelsAndTheAxisMaxima)
{
    TiStripChart chart;
    GoldenChart(chart);
    // Comparing hex with blanks makes a mismatch print byte by byte.
    EXPECT_EQ(Written(chart).toHex(' '), Golden().toHex(' '));

    chart.RemoveAllChannels();
    // With no channels left, the form holds only the two maxima.
    EXPECT_EQ(Written(chart).toHex(' '), AxisMaxima().toHex(' '));
}

TEST(StripChartStoredForm, ReadingReplacesTheChannelsWithoutEvents)
{
    for (bool discontinuous : {false, true}) {
        TiStripChart chart;
        chart.SetDiscontinuousDataEnabled(discontinuous);
        // One sample is stored before reading, so an index count of 0 afterwards shows that
        // reading cleared the data.
        chart.AddIndexTime(1);
        chart.SetChannelData(0, 0, 5);
        int axisEvents = 0;
        chart.OnXAxisMaxChange = [&](QObject*) { ++axisEvents; };
        chart.OnYAxisMaxChange = [&](QObject*) { ++axisEvents; };

        ReadForm(chart, Golden());

        ASSERT_EQ(chart.GetChannelCount(), 2);
        EXPECT_EQ(chart.GetChannelTitle(0), QStringLiteral("Untitled"));
        EXPECT_EQ(chart.GetChannelColor(0), 0x0000FF);
        EXPECT_EQ(chart.GetChannelLineStyle(0), iclsSolid);
        EXPECT_EQ(chart.GetChannelLineWidth(0), 1);
        EXPECT_EQ(chart.GetChannelTitle(1), QStringLiteral("Flow"));
        EXPECT_EQ(chart.GetChannelColor(1), 0x00FF00);
        EXPECT_EQ(chart.GetChannelControlLimitUpperColor(1), 0x00FF00); // through SetColor
        EXPECT_EQ(chart.GetChannelLineStyle(1), iclsDash);
        EXPECT_EQ(chart.GetChannelLineWidth(1), 2);
        // The channel class read back follows the chart's discontinuous setting, made before
        // reading.
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(dynamic_cast<TiStripChartDiscontinuousDataChannelObject*>(chart.GetChannel(c)) !=
                          nullptr,
                      discontinuous);
        // Reading resets the cursor channel to 0, and axisEvents staying at 0 shows that setting
        // the maxima raised no events.
        EXPECT_EQ(chart.GetCursorChannel(), 0);
        EXPECT_EQ(chart.GetIndexCount(), 0);
        EXPECT_EQ(chart.GetXAxisMax(), 60);
        EXPECT_EQ(chart.GetYAxisMax(), 2.5);
        EXPECT_EQ(axisEvents, 0);
    }
}

TEST(StripChartStoredForm, AFormWithoutChannelsKeepsTheNewChartsChannel)
{
    TiStripChart chart;
    // With only the maxima read, the fresh chart's single "Untitled" channel is left in place.
    ReadForm(chart, AxisMaxima());
    ASSERT_EQ(chart.GetChannelCount(), 1);
    EXPECT_EQ(chart.GetChannelTitle(0), QStringLiteral("Untitled"));
    EXPECT_EQ(chart.GetXAxisMax(), 60);
}

TEST(StripChartStoredForm, DataItemsComeFirstAndBothComeBack)
{
    TiStripChart source;
    GoldenChart(source);
    source.SetOPCItemPropertyName(source.OPCAddItem(), QStringLiteral("AddYChannel1Now"));
    const QByteArray bytes = Written(source);
    // The data item list is written first, and the golden bytes form the tail after it.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\x08OPCItems")));
    EXPECT_TRUE(bytes.endsWith(Golden()));

    TiStripChart copy;
    ReadForm(copy, bytes);
    ASSERT_EQ(copy.OPCItemCount(), 1);
    EXPECT_EQ(copy.GetOPCItemPropertyName(0), QStringLiteral("AddYChannel1Now"));
    EXPECT_EQ(copy.GetChannelCount(), 2);
    EXPECT_EQ(copy.GetYAxisMax(), 2.5);
}

TEST(StripChartStoredForm, ADamagedValueChangesNothing)
{
    const QByteArray golden = Golden();
    QByteArray badStyle = golden;
    // Overwrites one byte in the second channel's entry, after "Flow", with a value the reader
    // must refuse.
    badStyle[golden.indexOf("Flow") + 11] = '\x05'; // past the list, the colour and the style's kind
    QByteArray nanMax = golden;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Overwrites the form's final eight bytes with a NaN, copied in the machine's own byte order.
    nanMax.replace(nanMax.size() - 8, 8, QByteArray(reinterpret_cast<const char*>(&nan), 8));
    const struct
    {
        QByteArray bytes;
        const char* secondTitle; // the channels read before the damage stay read
    } cases[] = {
        {badStyle, "kept"},
        {golden.left(golden.indexOf("Flow") + 6), "kept"}, // ends inside the second channel
        {nanMax, "Flow"},
    };
    for (const auto& c : cases) {
        TiStripChart chart;
        // The chart starts with "Untitled" and "kept", so a count of 2 with "kept" second shows
        // that the channel list from before the read survived.
        chart.AddChannel(QStringLiteral("kept"), 0xFF0000, iclsDot, 3);
        try {
            ReadForm(chart, c.bytes);
            ADD_FAILURE() << "read " << c.bytes.toHex(' ').toStdString();
        } catch (const InstrumentError& e) {
            EXPECT_STREQ(e.what(), kStoredFormReadError);
        }
        // For the bad style and the cut form the channels are those from before the read; for the
        // NaN the golden channels were read in full before the damage.
        ASSERT_EQ(chart.GetChannelCount(), 2);
        EXPECT_EQ(chart.GetChannelTitle(1), QString::fromLatin1(c.secondTitle));
        // In all three cases the Y maximum stays at 100, so no damaged value is applied.
        EXPECT_EQ(chart.GetYAxisMax(), 100);
    }
}

} // namespace
