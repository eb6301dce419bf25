#pragma once
// State of an on/off indicator lamp: lit or not, its lit and unlit colours and its bevel.
// The lamp's shape is left to the descendants; this class draws nothing.

#include "instruments/framework/ti_vcl_component.h"

class TiLed : public TiCustomComponent
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)
    Q_PROPERTY(int ActiveColor READ GetActiveColor WRITE SetActiveColor)
    Q_PROPERTY(bool AutoInactiveColor READ GetAutoInactiveColor WRITE SetAutoInactiveColor)
    Q_PROPERTY(int InactiveColor READ GetInactiveColor WRITE SetInactiveColor)
    Q_PROPERTY(TiBevelStyle BevelStyle READ GetBevelStyle WRITE SetBevelStyle)

public:
    explicit TiLed(QWidget* parent = nullptr);
    ~TiLed() override;

    bool GetActive() const { return Active; }
    void SetActive(bool value);
    // As SetActive, but OnChange stays quiet for this one change; the edit request and the
    // property notification still run.
    void SetActiveNoEvent(bool value);
    TColor GetActiveColor() const { return ActiveColor; }
    void SetActiveColor(TColor value);
    bool GetAutoInactiveColor() const { return AutoInactiveColor; }
    void SetAutoInactiveColor(bool value);
    TColor GetInactiveColor() const { return InactiveColor; }
    void SetInactiveColor(TColor value);
    TiBevelStyle GetBevelStyle() const { return BevelStyle; }
    void SetBevelStyle(TiBevelStyle value);

    // The colour the lamp shows now: the active colour when lit, else its dimmed third or
    // the inactive colour.
    TColor LampColor() const;

    TNotifyEvent OnChange;

protected:
    virtual void DoChange();

private:
    bool Active = false;
    TiBevelStyle BevelStyle = ibsLowered;
    TColor ActiveColor = clLime;
    bool AutoInactiveColor = true;
    TColor InactiveColor = 0x005500;
};
