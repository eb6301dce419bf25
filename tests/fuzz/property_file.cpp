// Feeds arbitrary bytes to a control's property file loader, as a property file chosen by the
// user would be, for a panel and for a label. A load either applies what it could or fails
// with the library's own error; nothing else may escape, crash or hang.
// Needs the Qt parts: built in fuzz builds with the GUI only.

#include "fuzz_temp_file.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_panel.h"

#include <QApplication>
#include <QFontMetrics>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    // The font machinery fills its caches on first use: done here, before inputs are counted,
    // so that a cache is not taken for a leak of the first input that draws text.
    TiPanel panel;
    TiLabel label;
    for (const QWidget* w : {static_cast<QWidget*>(&panel), static_cast<QWidget*>(&label)})
        (void)QFontMetrics(w->font()).horizontalAdvance(QStringLiteral("0"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString path = FuzzWriteTempFile(data, size, QStringLiteral("control.txt"));
    TiPanel panel;
    TiLabel label;
    for (TiComponent* control : {static_cast<TiComponent*>(&panel), static_cast<TiComponent*>(&label)}) {
        try {
            control->LoadPropertiesFromFile(path);
        } catch (const InstrumentError& e) {
            if (std::strncmp(e.what(), "Error Loading Properties - ", 27) != 0) std::abort();
        }
    }
    // Whatever the controls left to be deleted later goes now, not at the end of the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
