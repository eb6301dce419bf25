/*
 * SetActive asks RequestEdit, repaints the background and reports the change through
 * ChangeProperty and OnChange. SetActiveNoEvent takes the same path with OnChange emptied for that
 * one call. LampColor gives ActiveColor while active; otherwise it gives ActiveColor dimmed by
 * DimColor when AutoInactiveColor is set, or InactiveColor when not.
 */
#include "instruments/controls/ti_led.h"
#include "instruments/canvas/i_colors.h"

#include <utility>

TiLed::TiLed(QWidget* parent) : TiCustomComponent(parent)
{
    SetBounds(GetLeft(), GetTop(), 20, 20);
}

TiLed::~TiLed() = default;

void TiLed::SetActive(bool value)
{
    if (Active == value) return;
    if (!RequestEdit(QStringLiteral("Active"))) return;
    Active = value;
    BackGroundChange();
    DoChange();
}

void TiLed::DoChange()
{
    ChangeProperty(QStringLiteral("Active"));
    if (OnChange) OnChange(this);
}

void TiLed::SetActiveNoEvent(bool value)
{
    // Put back however the change ends, a throwing edit request or handler included.
    struct Restore
    {
        TNotifyEvent& slot;
        TNotifyEvent saved;
        // Moves the saved handler back when the scope ends, replacing whatever OnChange holds
        // then.
        ~Restore() { slot = std::move(saved); }
    } restore{OnChange, std::exchange(OnChange, nullptr)};
    SetActive(value);
}

void TiLed::SetActiveColor(TColor value)
{
    SetColorProperty(value, ActiveColor, irtBackGround);
}

void TiLed::SetAutoInactiveColor(bool value)
{
    SetBooleanProperty(value, AutoInactiveColor, irtBackGround);
}

void TiLed::SetInactiveColor(TColor value)
{
    SetColorProperty(value, InactiveColor, irtBackGround);
}

void TiLed::SetBevelStyle(TiBevelStyle value)
{
    if (BevelStyle == value) return;
    BevelStyle = value;
    BackGroundChange();
}

TColor TiLed::LampColor() const
{
    if (Active) return ActiveColor;
    return AutoInactiveColor ? DimColor(ActiveColor, 3) : InactiveColor;
}
