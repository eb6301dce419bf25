// The ways property lines reach an instrument control, as one helper: a property file, a
// theme's scheme, a label's FocusControl lines, code setting them one after the other, and a
// layout sizing the control on a hidden or a shown form. Whatever the way, the same lines must
// give the same control.
#pragma once

#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/controls/ti_panel.h"
#include "instruments/controls/ti_radio_group.h"
#include "instruments/editors/ti_editor_choices.h"
#include "instruments/framework/ti_vcl_component.h"
#include "instruments/persist/i_persist.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/fuzz/round_trip.h"
#include "tests/instruments/instrument_files.h"

#include <QBoxLayout>
#include <QLayout>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// Every control class of the instrument library that can be made, each made on a form.
struct TiControlClass
{
    const char* name;
    std::function<std::unique_ptr<TiVCLComponent>(QWidget*)> make;
};

inline std::vector<TiControlClass> EveryControlClass()
{
    return {
        {"TiPanel", [](QWidget* f) { return std::make_unique<TiPanel>(f); }},
        {"TiLabel", [](QWidget* f) { return std::make_unique<TiLabel>(f); }},
        {"TiLedArrow", [](QWidget* f) { return std::make_unique<TiLedArrow>(f); }},
        {"TiCheckBox", [](QWidget* f) { return std::make_unique<TiCheckBox>(f); }},
        {"TiRadioGroup", [](QWidget* f) { return std::make_unique<TiRadioGroup>(f); }},
        {"TiStripChart", [](QWidget* f) { return std::make_unique<TiStripChart>(f); }},
        {"TiComponentEditorCheckBox",
         [](QWidget* f) { return std::make_unique<TiComponentEditorCheckBox>(f); }},
        {"TiComponentEditorRadioGroup",
         [](QWidget* f) { return std::make_unique<TiComponentEditorRadioGroup>(f); }},
    };
}

enum class TiWayIn
{
    File,
    Theme,
    FocusControlLines,
    Code,
};

inline const char* WayName(TiWayIn way)
{
    switch (way) {
    case TiWayIn::File: return "property file";
    case TiWayIn::Theme: return "theme";
    case TiWayIn::FocusControlLines: return "a label's FocusControl lines";
    case TiWayIn::Code: return "code";
    }
    return "?";
}

inline std::vector<TiWayIn> EveryLineWay()
{
    return {TiWayIn::File, TiWayIn::Theme, TiWayIn::FocusControlLines, TiWayIn::Code};
}

// The lines as a file of the control's class.
inline QByteArray PropertyFileOf(const QObject& control, const QStringList& lines)
{
    QByteArray file = QByteArray("File Type = ") + control.metaObject()->className() + "\r\n";
    for (const QString& line : lines)
        file += line.toUtf8() + "\r\n";
    return file;
}

// Loads lines ("path = value", no file type line) into control the given way; files go into
// folder. Raises what the way raises.
inline void LoadThisWay(TiVCLComponent& control, TiWayIn way, const QStringList& lines, const QString& folder)
{
    switch (way) {
    case TiWayIn::File: {
        const QString path = folder + QStringLiteral("/way_in.txt");
        WriteAll(path, PropertyFileOf(control, lines));
        control.LoadPropertiesFromFile(path);
        return;
    }
    case TiWayIn::Theme: {
        control.ClearAllSchemes();
        TiThemeCategory& category = control.GetThemeCategoryListByName(QStringLiteral("Ways in"));
        TiSchemeList scheme;
        scheme.Name = "Lines";
        for (const QString& line : lines)
            scheme.Lines.push_back(line.toStdString());
        category.Schemes.push_back(scheme);
        control.ApplyScheme(0, 0);
        return;
    }
    case TiWayIn::FocusControlLines: {
        // A label of a form of its own: the control's own form keeps its tab order.
        QWidget labelForm;
        TiLabel label(&labelForm);
        label.SetFocusControl(&control);
        QStringList prefixed;
        for (const QString& line : lines)
            prefixed << QStringLiteral("FocusControl.") + line;
        const QString path = folder + QStringLiteral("/way_in_label.txt");
        WriteAll(path, PropertyFileOf(label, prefixed));
        label.LoadPropertiesFromFile(path);
        return;
    }
    case TiWayIn::Code:
        // Each line through its setter, as a program sets them one after the other.
        for (const QString& line : lines) {
            QStringList one{line};
            LoadObjectFromStringList(&control, QString(), one);
        }
        return;
    }
}

// Sizes control through a layout on the form it stands on, with the form hidden or shown.
inline void LayOut(QWidget& control, QSize size, bool shown)
{
    QWidget* form = control.parentWidget();
    ASSERT_NE(form, nullptr);
    QLayout* layout = form->layout();
    if (!layout) {
        layout = new QHBoxLayout(form);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    control.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(&control);
    if (shown) form->show();
    form->resize(size);
    layout->activate();
    layout->removeWidget(&control);
}

// The control's property file with every property, sizes and position included; a save that
// fails gives its message instead, so two outcomes compare alike.
inline QByteArray SavedWhole(TiVCLComponent& control, const QString& folder)
{
    const bool all = control.GetOptionSaveAllProperties();
    control.SetOptionSaveAllProperties(true);
    QByteArray bytes;
    try {
        bytes = SavedPropertyFile(control, folder + QStringLiteral("/whole.txt"));
    } catch (const InstrumentError& e) {
        bytes = QByteArray("the save failed: ") + e.what();
    }
    control.SetOptionSaveAllProperties(all);
    return bytes;
}
