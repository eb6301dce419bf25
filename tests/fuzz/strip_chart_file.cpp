// Feeds arbitrary bytes to the strip chart's data file loader. A load either takes the whole
// file or fails with one of the library's own messages and leaves the chart as it was.
// Needs the Qt parts: built in fuzz builds with the GUI only.

#include "fuzz_temp_file.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/strip_chart/strip_chart_data.h"

#include <cstddef>
#include <cstdint>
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
          "Time indexes must be incremental", "Index out of Bounds", "Exceed Maximum List Size"})
        if (message == fixed) return true;
    // A number's message quotes the file's text, which may hold quotes and a NUL that ends
    // what() early: it is told by its opening quote.
    return !message.empty() && message.front() == '\'';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString path = FuzzWriteTempFile(data, size, QStringLiteral("chart.xml"));
    TiStripChartData chart;
    chart.SetTitleText(QStringLiteral("before"));
    chart.AddIndexTime(1);
    chart.SetChannelData(0, 0, 2);
    const std::string before = Fingerprint(chart);
    try {
        chart.LoadFromXMLFile(path);
    } catch (const InstrumentError& e) {
        if (!Allowed(e.what())) std::abort();
        if (Fingerprint(chart) != before) std::abort();
    }
    return 0;
}
