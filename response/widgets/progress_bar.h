// A vertical level meter made of a stack of segments in three colour zones, red at the top,
// yellow, green at the bottom; each segment either dark or lit in its zone's colour. Setting a
// position lights that many segments from the bottom. Channel level meters and limiter lamps are
// all of this kind, told apart only by their zone counts and Max.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <QFrame>

#include <vector>

class LProgressBar : public QFrame
{
    Q_OBJECT
public:
    explicit LProgressBar(QWidget* owner = nullptr);

    TColor GetFirstColor() const { return FirstColor; }
    TColor GetSecondColor() const { return SecondColor; }
    TColor GetThirdColor() const { return ThirdColor; }
    void SetFirstColor(TColor value) { SetDarkColor(0, value); }
    void SetSecondColor(TColor value) { SetDarkColor(1, value); }
    void SetThirdColor(TColor value) { SetDarkColor(2, value); }
    TColor GetLFirstColor() const { return LFirstColor; }
    TColor GetLSecondColor() const { return LSecondColor; }
    TColor GetLThirdColor() const { return LThirdColor; }
    void SetLFirstColor(TColor value) { SetLitColor(0, value); }
    void SetLSecondColor(TColor value) { SetLitColor(1, value); }
    void SetLThirdColor(TColor value) { SetLitColor(2, value); }

    int GetFirstNum() const { return FirstNum; }
    int GetSecondNum() const { return SecondNum; }
    int GetThirdNum() const { return ThirdNum; }
    void SetFirstNum(int value) { SetZoneCount(0, value); }
    void SetSecondNum(int value) { SetZoneCount(1, value); }
    void SetThirdNum(int value) { SetZoneCount(2, value); }

    int GetPosition() const { return Position; }
    // Lights the bottom segments for the position, limited to Min .. Max. The same position
    // again changes nothing.
    void SetPosition(int value);
    int GetMax() const { return Max; }
    int GetMin() const { return Min; }
    // Stored only: the segments keep their colours until the position next changes.
    void SetMax(int value) { Max = value; }
    void SetMin(int value) { Min = value; }

    // Segments from the top (0) down; what each shows now.
    int SegmentCount() const { return static_cast<int>(segments.size()); }
    TColor SegmentColor(int k) const;
    QRect SegmentRect(int k) const;
    int LitCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // How many bottom segments a position lights, with Position already stored; `requested` is
    // the value as it was given, before the limits.
    virtual int LitSegments(int requested) const;
    // Every segment anew, dark in its zone's colour.
    void Rebuild();

private:
    int Zone(int k) const;
    TColor DarkColor(int zone) const;
    TColor LitColor(int zone) const;
    void SetDarkColor(int zone, TColor value);
    void SetLitColor(int zone, TColor value);
    void SetZoneCount(int zone, int value);

    TColor FirstColor = 128;
    TColor SecondColor = 32896;
    TColor ThirdColor = 32768;
    int FirstNum = 1;
    int SecondNum = 1;
    int ThirdNum = 3;
    int Position = 0;
    TColor LFirstColor = 255;
    TColor LSecondColor = 65535;
    TColor LThirdColor = 65280;
    int Max = 100;
    int Min = 0;
    // The brush colour of each segment, top first.
    std::vector<TColor> segments;
};
