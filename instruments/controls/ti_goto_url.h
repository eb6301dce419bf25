// Opens a web address in the user's default browser.
#pragma once

#include "instruments/canvas/i_types.h"

#include <QString>

class TiGotoURL
{
public:
    // A bare host name ("example.com") is taken as an http address. ShowCommand asks the
    // browser window for a show state; the Linux desktop leaves that to the browser, so it has
    // no effect here. Raises InstrumentError("Couldn't launch default browser") when no
    // browser took the address.
    static void Connect(const QString& URL, TiURLShowCommand ShowCommand);
};
