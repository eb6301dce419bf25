/*
 * Parses the text with QUrl::fromUserInput, opens it through OpenUrl and throws InstrumentError
 * when that fails. The show command is unused.
 */
#include "instruments/controls/ti_goto_url.h"

#include "instruments/canvas/i_exception.h"
#include "instruments/framework/url_opener.h"

#include <QUrl>

void TiGotoURL::Connect(const QString& URL, TiURLShowCommand)
{
    if (!OpenUrl(QUrl::fromUserInput(URL))) throw InstrumentError("Couldn't launch default browser");
}
