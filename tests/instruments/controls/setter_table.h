// The setters of the instrument library's control classes as the setter sweep feeds them: the
// published properties come from each class's meta-object (every writable path, sub-objects'
// included), the setters only code reaches are listed here, one row each. The sweep checks
// the source's setters against both, so a setter or a class left out shows.
#pragma once

#include "instruments/controls/ti_button.h"
#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/controls/ti_panel.h"
#include "instruments/controls/ti_radio_group.h"
#include "instruments/editors/ti_editor_choices.h"
#include "tests/support/hostile_values.h"

#include <QVariant>

#include <functional>
#include <string>
#include <vector>

// What a code-only setter is fed from the shared hostile list.
enum class TiFed
{
    // Fed the ints of the shared hostile list.
    Int,
    Bool,
    // Fed the hostile strings as QString.
    Text,
    Color,      // a TColor: every int
    IntPair,    // minimum and maximum, both orders
    BevelStyle, // the members of TiBevelStyle
};

// A row of the code-only table gives the declaring class, the setter's name as the sweep matches
// it, what it is fed, and the call that applies one value.
struct TiCodeSetter
{
    const char* cls; // the class that declares it
    // A parenthesised part names which argument a row feeds, so one setter can have several rows,
    // as SetBounds does.
    const char* setter;
    // Chooses which values from the hostile list this row receives.
    TiFed fed;
    // Sets value (an int, bool, QString or hostile::IntPair as QVariant) on the control.
    std::function<void(QObject&, const QVariant&)> set;
};

// Registers hostile::IntPair with Qt's meta-type system so a QVariant can carry a pair and Pair
// can take it back out.
Q_DECLARE_METATYPE(hostile::IntPair)

namespace setter_table {

template <typename C>
C& As(QObject& o)
{
    // A dynamic_cast to a reference throws std::bad_cast when the object is not a C. A row applied
    // to a control of another class therefore throws instead of writing through a wrong type.
    return dynamic_cast<C&>(o);
}

inline hostile::IntPair Pair(const QVariant& v)
{
    // QVariant::value gives a default-constructed IntPair when the variant holds another type.
    return v.value<hostile::IntPair>();
}

} // namespace setter_table

// The setters that are no published property's WRITE, of every class the sweep makes.
inline std::vector<TiCodeSetter> CodeSetters()
{
    using namespace setter_table;
    using I = TiFed;
    // Each SetBounds row feeds one of the four arguments and passes the control's current values
    // for the other three, so each coordinate is swept on its own.
    return {
        {"TiComponent", "SetBounds(left)", I::Int,
         [](QObject& o, const QVariant& v) {
             auto& c = As<TiComponent>(o);
             // Left comes from the value, while top, width and height are read back from the
             // control first.
             c.SetBounds(v.toInt(), c.GetTop(), c.width(), c.height());
         }},
        {"TiComponent", "SetBounds(top)", I::Int,
         [](QObject& o, const QVariant& v) {
             auto& c = As<TiComponent>(o);
             // Only top changes; the other three bounds are the control's current ones.
             c.SetBounds(c.GetLeft(), v.toInt(), c.width(), c.height());
         }},
        {"TiComponent", "SetBounds(width)", I::Int,
         [](QObject& o, const QVariant& v) {
             auto& c = As<TiComponent>(o);
             // Only width changes; left, top and height stay as they are.
             c.SetBounds(c.GetLeft(), c.GetTop(), v.toInt(), c.height());
         }},
        {"TiComponent", "SetBounds(height)", I::Int,
         [](QObject& o, const QVariant& v) {
             auto& c = As<TiComponent>(o);
             // Only height changes; left, top and width stay as they are.
             c.SetBounds(c.GetLeft(), c.GetTop(), c.width(), v.toInt());
         }},
        {"TiComponent", "SetTabStop", I::Bool,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetTabStop(v.toBool()); }},
        {"TiComponent", "SetBackGroundColor", I::Color,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetBackGroundColor(v.toInt()); }},
        {"TiComponent", "SetBorderStyle", I::BevelStyle,
         [](QObject& o, const QVariant& v) {
             // The int is cast to TiBevelStyle. The BevelStyle feed gives only that enumeration's
             // members.
             As<TiComponent>(o).SetBorderStyle(static_cast<TiBevelStyle>(v.toInt()));
         }},
        {"TiComponent", "SetCachedDrawing", I::Bool,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetCachedDrawing(v.toBool()); }},
        {"TiComponent", "SetOffsetX", I::Int,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetOffsetX(v.toInt()); }},
        {"TiComponent", "SetOffsetY", I::Int,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetOffsetY(v.toInt()); }},
        {"TiComponent", "SetShowDisabledState", I::Bool,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetShowDisabledState(v.toBool()); }},
        {"TiComponent", "SetErrorActive", I::Bool,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetErrorActive(v.toBool()); }},
        {"TiComponent", "SetErrorText", I::Text,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetErrorText(v.toString()); }},
        {"TiComponent", "SetErrorBackGroundColor", I::Color,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetErrorBackGroundColor(v.toInt()); }},
        {"TiComponent", "SetLoading", I::Bool,
         [](QObject& o, const QVariant& v) { As<TiComponent>(o).SetLoading(v.toBool()); }},
        {"TiComponent", "SetConstraints(width)", I::IntPair,
         [](QObject& o, const QVariant& v) {
             // A fresh TiSizeConstraints gets only the width pair, so the height fields keep their
             // default values. The pair arrives in both orders, so the minimum can exceed the
             // maximum.
             TiSizeConstraints c;
             c.MinWidth = Pair(v).min;
             c.MaxWidth = Pair(v).max;
             As<TiComponent>(o).SetConstraints(c);
         }},
        {"TiComponent", "SetConstraints(height)", I::IntPair,
         [](QObject& o, const QVariant& v) {
             // As above, but only the height pair is set and the width fields keep their defaults.
             TiSizeConstraints c;
             c.MinHeight = Pair(v).min;
             c.MaxHeight = Pair(v).max;
             As<TiComponent>(o).SetConstraints(c);
         }},
        {"TiVCLComponent", "TimerStart", I::IntPair,
         [](QObject& o, const QVariant& v) {
             auto& c = As<TiVCLComponent>(o);
             // The timer is stopped first, so each value starts it afresh instead of over a
             // running timer. The pair's two members become the two arguments.
             c.TimerStop();
             c.TimerStart(Pair(v).min, Pair(v).max);
         }},
        {"TiVCLComponent", "SetTransparent", I::Bool,
         [](QObject& o, const QVariant& v) { As<TiVCLComponent>(o).SetTransparent(v.toBool()); }},
        {"TiVCLComponent", "SetOPCItemUpdateRate", I::Int,
         [](QObject& o, const QVariant& v) {
             auto& c = As<TiVCLComponent>(o);
             // The item setters take an index, so an item is added when the control has none,
             // which makes index 0 exist for the call.
             if (c.OPCItemCount() == 0) c.OPCAddItem();
             c.SetOPCItemUpdateRate(0, v.toInt());
         }},
        {"TiVCLComponent", "SetOPCItemItemName", I::Text,
         [](QObject& o, const QVariant& v) {
             auto& c = As<TiVCLComponent>(o);
             // The same guard gives the name setter an item 0 to write.
             if (c.OPCItemCount() == 0) c.OPCAddItem();
             c.SetOPCItemItemName(0, v.toString());
         }},
        {"TiVCLComponent", "SetOPCItemPropertyName", I::Text,
         [](QObject& o, const QVariant& v) {
             auto& c = As<TiVCLComponent>(o);
             // The same guard gives the property-name setter an item 0 to write.
             if (c.OPCItemCount() == 0) c.OPCAddItem();
             c.SetOPCItemPropertyName(0, v.toString());
         }},
        {"TiLabel", "SetShadowColor", I::Color,
         [](QObject& o, const QVariant& v) { As<TiLabel>(o).SetShadowColor(v.toInt()); }},
        {"TiLed", "SetActiveNoEvent", I::Bool,
         [](QObject& o, const QVariant& v) { As<TiLed>(o).SetActiveNoEvent(v.toBool()); }},
        {"TiComponentEditorCheckBox", "SetAsBoolean", I::Bool,
         [](QObject& o, const QVariant& v) { As<TiComponentEditorCheckBox>(o).SetAsBoolean(v.toBool()); }},
        {"TiComponentEditorRadioGroup", "SetAsInteger", I::Int,
         [](QObject& o, const QVariant& v) { As<TiComponentEditorRadioGroup>(o).SetAsInteger(v.toInt()); }},
    };
}

// The properties each class publishes beside its bases', one row per class; the sweep feeds
// each (and each property of a published sub-object) and fails on one a class publishes and
// the table does not name, or the table names and the class does not publish.
inline const std::vector<std::pair<const char*, std::vector<const char*>>>& PublishedProperties()
{
    // The table is built once, on the first call, as a function-local static, which the language
    // initialises only once even across threads. It is returned by reference, so every caller
    // shares it.
    static const std::vector<std::pair<const char*, std::vector<const char*>>> rows = {
        {"TiComponent",
         {"Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext", "Visible",
          "Enabled", "ShowHint", "Anchors", "Constraints", "OptionSaveAllProperties", "AutoFrameRate",
          "UpdateFrameRate"}},
        {"TiPanel",
         {"TitleText", "TitleFont", "TitleAlignment", "TitleMarginLeft", "TitleMarginTop",
          "TitleBevelMarginTop", "TitleBevelMarginEnds", "ShowTitleBevel", "BackGroundColor", "BorderStyle"}},
        {"TiLabel",
         {"AutoSize", "Alignment", "BorderStyle", "Caption", "Font", "OuterMarginLeft", "OuterMarginTop",
          "OuterMarginRight", "OuterMarginBottom", "ShadowShow", "ShadowXOffset", "ShadowYOffset",
          "ShadowColor", "FocusControl", "WordWrap", "BackGroundColor", "Transparent"}},
        {"TiLed", {"Active", "ActiveColor", "AutoInactiveColor", "InactiveColor", "BevelStyle"}},
        {"TiLedArrow",
         {"AutoSize", "Style", "ArrowBodyLength", "ArrowHeadSize", "BackGroundColor", "Transparent"}},
        {"TiCheckBox",
         {"Caption", "Checked", "Alignment", "AutoSize", "Font", "TabStop", "BackGroundColor", "TabOrder"}},
        {"TiRadioGroup",
         {"Caption", "Font", "Items", "ItemIndex", "Columns", "TabStop", "BackGroundColor", "TabOrder"}},
        {"TiStripChart",
         {"AxisGridColor",
          "TitleText",
          "TitleMargin",
          "TitleFont",
          "XAxisShow",
          "XAxisMin",
          "XAxisMax",
          "XAxisDateTimeEnabled",
          "XAxisDateTimeFormatString",
          "XAxisMargin",
          "XAxisLabelMargin",
          "XAxisLabelFont",
          "XAxisLabelPrecision",
          "XAxisTitle",
          "XAxisTitleMargin",
          "XAxisTitleFont",
          "XAxisTickMajorCount",
          "XAxisTickMajorLength",
          "XAxisTickMajorColor",
          "XAxisTickMinorCount",
          "XAxisTickMinorLength",
          "XAxisTickMinorColor",
          "YAxisShow",
          "YAxisMin",
          "YAxisMax",
          "YAxisMargin",
          "YAxisLabelMargin",
          "YAxisLabelFont",
          "YAxisLabelPrecision",
          "YAxisTitle",
          "YAxisTitleMargin",
          "YAxisTitleFont",
          "YAxisTickMajorCount",
          "YAxisTickMajorLength",
          "YAxisTickMajorColor",
          "YAxisTickMinorCount",
          "YAxisTickMinorLength",
          "YAxisTickMinorColor",
          "YAxisLabelWidth",
          "YAxisLabelWidthFixed",
          "YAxisReverseScale",
          "GridLineStyle",
          "GridBackGroundColor",
          "OuterMarginLeft",
          "OuterMarginTop",
          "OuterMarginRight",
          "OuterMarginBottom",
          "LegendWidth",
          "LegendMargin",
          "LegendFont",
          "ShowGrid",
          "ShowLegend",
          "ShowToolBar",
          "AutoScrollEnabled",
          "AutoScrollType",
          "AutoScrollStepSize",
          "AutoScrollFirstStyle",
          "AutoScaleEnabled",
          "AutoScaleHysterisis",
          "ToolBarActiveModeFont",
          "ToolBarInactiveModeFont",
          "ToolBarMode",
          "CursorChannel",
          "CursorColor",
          "CursorChannelBackGroundColor",
          "CursorChannelFontColor",
          "CursorHideAllOtherChannels",
          "PrinterOrientation",
          "PrinterMarginLeft",
          "PrinterMarginTop",
          "PrinterMarginRight",
          "PrinterMarginBottom",
          "PrinterShowDialog",
          "PrinterCommentLinesFont",
          "MaxBufferSize",
          "MinBufferSize",
          "RestoreXYAxisOnPlotMode",
          "EnableDataDrawMinMax",
          "PrecisionStyle",
          "InterpolateMissingDataPoints",
          "AddYChannel1Now",
          "BorderStyle",
          "BackGroundColor",
          "AutoScaleMaxAdjustEnabled",
          "AutoScaleMinAdjustEnabled",
          "DiscontinuousDataEnabled",
          "PrinterCommentLineSpacing"}},
    };
    // The reference stays valid for the rest of the program, since the vector is static.
    return rows;
}

// Setters the sweep does not feed, each with the reason; a setter of the source in neither
// list nor any published property's WRITE fails the sweep.
struct TiSetterNotFed
{
    // The class name "*" in the rows below stands for a setter of that name in any class, as the
    // font setters use.
    const char* cls;
    const char* setter;
    // The text the sweep can show for why the setter is skipped.
    const char* reason;
};

// Any setter of the source must be a published property's WRITE, a CodeSetters row, or a row here.
// The TiStripChartData rows marked "left open" are the ones not yet fed.
inline std::vector<TiSetterNotFed> SettersNotFed()
{
    return {
        {"TiComponent", "SetBackGroundPicture", "a picture, not a value: its size is the picture's own"},
        {"TiComponent", "SetErrorFont",
         "a font: its size and height setters are the font's, fed through Font.*"},
        {"TiComponent", "SetBackGroundCovered", "protected in use: a paint's own note to itself"},
        {"TiVCLComponent", "SetOPCItemData",
         "a reading of process data, applied through the published properties"},
        {"TiVCLComponent", "SetOPCItemComputerName", "a host name the OPC binding looks up, never drawn"},
        {"TiVCLComponent", "SetOPCItemServerName", "a server name the OPC binding looks up, never drawn"},
        {"TiVCLComponent", "SetOPCItemAutoConnect", "a switch of the OPC binding, never drawn"},
        {"TiLabel", "SetFocusControl", "a reference to another control; its lines are a way in of their own"},
        {"TiLabel", "SetSizingProperty", "private template"},
        {"TiLabel", "SetBorderStyle(TiBevelStyle)",
         "the framework's frame, kept off on a label: does nothing"},
        {"TiLedArrow", "SetShapeProperty", "private template"},
        {"TiStripChart", "SetPen", "a channel's pen: the channel objects' setters"},
        {"*", "SetFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetTitleFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetLegendFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetPrinterCommentLinesFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetToolBarActiveModeFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetToolBarInactiveModeFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetXAxisLabelFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetXAxisTitleFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetYAxisLabelFont", "a font: fed through its published sub-object's lines"},
        {"*", "SetYAxisTitleFont", "a font: fed through its published sub-object's lines"},
        {"TiStripChart", "SetPrinterCommentLinesFontProperty",
         "not published: its font is fed as PrinterCommentLinesFont"},
        {"TiStripChart", "SetToolBarActiveModeFontProperty", "not published: a tool bar font"},
        {"TiStripChart", "SetToolBarInactiveModeFontProperty", "not published: a tool bar font"},
        {"TiStripChartData", "SetHost", "the chart hands itself to its data once"},
        // Left open: the chart's code-only setters, most of them a channel's or a label's by index.
        {"TiStripChartData", "SetAutoScrollFirstStyle", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetBufferSize", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelColor", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitLowerColor", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitLowerLineStyle", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitLowerLineWidth", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitLowerShow", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitLowerValue", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitUpperColor", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitUpperLineStyle", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitUpperLineWidth", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitUpperShow", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimitUpperValue", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelControlLimits", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelData", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelDataNull", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelLineStyle", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelLineWidth", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelTitle", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelUseFixedAxis", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelVisible", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelVisibleInLegend", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitLowerColor", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitLowerLineStyle", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitLowerLineWidth", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitLowerShow", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitLowerValue", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitUpperColor", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitUpperLineStyle", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitUpperLineWidth", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitUpperShow", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimitUpperValue", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelWarningLimits", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetChannelsData", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetCursorChannelBackGroundColor", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetCursorHideAllOtherChannels", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetCursorIndex", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetGridLinesOnTop", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetInterpolateMissingDataPoints", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelChannelFontBold", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelChannelFontColor", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelChannelFontItalic", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelChannelFontName", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelChannelFontSize", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelChannelFontStrikeOut", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelChannelFontUnderLine", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelChannelText", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLabelYPosition", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetLimitLinesOnTop", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetRingBufferSize", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetXAxisDateTimeFormatString", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetXAxisMinMax", "left open: not yet fed by the sweep"},
        {"TiStripChartData", "SetYAxisMinMax", "left open: not yet fed by the sweep"},
    };
}
