// Feeds arbitrary bytes to the stored-form reader: once as the value of a control's
// "OPCItems", once as a run of named stored properties of a control, once as those of a strip
// chart ("Channels", "XAxisMax_2", "YAxisMax_2"). Every failure must be the reader's own
// error; the reader never moves past the end. What the chart took writes a stored form that a
// fresh chart reads and writes again to the same bytes; its property file makes the same round
// trip; a value refused before any was read changes nothing.
// Needs the Qt parts: built in fuzz builds with the GUI only.

#include "instruments/canvas/i_exception.h"
#include "instruments/controls/ti_panel.h"
#include "instruments/persist/i_stored_form.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "round_trip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The number of values read before the reader refused one; -1 when it refused none.
int ReadAll(TiStoredFormReader& reader, TiVCLComponent& control, bool named)
{
    int read = 0;
    try {
        if (!named) {
            control.ReadDefinedProperty(QStringLiteral("OPCItems"), reader);
            return -1;
        }
        while (!reader.AtEnd()) {
            const QString name = reader.ReadName();
            if (!control.ReadDefinedProperty(name, reader)) return -1;
            ++read;
        }
    } catch (const InstrumentError& e) {
        if (std::strcmp(e.what(), kStoredFormReadError) != 0) std::abort();
        return read;
    }
    return -1;
}

QByteArray StoredForm(const TiVCLComponent& control)
{
    TiStoredFormWriter writer;
    control.WriteDefinedProperties(writer);
    return writer.Bytes();
}

[[noreturn]] void Broken(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    // The font machinery fills its caches on first use: done here, before inputs are counted,
    // so that a cache is not taken for a leak of the first input that draws text.
    TiPanel panel;
    panel.ensurePolished();
    (void)QFontMetrics(panel.font()).horizontalAdvance(QStringLiteral("0"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // One pair of controls for the whole run, emptied before each read: making controls costs
    // far more than reading.
    static TiPanel control;
    static TiPanel again;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (bool named : {false, true}) {
        control.OPCRemoveAllItems();
        again.OPCRemoveAllItems();
        TiStoredFormReader reader(bytes);
        ReadAll(reader, control, named);
        // What was read must write back and read again the same way.
        TiStoredFormWriter writer;
        control.WriteDefinedProperties(writer);
        TiStoredFormReader back(writer.Bytes());
        if (!back.AtEnd()) {
            if (back.ReadName() != QStringLiteral("OPCItems") ||
                !again.ReadDefinedProperty(QStringLiteral("OPCItems"), back) || !back.AtEnd() ||
                again.OPCItemCount() != control.OPCItemCount())
                std::abort();
        }
    }
    // A chart's own values: what it read writes back and reads again into the same channels.
    // A chart without channels writes no channel list, so the reader keeps the channels it has
    // (a form read into a new chart keeps its constructor's channel).
    static TiStripChart chart;
    static TiStripChart chartAgain;
    {
        // Data items would pile up from input to input, each one written and read again.
        chart.OPCRemoveAllItems();
        chartAgain.OPCRemoveAllItems();
        const QByteArray before = StoredForm(chart);
        TiStoredFormReader reader(bytes);
        if (ReadAll(reader, chart, true) == 0 && StoredForm(chart) != before)
            Broken("a refused stored value changed the chart");
        const QByteArray written = StoredForm(chart);
        TiStoredFormReader back(written);
        const int kept = chartAgain.GetChannelCount();
        if (ReadAll(back, chartAgain, true) != -1) Broken("the chart's own stored form was refused");
        const int expected = chart.GetChannelCount() > 0 ? chart.GetChannelCount() : kept;
        if (!back.AtEnd() || chartAgain.GetChannelCount() != expected) std::abort();
        if (chart.GetChannelCount() > 0 && StoredForm(chartAgain) != written)
            Broken("the stored form written again differs");
        static QTemporaryDir folder;
        const std::string broken = PropertyRoundTrip(chart, folder.path());
        if (!broken.empty()) Broken(broken);
    }
    // Whatever the controls left to be deleted later goes now, not at the end of the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
