#pragma once
// An indicator lamp drawn as a bevelled arrow, one-headed in four directions or two-headed in
// two orientations. With AutoSize on, the control's size and the arrow's head and body follow
// each other: resizing the control reshapes the arrow, changing the arrow resizes the control.

#include "instruments/controls/ti_led.h"

#include <vector>

// One vertex of the outline; Lit says whether the edge starting here takes the lit bevel colour.
struct TiPointRecord
{
    TPoint Point;
    bool Lit = false;
    friend bool operator==(const TiPointRecord&, const TiPointRecord&) = default;
};

// The outline of an arrow in a W x T rectangle with head size H and body length B, in drawing
// order: 7 vertices for the one-headed styles, 10 for the two-headed ones.
std::vector<TiPointRecord> iLedArrowOutline(TiLedArrowStyle style, int W, int T, int H, int B);

class TiLedArrow : public TiLed
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE iSetAutoSize)
    Q_PROPERTY(TiLedArrowStyle Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(int ArrowBodyLength READ GetArrowBodyLength WRITE SetArrowBodyLength)
    Q_PROPERTY(int ArrowHeadSize READ GetArrowHeadSize WRITE SetArrowHeadSize)
    Q_PROPERTY(int BackGroundColor READ GetBackGroundColor WRITE SetBackGroundColor)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)

public:
    Q_INVOKABLE explicit TiLedArrow(QWidget* parent = nullptr);
    ~TiLedArrow() override;

    TiLedArrowStyle GetStyle() const { return Style; }
    void SetStyle(TiLedArrowStyle value);
    bool GetAutoSize() const { return AutoSize; }
    void iSetAutoSize(bool value);
    int GetArrowBodyLength() const { return ArrowBodyLength; }
    void SetArrowBodyLength(int value);
    int GetArrowHeadSize() const { return ArrowHeadSize; }
    void SetArrowHeadSize(int value);

    void SetBounds(int left, int top, int width, int height) override;

    TNotifyEvent OnAfterAutoSize;

protected:
    void DoAutoSize();
    void Loaded() override;
    void iPaintTo(TCanvas& Canvas) override;

private:
    template <typename T>
    void SetShapeProperty(T value, T& field);
    // The control takes the proportions of its style at the size it has.
    void KeepProportions();
    // Head and body from the size the control has.
    void FollowSize();

    TiLedArrowStyle Style = ilasRight;
    bool AutoSize = false;
    bool InAutoSize = false;
    int ArrowBodyLength = 20;
    int ArrowHeadSize = 20;
    // Lines being read gave the control another size, or gave a head or a body: Loaded decides
    // from these which of the two the other follows.
    bool SizeRead = false;
    bool ShapeRead = false;
};
