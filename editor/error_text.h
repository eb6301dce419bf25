#pragma once

#include <QString>

// The text of an error box for an exception that reached a handler's boundary: its own message,
// or a plain word when it carries none, so that no box ever opens empty.
QString ErrorText(const char* what);
