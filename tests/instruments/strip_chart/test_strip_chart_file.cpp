// The strip chart's data file against a reference written by hand from the format: it loads,
// saves back byte for byte, and every broken variant leaves the chart as it was.
#include "instruments/canvas/i_exception.h"
#include "instruments/strip_chart/strip_chart_clock.h"
#include "instruments/strip_chart/strip_chart_data.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Reference file in the exact bytes a save must produce: CRLF line ends, the date the fixed clock
// in SetUp gives, 0.30000000000000004 (the double 0.1 + 0.2, which needs all 17 digits to read
// back equal) and an upper-case exponent in 1E-7.
const std::string kReference = "<SolvarStripChartData>\r\n"
                               "<Operator>Ann</Operator>\r\n"
                               "<ChannelCount>2</ChannelCount>\r\n"
                               "<Date>25/01/31 14:05:09</Date>\r\n"
                               "<Title>Demo</Title>\r\n"
                               "<TimeIndexes>\r\n"
                               "<X>0</X>\r\n"
                               "<X>0.5</X>\r\n"
                               "<X>1.25</X>\r\n"
                               "</TimeIndexes>\r\n"
                               "<Channels>\r\n"
                               "<Channel>\r\n"
                               "<Title>Left</Title>\r\n"
                               "<Color>255</Color>\r\n"
                               "<LineWidth>1</LineWidth>\r\n"
                               "<LineStyle>0</LineStyle>\r\n"
                               "<Data>\r\n"
                               "<Y>1</Y>\r\n"
                               "<Y>0.30000000000000004</Y>\r\n"
                               "<Y>-3</Y>\r\n"
                               "</Data>\r\n"
                               "</Channel>\r\n"
                               "<Channel>\r\n"
                               "<Title>Right</Title>\r\n"
                               "<Color>65535</Color>\r\n"
                               "<LineWidth>2</LineWidth>\r\n"
                               "<LineStyle>1</LineStyle>\r\n"
                               "<Data>\r\n"
                               "<Y>0</Y>\r\n"
                               "<Y>1E-7</Y>\r\n"
                               "<Y>4</Y>\r\n"
                               "</Data>\r\n"
                               "</Channel>\r\n"
                               "</Channels>\r\n"
                               "</SolvarStripChartData>\r\n";

// Replaces every occurrence of from. The next search starts after the inserted text, so a
// replacement that contains from is not scanned again; for example "\r\n" to "\n" advances one
// byte past each new "\n".
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class StripChartFile : public ::testing::Test
{
protected:
    // Fixes the wall clock before each test so that a save writes a known date and the saved bytes
    // can be compared with kReference.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // 2025-01-31 14:05:09 as a TDateTime.
        const double day = static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(2025, 1, 31)));
        // Days since 1899-12-30 plus the time as a fraction of a day: 14:05:09 is 50709 seconds,
        // so 50709 / 86400 ≈ 0.5869 is added to the whole day count.
        StripChartSetWallClock([day] { return day + (14 * 3600 + 5 * 60 + 9) / 86400.0; });
    }
    // Replaces the fixed clock with an empty function so that later tests do not keep the fixed
    // clock.
    void TearDown() override { StripChartSetWallClock({}); }

    QString Write(const std::string& bytes, const char* name = "chart.xml")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    std::string Read(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }

    QTemporaryDir dir;
};

// What a test compares of a chart: times, and per channel its look and samples.
std::string Fingerprint(const TiStripChartData& d)
{
    std::string out = d.GetTitleText().toStdString() + "|";
    for (int i = 0; i < d.GetIndexCount(); ++i)
        out += std::to_string(d.GetIndexTime(i)) + ",";
    for (int c = 0; c < d.GetChannelCount(); ++c) {
        out += "|" + d.GetChannelTitle(c).toStdString() + ":" + std::to_string(d.GetChannelColor(c)) + ":" +
               std::to_string(d.GetChannelLineWidth(c)) + ":" + std::to_string(d.GetChannelLineStyle(c)) +
               ":";
        for (int i = 0; i < d.GetIndexCount(); ++i)
            out += std::to_string(d.GetChannelData(c, i)) + ",";
    }
    return out;
}

TEST_F(StripChartFile, ReferenceLoadsAndSavesBackByteForByte)
{
    TiStripChartData chart;
    chart.LoadFromXMLFile(Write(kReference));
    EXPECT_EQ(chart.GetTitleText(), QStringLiteral("Demo"));
    ASSERT_EQ(chart.GetIndexCount(), 3);
    EXPECT_EQ(chart.GetIndexTime(2), 1.25);
    ASSERT_EQ(chart.GetChannelCount(), 2);
    EXPECT_EQ(chart.GetChannelTitle(1), QStringLiteral("Right"));
    EXPECT_EQ(chart.GetChannelColor(1), 65535);
    EXPECT_EQ(chart.GetChannelLineStyle(1), iclsDash);
    // Exact equality: the loader must parse the 17-digit text to the same double that 0.1 + 0.2
    // makes.
    EXPECT_EQ(chart.GetChannelData(0, 1), 0.1 + 0.2);
    EXPECT_EQ(chart.GetChannelData(1, 1), 1e-7);
    EXPECT_EQ(chart.GetCursorChannel(), 0);

    // The reference carries an Operator element after the root, so the chart needs the same
    // comment added before its save can match byte for byte.
    chart.AddXMLComment(QStringLiteral("Operator"), QStringLiteral("Ann"));
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    chart.SaveToXMLFile(saved);
    EXPECT_EQ(Read(saved), kReference);
}

TEST_F(StripChartFile, OtherLineEndsAndSeparatorsLoad)
{
    TiStripChartData reference;
    reference.LoadFromXMLFile(Write(kReference));
    for (const std::string& variant :
         {Replace(kReference, "\r\n", "\n"), Replace(Replace(kReference, "0.5", "0,5"), "1E-7", "1e-07")}) {
        TiStripChartData chart;
        chart.LoadFromXMLFile(Write(variant));
        EXPECT_EQ(Fingerprint(chart), Fingerprint(reference));
    }
}

TEST_F(StripChartFile, TitlesAreUtf8OrElseLatin1)
{
    TiStripChartData chart;
    // The first title is valid UTF-8. The second holds the lone byte 0xE9, which is not valid
    // UTF-8 and must be read as Latin-1. Both give the same QString.
    chart.LoadFromXMLFile(Write(Replace(kReference, "Demo", "D\xc3\xa9mo")));
    EXPECT_EQ(chart.GetTitleText(), QString::fromUtf8("D\xc3\xa9mo"));
    chart.LoadFromXMLFile(Write(Replace(kReference, "Demo", "D\xe9mo")));
    EXPECT_EQ(chart.GetTitleText(), QString::fromUtf8("D\xc3\xa9mo"));
}

// A file may count channels that it does not describe: they load empty, after the others.
TEST_F(StripChartFile, ChannelsCountedButNotDescribedLoadEmpty)
{
    for (bool discontinuous : {false, true}) {
        TiStripChartData chart;
        chart.SetDiscontinuousDataEnabled(discontinuous);
        // Counts 4 channels but describes only 2, so channels 2 and 3 must be made with default
        // look and no samples from the file.
        chart.LoadFromXMLFile(Write(Replace(kReference, "<ChannelCount>2<", "<ChannelCount>4<")));
        ASSERT_EQ(chart.GetChannelCount(), 4);
        ASSERT_EQ(chart.GetIndexCount(), 3);
        EXPECT_EQ(chart.GetChannelTitle(1), QStringLiteral("Right"));
        EXPECT_EQ(chart.GetChannelData(1, 2), 4);
        for (int c = 2; c < 4; ++c) {
            EXPECT_EQ(chart.GetChannelTitle(c), QString());
            EXPECT_EQ(chart.GetChannelColor(c), 0x0000FF);
            EXPECT_EQ(chart.GetChannelLineStyle(c), iclsSolid);
            EXPECT_EQ(chart.GetChannelLineWidth(c), 0);
            for (int i = 0; i < 3; ++i) {
                double value = -1;
                // Whether the missing samples count as null follows the discontinuous setting,
                // while the value read back is 0 in both modes.
                EXPECT_EQ(chart.GetChannelDataIsNull(c, i, value), discontinuous);
                EXPECT_EQ(value, 0);
            }
        }
    }
    // Up to the bound on empty channels.
    TiStripChartData chart;
    // 1026 is the 2 described channels plus 1024 empty ones. The failure table's 1027 is one empty
    // channel over this bound.
    chart.LoadFromXMLFile(Write(Replace(kReference, "<ChannelCount>2<", "<ChannelCount>1026<")));
    EXPECT_EQ(chart.GetChannelCount(), 1026);
}

// Every failure reports its message and leaves the chart exactly as it was.
TEST_F(StripChartFile, FailedLoadChangesNothing)
{
    // Each row has a label for failure output, a broken copy of the reference, and the exact
    // exception text expected.
    struct Row
    {
        const char* what;
        std::string bytes;
        const char* message;
    } rows[] = {
        {"wrong root", Replace(kReference, "SolvarStripChartData", "OtherData"), "File Format not Supported"},
        {"no </X>", Replace(kReference, "<X>0.5</X>", "<X>0.5<Y>"), "XML not Well Formed"},
        {"surplus Y", Replace(kReference, "<Y>4</Y>", "<Y>4</Y>\r\n<Y>5</Y>"), "Time Index out of Bounds"},
        {"count -1", Replace(kReference, "<ChannelCount>2<", "<ChannelCount>-1<"),
         "File Format not Supported"},
        {"1025 empty channels", Replace(kReference, "<ChannelCount>2<", "<ChannelCount>1027<"),
         "File Format not Supported"},
        {"count huge", Replace(kReference, "<ChannelCount>2<", "<ChannelCount>2147483647<"),
         "File Format not Supported"},
        {"line style 9", Replace(kReference, "<LineStyle>1<", "<LineStyle>9<"), "File Format not Supported"},
        {"X NAN", Replace(kReference, "<X>0.5<", "<X>NAN<"), "File Format not Supported"},
        {"bad X", Replace(kReference, "<X>0.5<", "<X>0.5.5<"), "'0.5.5' is not a valid floating point value"},
        {"falling times", Replace(kReference, "<X>1.25<", "<X>0.25<"), "Time indexes must be incremental"},
        {"cut file", kReference.substr(0, 556), "EOF"},
    };
    for (const Row& r : rows) {
        TiStripChartData chart;
        // Gives the chart state that a partial load would overwrite: an extra label channel, one
        // index time, one sample and a title. All of it must survive the failed load.
        chart.AddLabelChannel(40);
        chart.AddIndexTime(7);
        chart.SetChannelData(0, 0, 42);
        chart.SetTitleText(QStringLiteral("before"));
        const std::string before = Fingerprint(chart);
        int updates = 0;
        // Counts data-update callbacks; a refused file must not fire any.
        chart.OnDataUpdate = [&](QObject*) { ++updates; };
        try {
            chart.LoadFromXMLFile(Write(r.bytes));
            ADD_FAILURE() << r.what << ": loaded";
        } catch (const InstrumentError& e) {
            EXPECT_STREQ(e.what(), r.message) << r.what;
        }
        EXPECT_EQ(Fingerprint(chart), before) << r.what;
        EXPECT_EQ(chart.GetLabelChannelText(0, 0), QString()) << r.what;
        EXPECT_EQ(updates, 0) << r.what;
    }
    TiStripChartData chart;
    EXPECT_THROW(chart.LoadFromXMLFile(dir.filePath(QStringLiteral("missing.xml"))), InstrumentError);
    // A default chart keeps its single channel titled "Untitled" after failing to open a missing
    // path.
    EXPECT_EQ(chart.GetChannelTitle(0), QStringLiteral("Untitled"));
}

// Only a plain file is read, and only up to a size: a pipe is refused at once instead of
// waiting for a writer, a folder with the library's own error.
TEST_F(StripChartFile, OnlyPlainFilesOfBoundedSizeAreRead)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe.xml"));
    // A FIFO opened for reading would block until a writer appears, so the loader must refuse it
    // without opening it that way.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath(QStringLiteral("big.xml"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 64 << 20 is 67,108,864 bytes, so this file is one byte over that size and must be
        // refused with the format error.
        ASSERT_TRUE(f.resize((64 << 20) + 1)); // sparse: takes no room on the disk
    }
    const std::pair<QString, std::string> rows[] = {
        {fifo, "Cannot open file \"" + fifo.toStdString() + "\""},
        {dir.path(), "Cannot open file \"" + dir.path().toStdString() + "\""},
        {big, "File Format not Supported"},
    };
    for (const auto& [path, message] : rows) {
        TiStripChartData chart;
        chart.SetTitleText(QStringLiteral("before"));
        try {
            chart.LoadFromXMLFile(path);
            ADD_FAILURE() << path.toStdString() << ": loaded";
        } catch (const InstrumentError& e) {
            // Compares e.what() with a std::string so that the message holds the full path.
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_EQ(chart.GetTitleText(), QStringLiteral("before"));
        EXPECT_EQ(chart.GetChannelTitle(0), QStringLiteral("Untitled"));
    }
}

// A file whose channels or samples could not all be in it is refused before any is made.
TEST_F(StripChartFile, ChannelsAndSamplesAreBoundedByTheFile)
{
    // Builds a well-formed file whose ChannelCount matches its channel elements. Each channel has
    // an empty Data section, so the times exist but no sample is written.
    auto file = [](int channels, int times) {
        std::string bytes = "<SolvarStripChartData>\r\n<ChannelCount>" + std::to_string(channels) +
                            "</ChannelCount>\r\n<Title>T</Title>\r\n<TimeIndexes>\r\n";
        for (int t = 0; t < times; ++t)
            bytes += "<X>" + std::to_string(t) + "</X>\r\n";
        bytes += "</TimeIndexes>\r\n<Channels>\r\n";
        for (int c = 0; c < channels; ++c)
            bytes += "<Channel>\r\n<Title>C</Title>\r\n<Color>255</Color>\r\n<LineWidth>1</LineWidth>\r\n"
                     "<LineStyle>0</LineStyle>\r\n<Data>\r\n</Data>\r\n</Channel>\r\n";
        return bytes + "</Channels>\r\n</SolvarStripChartData>\r\n";
    };
    // 1.8 MB of nothing but channel tags.
    std::string manyChannelTags;
    // "<Channel>" is 9 bytes, and 200,000 of them make 1.8 MB.
    for (int c = 0; c < 200000; ++c)
        manyChannelTags += "<Channel>";
    const struct
    {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"200,000 channels", Replace(Replace(file(0, 0), ">0</ChannelCount>", ">200000</ChannelCount>"),
                                     "<Channels>\r\n", "<Channels>\r\n" + manyChannelTags)},
        {"1,000 channels of 10,000 times without a sample", file(1000, 10000)},
    };
    for (const auto& r : rows) {
        TiStripChartData chart;
        try {
            chart.LoadFromXMLFile(Write(r.bytes));
            ADD_FAILURE() << r.what << ": loaded";
        } catch (const InstrumentError& e) {
            EXPECT_STREQ(e.what(), "File Format not Supported") << r.what;
        }
        // The chart still has only its single default channel, so nothing was built before the
        // refusal.
        EXPECT_EQ(chart.GetChannelCount(), 1) << r.what;
    }
    // At the ceiling a file still loads whole.
    TiStripChartData chart;
    // 4,096 well-formed channels of 2 times each must load in full.
    chart.LoadFromXMLFile(Write(file(4096, 2)));
    EXPECT_EQ(chart.GetChannelCount(), 4096);
    EXPECT_EQ(chart.GetIndexCount(), 2);
    EXPECT_EQ(chart.GetChannelTitle(4095), QStringLiteral("C"));
}

TEST_F(StripChartFile, FailedSaveKeepsTheOldFile)
{
    // The file on disk already holds the reference. Each failed save must leave those bytes
    // untouched.
    const QString path = Write(kReference, "kept.xml");
    struct Row
    {
        QString title;
        const char* message;
    } rows[] = {
        {QString(260, QLatin1Char('t')), "String Exceeds 255 Characters"},
        {QStringLiteral("a<b"), "XML Writing Error - Reserved Character"},
    };
    for (const Row& r : rows) {
        TiStripChartData chart;
        chart.SetTitleText(r.title);
        try {
            chart.SaveToXMLFile(path);
            ADD_FAILURE() << r.message;
        } catch (const InstrumentError& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
        EXPECT_EQ(Read(path), kReference);
    }
}

// 8 channels in a ring of 1,000 times, one of them added late, keep everything through a save and load.
TEST_F(StripChartFile, RingWithLateChannelRoundTrips)
{
    TiStripChartData chart;
    // Discontinuous data is on, so the late channel's samples before it existed are null rather
    // than zero.
    chart.SetDiscontinuousDataEnabled(true);
    for (int c = 1; c < 7; ++c)
        chart.AddChannel(QStringLiteral("Ch %1").arg(c), chart.GetNextChannelColor(), iclsDot, 2);
    chart.SetRingBufferSize(1000);
    // 1,500 times into a 1,000-entry ring: only 1,000 remain, as the final check on GetIndexCount
    // confirms.
    for (int t = 0; t < 1500; ++t) {
        chart.AddIndexTime(t * 0.1);
        for (int c = 0; c < chart.GetChannelCount(); ++c)
            chart.SetChannelData(c, -1, t * 1.5 + c / 3.0);
        if (t == 1200) chart.AddChannel(QStringLiteral("late"), clLime, iclsDashDot, 3);
        // Data for the late channel starts one time after it is added, at t = 1201.
        if (t > 1200) chart.SetChannelData(7, -1, -t);
    }
    const QString path = dir.filePath(QStringLiteral("ring.xml"));
    chart.SaveToXMLFile(path);
    TiStripChartData loaded;
    // The loader gets the same discontinuous and ring settings as the saved chart before loading,
    // so its fingerprint can match.
    loaded.SetDiscontinuousDataEnabled(true);
    loaded.SetRingBufferSize(1000);
    loaded.LoadFromXMLFile(path);
    EXPECT_EQ(Fingerprint(loaded), Fingerprint(chart));
    EXPECT_EQ(loaded.GetIndexCount(), 1000);
}

} // namespace
