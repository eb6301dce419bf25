#pragma once
// Numbers as the strip chart's data file writes and reads them. Written: "." always, the
// fewest digits that read back to the same double, plain for 1e-5 <= |v| < 1e15 and as
// mantissa "E" exponent otherwise (1E-7, 1.5E20, "-" only when negative). Read: "." or ",",
// either exponent case, a sign, blanks around; so files from any desktop locale load.

#include <QString>

QString StripChartFormatNumber(double value);

// Raises InstrumentError("'<text>' is not a valid floating point value") for anything else.
// "INF" and "NAN" read as what they say; the caller decides whether it takes them.
double StripChartParseNumber(const QString& text);
