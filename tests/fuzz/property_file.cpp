// Feeds arbitrary bytes to a control's property file loader, as a property file chosen by the
// user would be, for every class that loads property files: panel, label, LED arrow, check
// box, radio group (and their editor forms), strip chart. A load either applies what it could
// or fails with the library's own error; nothing else may escape, crash or hang. What a
// control holds afterwards paints, saves, loads into a fresh control and saves again to the
// same bytes; a refused file of one line changes nothing.
// Needs the Qt parts: built in fuzz builds with the GUI only.

#include "fuzz_temp_file.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/controls/ti_panel.h"
#include "instruments/controls/ti_radio_group.h"
#include "instruments/editors/ti_editor_choices.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "round_trip.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// A file of one line (with or without its line end): a refusal of it applied nothing.
bool OneLine(const uint8_t* data, std::size_t size)
{
    while (size > 0 && (data[size - 1] == '\n' || data[size - 1] == '\r'))
        --size;
    return std::memchr(data, '\n', size) == nullptr && std::memchr(data, '\r', size) == nullptr;
}

template <typename Control>
void Check(const QString& path, bool oneLine)
{
    const QString folder = QFileInfo(path).absolutePath();
    // On a form, as a control is in use: a window of its own is placed by the window system,
    // which may move it away from the Left and Top the file gave.
    QWidget form;
    Control control(&form);
    const QByteArray before =
        oneLine ? SavedPropertyFile(control, folder + QStringLiteral("/before.txt")) : QByteArray();
    try {
        control.LoadPropertiesFromFile(path);
    } catch (const InstrumentError& e) {
        if (std::strncmp(e.what(), "Error Loading Properties - ", 27) != 0) std::abort();
        if (oneLine && SavedPropertyFile(control, folder + QStringLiteral("/after.txt")) != before) {
            std::fprintf(stderr, "a refused line changed the %s\n", control.metaObject()->className());
            std::abort();
        }
    }
    const std::string broken = PropertyRoundTrip(control, folder);
    if (!broken.empty()) {
        std::fprintf(stderr, "%s: %s\n", control.metaObject()->className(), broken.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    // The font machinery fills its caches on first use: done here, before inputs are counted,
    // so that a cache is not taken for a leak of the first input that draws text.
    TiPanel panel;
    TiLabel label;
    TiLedArrow arrow;
    TiCheckBox box;
    TiRadioGroup group;
    TiStripChart chart;
    for (const QWidget* w : {static_cast<QWidget*>(&panel), static_cast<QWidget*>(&label)})
        (void)QFontMetrics(w->font()).horizontalAdvance(QStringLiteral("0"));
    for (TiComponent* c : std::initializer_list<TiComponent*>{&panel, &label, &arrow, &box, &group, &chart})
        (void)c->Snapshot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString path = FuzzWriteTempFile(data, size, QStringLiteral("control.txt"));
    const bool oneLine = OneLine(data, size);
    Check<TiPanel>(path, oneLine);
    Check<TiLabel>(path, oneLine);
    Check<TiLedArrow>(path, oneLine);
    Check<TiCheckBox>(path, oneLine);
    Check<TiRadioGroup>(path, oneLine);
    Check<TiComponentEditorCheckBox>(path, oneLine);
    Check<TiComponentEditorRadioGroup>(path, oneLine);
    Check<TiStripChart>(path, oneLine);
    // Whatever the controls left to be deleted later goes now, not at the end of the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
