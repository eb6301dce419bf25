// What the strip chart takes from a data file, a stored form or process data, it can save
// again: titles within the writer's line, axis limits that scaling keeps within the doubles
// property text can carry.
#include "instruments/persist/i_convert.h"
#include "instruments/persist/i_persist.h"
#include "instruments/persist/i_stored_form.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/fuzz/round_trip.h"
#include "tests/instruments/persist/hostile_input.h"

#include <cmath>

namespace {

// A data file with one channel, its title and samples as given, times 0, 1, ...
QByteArray DataFile(const QByteArray& title, const QByteArray& channelTitle,
                    const std::vector<QByteArray>& ys)
{
    QByteArray f =
        "<SolvarStripChartData>\r\n<ChannelCount>1</ChannelCount>\r\n<Date>24/01/02 03:04:05</Date>\r\n";
    f += "<Title>" + title + "</Title>\r\n<TimeIndexes>\r\n";
    for (std::size_t i = 0; i < ys.size(); ++i)
        f += "<X>" + QByteArray::number(static_cast<int>(i)) + "</X>\r\n";
    f += "</TimeIndexes>\r\n<Channels>\r\n<Channel>\r\n<Title>" + channelTitle +
         "</Title>\r\n<Color>255</Color>\r\n<LineWidth>1</LineWidth>\r\n<LineStyle>0</"
         "LineStyle>\r\n<Data>\r\n";
    for (const QByteArray& y : ys)
        f += "<Y>" + y + "</Y>\r\n";
    f += "</Data>\r\n</Channel>\r\n</Channels>\r\n</SolvarStripChartData>\r\n";
    return f;
}

class StripChartStorable : public HostileFile
{
protected:
    QString Folder() const { return dir.path(); }
};

// "<Title>" and "</Title>" take 15 of a line's 255 bytes; the rest is the title's, in UTF-8.
TEST_F(StripChartStorable, DataFileTitlesLoadOnlyWhenTheyCanBeWrittenAgain)
{
    const struct
    {
        const char* what;
        QByteArray title;
        QByteArray channelTitle;
        bool loads;
    } cases[] = {
        {"240 ASCII", QByteArray(240, 'a'), "c", true},
        {"241 ASCII", QByteArray(241, 'a'), "c", false},
        {"248 ASCII channel", "t", QByteArray(248, 'b'), false},
        {"120 Latin-1 letters, 240 bytes of UTF-8", QByteArray(120, '\xE9'), "c", true},
        {"121 Latin-1 letters, 242 bytes of UTF-8", QByteArray(121, '\xE9'), "c", false},
        {"215 Latin-1 letters", "t", QByteArray(215, '\xE9'), false},
        {"120 UTF-8 letters", QByteArray(120, '\0').replace('\0', "\xC3\xA9"), "c", true},
    };
    for (const auto& c : cases) {
        const QString path = Write("data.xml", DataFile(c.title, c.channelTitle, {"1", "2"}));
        TiStripChart chart;
        chart.SetTitleText(QStringLiteral("before"));
        if (!c.loads) {
            EXPECT_EQ(MessageOf([&] { chart.LoadFromXMLFile(path); }), "String Exceeds 255 Characters")
                << c.what;
            EXPECT_EQ(chart.GetTitleText(), QStringLiteral("before")) << c.what;
            continue;
        }
        chart.LoadFromXMLFile(path);
        EXPECT_EQ(MessageOf([&] { chart.SaveToXMLFile(Path("again.xml")); }), "no error") << c.what;
    }
}

// The largest doubles as data: scaling carries the Y axis towards them, never past what a
// property file can carry.
TEST_F(StripChartStorable, AutoScaleStopsWithinTheStorableDoubles)
{
    const QString path =
        Write("data.xml", DataFile("t", "c", {"-1.7976931348623157E308", "1.7976931348623157E308"}));
    TiStripChart fromFile;
    fromFile.LoadFromXMLFile(path);
    TiStripChart fromProcessData;
    for (const char* value : {"1.7976931348623157e308", "-1.7976931348623157e308"})
        OPCSetProperty(&fromProcessData, QString(), QStringLiteral("AddYChannel1Now"),
                       QString::fromLatin1(value));
    for (TiStripChart* chart : {&fromFile, &fromProcessData}) {
        EXPECT_EQ(chart->GetYAxisMax(), kLargestStorableFloat);
        EXPECT_EQ(chart->GetYAxisMin(), -kLargestStorableFloat);
        EXPECT_EQ(PropertyRoundTrip(*chart, Folder()), "");
    }
}

// Scrolling by a step as large as can be carried, from a window already at the edge.
TEST_F(StripChartStorable, ScrollingAndZoomingStopAtTheEdge)
{
    TiStripChart chart;
    chart.SetXAxisMinMax(0, kLargestStorableFloat);
    chart.ScrollXAxis(kLargestStorableFloat);
    EXPECT_EQ(chart.GetXAxisMax(), kLargestStorableFloat);
    chart.SetYAxisMinMax(-kLargestStorableFloat, kLargestStorableFloat / 2);
    chart.ZoomYAxis(1.5);
    EXPECT_TRUE(IsStorableFloat(chart.GetYAxisMin()));
    EXPECT_TRUE(IsStorableFloat(chart.GetYAxisMax()));
    EXPECT_EQ(PropertyRoundTrip(chart, Folder()), "");
}

TEST_F(StripChartStorable, AStoredAxisMaximumBeyondTheCarriableIsRefused)
{
    for (const double max : {1.7976931348623157e308, -1.7976931348623151e308}) {
        TiStoredFormWriter writer;
        writer.WriteName(QStringLiteral("XAxisMax_2"));
        writer.WriteDouble(max);
        TiStripChart chart;
        TiStoredFormReader reader(writer.Bytes());
        EXPECT_EQ(MessageOf([&] { chart.ReadDefinedProperty(reader.ReadName(), reader); }),
                  kStoredFormReadError);
        EXPECT_EQ(chart.GetXAxisMax(), 10);
    }
    TiStoredFormWriter writer;
    writer.WriteName(QStringLiteral("XAxisMax_2"));
    writer.WriteDouble(kLargestStorableFloat);
    TiStripChart chart;
    TiStoredFormReader reader(writer.Bytes());
    EXPECT_TRUE(chart.ReadDefinedProperty(reader.ReadName(), reader));
    EXPECT_EQ(chart.GetXAxisMax(), kLargestStorableFloat);
    EXPECT_EQ(PropertyRoundTrip(chart, Folder()), "");
}

// A data file's title may end in a control character, which property text does not keep: the
// property file is written as it will read back.
TEST_F(StripChartStorable, TextsWithBlanksAroundSaveAsTheyReadBack)
{
    const QString path = Write("data.xml", DataFile(QByteArray(" De\x11\0", 6), "c", {"1"}));
    TiStripChart chart;
    chart.LoadFromXMLFile(path);
    ASSERT_EQ(chart.GetTitleText(), QString::fromLatin1(" De\x11\0", 6));
    EXPECT_EQ(PropertyRoundTrip(chart, Folder()), "");
    EXPECT_TRUE(ReadAll(Path("saved.txt")).contains("\r\nTitleText = De\r\n"));
}

// "Channels" as an empty list, which no writer makes: a chart without channels writes none.
TEST_F(StripChartStorable, AnEmptyChannelListIsRefused)
{
    TiStripChart chart;
    chart.AddChannel(QStringLiteral("second"), 0xFF0000, iclsDot, 3);
    TiStoredFormReader reader(QByteArray("\x08"
                                         "Channels\x01\x00",
                                         11));
    EXPECT_EQ(MessageOf([&] { chart.ReadDefinedProperty(reader.ReadName(), reader); }), kStoredFormReadError);
    EXPECT_EQ(chart.GetChannelCount(), 2);
}

TEST(StorableFloat, TheFifteenDigitFormDecides)
{
    const double largest = 1.7976931348623157e308;
    EXPECT_TRUE(IsStorableFloat(kLargestStorableFloat));
    EXPECT_TRUE(IsStorableFloat(-kLargestStorableFloat));
    EXPECT_TRUE(IsStorableFloat(0));
    EXPECT_TRUE(IsStorableFloat(4.9e-324));
    // The two doubles on either side of the half-way point between the last two 15-digit
    // values, 1.79769313486231e308 and 1.79769313486232e308.
    EXPECT_TRUE(IsStorableFloat(1.797693134862315e308));
    EXPECT_FALSE(IsStorableFloat(1.7976931348623151e308));
    EXPECT_EQ(std::nextafter(1.797693134862315e308, INFINITY), 1.7976931348623151e308);
    EXPECT_FALSE(IsStorableFloat(largest));
    EXPECT_FALSE(IsStorableFloat(-largest));
    EXPECT_FALSE(IsStorableFloat(std::nan("")));
    EXPECT_FALSE(IsStorableFloat(INFINITY));
    EXPECT_EQ(MessageOf([&] { CheckedFloat(largest); }),
              "'1.79769313486232e+308' is not a valid floating point value");
    EXPECT_EQ(CheckedFloat(-kLargestStorableFloat), -kLargestStorableFloat);
    EXPECT_EQ(StorableFloat(-INFINITY), -kLargestStorableFloat);
    EXPECT_EQ(StorableFloat(largest), kLargestStorableFloat);
    EXPECT_EQ(StorableFloat(1e300), 1e300);
}

} // namespace
