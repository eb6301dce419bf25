// The promise every loader of the instrument library keeps, as a check the fuzz targets and
// the tests share: whatever a control accepted, it paints within a bounded picture, its
// property file saves, a fresh control of its class loads that file, and saves it again to the
// same bytes. The fresh control first takes the values a form stores beside the properties
// (a chart's channels, which no property carries but which bound its cursor channel), as it
// would when made from a form. Each check answers an empty text when the promise holds, and
// what broke it otherwise.
#pragma once

#include "instruments/canvas/i_exception.h"
#include "instruments/framework/ti_vcl_component.h"
#include "instruments/persist/i_stored_form.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

// No loaded control may cover more pixels than the product allows it: two pictures of 4 bytes a
// pixel, 256 MB.
inline constexpr std::int64_t kMaxPicturePixels = TiComponent::kMaxControlArea;

// The bytes of a file, or an empty array when there is none.
inline QByteArray RoundTripFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The control's property file as bytes; a failed save raises the writer's own error.
inline QByteArray SavedPropertyFile(TiComponent& control, const QString& path)
{
    control.SavePropertiesToFile(path);
    return RoundTripFileBytes(path);
}

// The first line where two texts differ, for the message of a failed round trip.
inline std::string FirstDifference(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> la = a.split('\n');
    const QList<QByteArray> lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QByteArray x = i < la.size() ? la[i].trimmed() : QByteArray("(none)");
        const QByteArray y = i < lb.size() ? lb[i].trimmed() : QByteArray("(none)");
        if (x != y) return "\"" + x.toStdString() + "\" then \"" + y.toStdString() + "\"";
    }
    return "the same lines";
}

// Hands the values a form stores beside the properties from one control to another.
inline std::string CopyStoredValues(const TiVCLComponent& from, TiVCLComponent& to)
{
    try {
        TiStoredFormWriter writer;
        from.WriteDefinedProperties(writer);
        TiStoredFormReader reader(writer.Bytes());
        while (!reader.AtEnd())
            if (!to.ReadDefinedProperty(reader.ReadName(), reader))
                return "a stored value was not taken back";
    } catch (const InstrumentError& e) {
        return std::string("the stored values did not read back: ") + e.what();
    }
    return {};
}

// Paints control once, then saves, loads into a fresh Control and saves again; files go into
// folder. prepare, when given, first hands the fresh control what else the original was
// given (a data file, say).
template <typename Control>
std::string PropertyRoundTrip(Control& control, const QString& folder,
                              const std::function<void(Control&)>& prepare = {})
{
    if (static_cast<std::int64_t>(control.width()) * control.height() > kMaxPicturePixels)
        return "a picture of " + std::to_string(control.width()) + " x " + std::to_string(control.height());
    (void)control.Snapshot();
    const QString first = folder + QStringLiteral("/saved.txt");
    const QString second = folder + QStringLiteral("/saved_again.txt");
    QByteArray saved;
    try {
        saved = SavedPropertyFile(control, first);
    } catch (const InstrumentError& e) {
        return std::string("the save failed: ") + e.what();
    }
    // On a form, as the control it is compared with: where a window of its own stands is the
    // window system's to choose, not the file's.
    QWidget form;
    Control again(&form);
    try {
        if (prepare) prepare(again);
    } catch (const InstrumentError& e) {
        return std::string("the fresh control could not be prepared: ") + e.what();
    }
    const std::string stored = CopyStoredValues(control, again);
    if (!stored.empty()) return stored;
    try {
        again.LoadPropertiesFromFile(first);
    } catch (const InstrumentError& e) {
        return std::string("the saved file did not load: ") + e.what();
    }
    QByteArray savedAgain;
    try {
        savedAgain = SavedPropertyFile(again, second);
    } catch (const InstrumentError& e) {
        return std::string("the second save failed: ") + e.what();
    }
    if (saved != savedAgain) return "the second save differs: " + FirstDifference(saved, savedAgain);
    return {};
}
