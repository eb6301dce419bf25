// Feeds arbitrary bytes to the strip chart's data file loader. A load either takes the whole
// file or fails with one of the library's own messages and leaves the chart as it was. A chart
// that took a file paints, saves its data file, which a fresh chart loads and saves again to
// the same bytes, and makes the same round trip with its property file.
// Needs the Qt parts: built in fuzz builds with the GUI only.

#include "fuzz_temp_file.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "round_trip.h"

#include <QApplication>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Fingerprint(const TiStripChartData& d)
{
    std::string out = d.GetTitleText().toStdString() + "|" + std::to_string(d.GetCursorChannel()) + "|";
    for (int i = 0; i < d.GetIndexCount(); ++i)
        out += std::to_string(d.GetIndexTime(i)) + ",";
    for (int c = 0; c < d.GetChannelCount(); ++c) {
        out += "|" + d.GetChannelTitle(c).toStdString() + ":" + std::to_string(d.GetChannelColor(c)) + ":";
        for (int i = 0; i < d.GetIndexCount(); ++i)
            out += std::to_string(d.GetChannelData(c, i)) + ",";
    }
    return out;
}

bool Allowed(std::string_view message)
{
    for (std::string_view fixed :
         {"File Format not Supported", "XML not Well Formed", "EOF", "XML Parsing Error - \"<\" not Found",
          "XML Parsing Error - \"/\" not Found", "Time Index out of Bounds", "Channel Index out of Bounds",
          "Time indexes must be incremental", "Index out of Bounds", "Exceed Maximum List Size",
          "String Exceeds 255 Characters"})
        if (message == fixed) return true;
    // A number's message quotes the file's text, which may hold quotes and a NUL that ends
    // what() early: it is told by its opening quote.
    return !message.empty() && message.front() == '\'';
}

// The data file without its "Date" line, which tells when it was written.
QByteArray WithoutDate(QByteArray bytes)
{
    const qsizetype at = bytes.indexOf("<Date>");
    if (at < 0) return bytes;
    const qsizetype end = bytes.indexOf('\n', at);
    return bytes.remove(at, end < 0 ? bytes.size() - at : end + 1 - at);
}

[[noreturn]] void Broken(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// A chart that took a file writes it again, and a fresh chart reads that to the same bytes.
// Answers the file written first.
QString DataRoundTrip(TiStripChart& chart, const QString& folder)
{
    const QString first = folder + QStringLiteral("/saved.xml");
    const QString second = folder + QStringLiteral("/saved_again.xml");
    try {
        chart.SaveToXMLFile(first);
    } catch (const InstrumentError& e) {
        Broken(std::string("the data file did not save: ") + e.what());
    }
    TiStripChart again;
    try {
        again.LoadFromXMLFile(first);
        again.SaveToXMLFile(second);
    } catch (const InstrumentError& e) {
        Broken(std::string("the saved data file did not load or save again: ") + e.what());
    }
    const QByteArray saved = WithoutDate(RoundTripFileBytes(first));
    const QByteArray savedAgain = WithoutDate(RoundTripFileBytes(second));
    if (saved != savedAgain) Broken("the second data file differs: " + FirstDifference(saved, savedAgain));
    return first;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    // The font machinery fills its caches on first use: done here, before inputs are counted.
    TiStripChart chart;
    (void)chart.Snapshot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString path = FuzzWriteTempFile(data, size, QStringLiteral("chart.xml"));
    const QString folder = QFileInfo(path).absolutePath();
    TiStripChart chart;
    chart.SetTitleText(QStringLiteral("before"));
    chart.AddIndexTime(1);
    chart.SetChannelData(0, 0, 2);
    const std::string before = Fingerprint(chart);
    try {
        chart.LoadFromXMLFile(path);
    } catch (const InstrumentError& e) {
        if (!Allowed(e.what())) std::abort();
        if (Fingerprint(chart) != before) std::abort();
        return 0;
    }
    const QString saved = DataRoundTrip(chart, folder);
    // The channels bound the cursor channel: the fresh chart has the same data.
    const std::string broken = PropertyRoundTrip<TiStripChart>(
        chart, folder, [&](TiStripChart& fresh) { fresh.LoadFromXMLFile(saved); });
    if (!broken.empty()) Broken(broken);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
