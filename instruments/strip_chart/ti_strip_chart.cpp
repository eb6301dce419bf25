/*
 * Builds the strip chart control and links the framework's update bracket and stored-form hooks to
 * the chart's data model. The constructor sets the size, colours and fonts and hooks each font's
 * change notification to a background repaint. Only after that does it register itself as the
 * model's host, and the destructor removes that host first.
 */
#include "instruments/strip_chart/ti_strip_chart.h"

#include <QPicture>

TiStripChart::TiStripChart(QWidget* parent) : TiCustomComponent(parent)
{
    SetBounds(GetLeft(), GetTop(), 500, 250);
    SetBackGroundColor(clBlack);
    SetBorderStyle(ibsLowered);

    for (TFont* font : {&TitleFont, &XAxisLabelFont, &XAxisTitleFont, &YAxisLabelFont, &YAxisTitleFont,
                        &LegendFont, &ToolBarActiveModeFont, &ToolBarInactiveModeFont}) {
        font->SetColor(clWhite);
        font->OnChange = [this] { BackGroundChange(); };
    }
    XAxisTitleFont.SetName(QStringLiteral("Arial"));
    YAxisTitleFont.SetName(QStringLiteral("Arial"));
    ToolBarActiveModeFont.SetColor(0x00FFFF);
    ToolBarActiveModeFont.SetStyle(fsBold);
    ToolBarInactiveModeFont.SetColor(0xFFFF00);
    ToolBarInactiveModeFont.SetStyle(fsBold);

    // The model was built before this object could answer as its host.
    SetHost(this);
}

TiStripChart::~TiStripChart()
{
    SetHost(nullptr);
}

void TiStripChart::EndUpdate()
{
    // The chart's closing step runs before the framework closes the bracket, and its closed step
    // runs after.
    UpdateBracketClosing();
    TiCustomComponent::EndUpdate();
    UpdateBracketClosed();
}

void TiStripChart::ChartPlotColumns(int& left, int& right) const
{
    left = Layout.PlotLeft;
    right = Layout.PlotRight;
}

void TiStripChart::WriteDefinedProperties(TiStoredFormWriter& Writer) const
{
    TiCustomComponent::WriteDefinedProperties(Writer);
    WriteStoredValues(Writer);
}

bool TiStripChart::ReadDefinedProperty(const QString& Name, TiStoredFormReader& Reader)
{
    // The framework gets the first claim on each name; only names it does not take go on to the
    // chart's own stored values.
    return TiCustomComponent::ReadDefinedProperty(Name, Reader) || ReadStoredValue(Name, Reader);
}
