// Colour choice over QColorDialog for the property editors. The custom colours start white on
// every run. Needs a widget owner: without one Execute answers false and shows nothing.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <QObject>

class TiColorDialog : public QObject
{
    Q_OBJECT
public:
    explicit TiColorDialog(QObject* owner = nullptr) : QObject(owner) {}
    // True after OK; Color then holds the choice.
    bool Execute();
    TColor Color = clBlack;
};
