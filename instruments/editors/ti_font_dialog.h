// Font choice for the property editors: Qt's font panel above a colour row, with OK and
// Cancel. Needs a widget owner: without one Execute answers false and shows nothing.
#pragma once

#include "instruments/canvas/canvas_tools.h"

#include <QObject>

class TiFontDialog : public QObject
{
    Q_OBJECT
public:
    explicit TiFontDialog(QObject* owner = nullptr) : QObject(owner) {}
    // True after OK; Font then holds the choice. A family that is what Font's name already
    // resolves to keeps the stored name and character set.
    bool Execute();
    const TFont& GetFont() const { return Font; }
    void SetFont(const TFont& value) { Font = value; }

private:
    TFont Font;
};
