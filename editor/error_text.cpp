/*
 * Turns a possibly null exception message, decoded as local 8-bit, into non-empty error-box text.
 */
#include "editor/error_text.h"

QString ErrorText(const char* what)
{
    const QString text = what ? QString::fromLocal8Bit(what).trimmed() : QString();
    return text.isEmpty() ? QStringLiteral("An unexpected error occurred.") : text;
}
