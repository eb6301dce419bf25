// The strip chart's data file: one element per line in the instrument library's small XML
// dialect, CR LF line ends, text in UTF-8.

#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_convert.h"
#include "instruments/strip_chart/strip_chart_data.h"
#include "instruments/strip_chart/strip_chart_numbers.h"
#include "instruments/xml/xml_memory_stream.h"
#include "platform/files/plain_file.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace {

constexpr const char* kRoot = "SolvarStripChartData";
constexpr const char* kNotSupported = "File Format not Supported";
constexpr const char* kNotWellFormed = "XML not Well Formed";

// Ceilings of what a data file may make the chart hold. A file this library writes takes at
// least "<Y>0</Y>" (8 bytes) per sample, so more samples than that for the file's size are
// not in it; and no chart is read with more channels than a legend could show.
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr std::size_t kMinBytesPerSample = 8;
constexpr int kMaxChannels = 4096;

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

std::string Number(double value)
{
    return StripChartFormatNumber(value).toStdString();
}

// Files from older writers carry their titles in an 8-bit code page; anything that is not
// valid UTF-8 is read as Latin-1.
QString Text(const std::string& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return text;
}

// A title as the writer would write it again: the loader takes no title whose line the writer
// could not write.
QString ElementTitle(TiXMLMemoryStream& xml)
{
    const QString title = Text(xml.GetElement("Title"));
    if (!TiXMLMemoryStream::ElementFits("Title", Utf8(title))) throw InstrumentError(kXmlStringTooLong);
    return title;
}

double FiniteNumber(const std::string& text)
{
    const double value = StripChartParseNumber(Text(text));
    if (!std::isfinite(value)) throw InstrumentError(kNotSupported);
    return value;
}

int Integer(const std::string& text)
{
    return StrToInt(Text(text));
}

// "yy/mm/dd hh:nn:ss" of a TDateTime.
std::string DateText(double now)
{
    int year = 0, month = 0, day = 0;
    iDecodeDate(now, year, month, day);
    const double fraction = now - std::floor(now);
    const long long ms = std::min(std::llround(fraction * 86'400'000.0), 86'399'999LL);
    const long long secs = ms / 1000;
    return QString::asprintf("%02d/%02d/%02d %02lld:%02lld:%02lld", year % 100, month, day, secs / 3600,
                             secs / 60 % 60, secs % 60)
        .toStdString();
}

// How often a start tag stands in the file: the counts it claims are checked against them
// before a single channel is made.
std::size_t Occurrences(const std::string& bytes, std::string_view tag)
{
    std::size_t count = 0;
    for (std::size_t at = bytes.find(tag); at != std::string::npos; at = bytes.find(tag, at + tag.size()))
        ++count;
    return count;
}

// The whole of a plain file of bounded size: a pipe would wait for a writer that never comes,
// a folder or a device is no data file.
std::string ReadDataFile(const QString& fileName)
{
    const std::string path = QFile::encodeName(fileName).toStdString();
    PlainFileBytes file = ReadPlainFileHead(path, kMaxFileBytes + 1);
    if (!file.bytes) throw InstrumentError("Cannot open file \"" + path + "\"");
    if (file.fileSize > kMaxFileBytes || file.bytes->size() > kMaxFileBytes)
        throw InstrumentError(kNotSupported);
    return std::move(*file.bytes);
}

// Channels that the file counts but does not describe load empty, yet each holds a slot for
// every time like the others: their number and their slots are bounded, so that a count
// alone cannot make the chart allocate without end. Every sample the file does describe takes
// bytes of its own.
constexpr std::size_t kMaxEmptyChannels = 1024;
constexpr std::size_t kMaxEmptyChannelSlots = kMaxEmptyChannels * 1024;

bool CountFits(int count, const std::string& bytes)
{
    if (count < 0 || count > kMaxChannels) return false;
    const std::size_t channels = static_cast<std::size_t>(count);
    const std::size_t described = Occurrences(bytes, "<Channel>");
    const std::size_t times = Occurrences(bytes, "<X>");
    if (std::min(channels, described) * times > bytes.size() / kMinBytesPerSample) return false;
    const std::size_t empty = channels > described ? channels - described : 0;
    return empty <= kMaxEmptyChannels && empty * (times + 1) <= kMaxEmptyChannelSlots;
}

void Expect(TiXMLMemoryStream& xml, const char* piece)
{
    if (xml.GetNextPiece() != piece) throw InstrumentError(kNotWellFormed);
}

} // namespace

void TiStripChartData::SaveToXMLFile(const QString& fileName) const
{
    try {
        TiXMLMemoryStream xml;
        xml.StartElement(kRoot);
        for (const QString& comment : XMLComments)
            xml.WriteStringCRLF(Utf8(comment));
        xml.WriteElement("ChannelCount", std::to_string(GetChannelCount()));
        xml.WriteElement("Date", DateText(GetNow()));
        xml.WriteElement("Title", Utf8(TitleText));
        xml.StartElement("TimeIndexes");
        for (int i = 0; i < GetIndexCount(); ++i)
            xml.WriteElement("X", Number(TimeIndexes.GetItem(i)));
        xml.EndElement("TimeIndexes");
        xml.StartElement("Channels");
        for (int c = 0; c < GetChannelCount(); ++c) {
            const TiStripChartChannelObject* channel = GetChannel(c);
            xml.StartElement("Channel");
            xml.WriteElement("Title", Utf8(channel->Title));
            xml.WriteElement("Color", std::to_string(channel->Color));
            xml.WriteElement("LineWidth", std::to_string(channel->LineWidth));
            xml.WriteElement("LineStyle", std::to_string(static_cast<int>(channel->LineStyle)));
            xml.StartElement("Data");
            for (int i = 0; i < GetIndexCount(); ++i)
                xml.WriteElement("Y", Number(GetChannelData(c, i)));
            xml.EndElement("Data");
            xml.EndElement("Channel");
        }
        xml.EndElement("Channels");
        xml.EndElement(kRoot);
        xml.SaveToFile(QFile::encodeName(fileName).toStdString());
    } catch (const TiXMLError& e) {
        throw InstrumentError(e.what());
    }
}

void TiStripChartData::LoadFromXMLFile(const QString& fileName)
{
    const std::string bytes = ReadDataFile(fileName);
    // Read into a chart of its own with this one's settings, so that interpolation, ring and
    // trimming treat the samples as they would live; taken over only once all of it was read.
    TiStripChartData loaded;
    loaded.CopyLoadSettingsFrom(*this);
    loaded.ReadXML(bytes);
    AdoptLoaded(loaded);
}

void TiStripChartData::CopyLoadSettingsFrom(const TiStripChartData& chart)
{
    RemoveAllChannels();
    DiscontinuousDataEnabled = chart.DiscontinuousDataEnabled;
    InterpolateMissingDataPoints = chart.InterpolateMissingDataPoints;
    AutoScaleEnabled = chart.AutoScaleEnabled;
    AutoScaleHysterisis = chart.AutoScaleHysterisis;
    AutoScaleMinAdjustEnabled = chart.AutoScaleMinAdjustEnabled;
    AutoScaleMaxAdjustEnabled = chart.AutoScaleMaxAdjustEnabled;
    AutoScrollEnabled = chart.AutoScrollEnabled;
    AutoScrollType = chart.AutoScrollType;
    AutoScrollStepSize = chart.AutoScrollStepSize;
    AutoScrollFirstStyle = chart.AutoScrollFirstStyle;
    ToolBarMode = chart.ToolBarMode;
    XAxisDateTimeEnabled = chart.XAxisDateTimeEnabled;
    XAxis.Min = chart.XAxis.Min;
    XAxis.Max = chart.XAxis.Max;
    XAxis.TickMajorCount = chart.XAxis.TickMajorCount;
    YAxis.Min = chart.YAxis.Min;
    YAxis.Max = chart.YAxis.Max;
    YAxis.TickMajorCount = chart.YAxis.TickMajorCount;
    YAxis.TickMinorCount = chart.YAxis.TickMinorCount;
    MaxBufferSize = chart.MaxBufferSize;
    MinBufferSize = chart.MinBufferSize;
    if (chart.Buffer == BufferMode::Plain) SetBufferSize(chart.BufferSize);
    if (chart.Buffer == BufferMode::Ring) SetRingBufferSize(chart.BufferSize);
}

void TiStripChartData::ReadXML(const std::string& bytes)
{
    try {
        TiXMLMemoryStream xml(bytes);
        if (xml.GetNameElementStart() != kRoot) throw InstrumentError(kNotSupported);
        const int count = Integer(xml.GetElement("ChannelCount"));
        if (!CountFits(count, bytes)) throw InstrumentError(kNotSupported);
        TitleText = ElementTitle(xml);
        // This chart is new and holds no data: its channels are made as they are, without the
        // clearing of all data that adding each one would repeat over all the others.
        Channels.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<TiStripChartChannelObject> channel = NewChannel();
            channel->SetColor(0x0000FF);
            channel->LineStyle = iclsSolid;
            channel->LineWidth = 0;
            Channels.push_back(std::move(channel));
        }
        if (count > 0 && CursorChannel < 0) CursorChannel = 0;

        xml.GotoElementStart("TimeIndexes");
        while (xml.GetNextPiece() == "X") {
            AddIndexTime(FiniteNumber(xml.GetElementValue()));
            Expect(xml, "/X");
        }
        xml.GotoElementStart("Channels");
        for (int c = 0; xml.GetNextPiece() == "Channel"; ++c) {
            GetChannel(c)->Title = ElementTitle(xml);
            GetChannel(c)->SetColor(Integer(xml.GetElement("Color")));
            GetChannel(c)->LineWidth = Integer(xml.GetElement("LineWidth"));
            const int style = Integer(xml.GetElement("LineStyle"));
            if (style < iclsSolid || style > iclsDashDotDot) throw InstrumentError(kNotSupported);
            GetChannel(c)->LineStyle = static_cast<TiChannelLineStyle>(style);
            xml.GotoElementStart("Data");
            for (int i = 0; xml.GetNextPiece() == "Y"; ++i) {
                SetChannelData(c, i, FiniteNumber(xml.GetElementValue()));
                Expect(xml, "/Y");
            }
            Expect(xml, "/Channel");
        }
    } catch (const TiXMLError& e) {
        throw InstrumentError(e.what());
    }
}

void TiStripChartData::AdoptLoaded(TiStripChartData& loaded)
{
    const double oldXMin = XAxis.Min, oldXMax = XAxis.Max, oldYMin = YAxis.Min, oldYMax = YAxis.Max;
    Channels.swap(loaded.Channels);
    std::swap(TimeIndexes, loaded.TimeIndexes);
    TitleText = loaded.TitleText;
    DataMin = loaded.DataMin;
    DataMax = loaded.DataMax;
    FirstData = loaded.FirstData;
    CursorIndex = loaded.CursorIndex;
    CursorChannel = loaded.CursorChannel;
    XAxis.Min = loaded.XAxis.Min;
    XAxis.Max = loaded.XAxis.Max;
    YAxis.Min = loaded.YAxis.Min;
    YAxis.Max = loaded.YAxis.Max;
    for (const auto& l : LabelChannels)
        l->Texts = QStringList(GetIndexCount());
    CalcNewStartXIndex();
    CalcNewStopXIndex();
    RequestBackGround();
    if (XAxis.Min != oldXMin) Fire(OnXAxisMinChange);
    if (XAxis.Max != oldXMax) Fire(OnXAxisMaxChange);
    if (YAxis.Min != oldYMin) Fire(OnYAxisMinChange);
    if (YAxis.Max != oldYMax) Fire(OnYAxisMaxChange);
    DoDataUpdate();
}
