// Date formats with long runs of one letter and of a million characters: the same texts, in
// time that grows with the format's length.
#include "instruments/strip_chart/strip_chart_format.h"

#include <gtest/gtest.h>

namespace {

TEST(StripChartLongFormats, LongRunsOfOneLetterAreTakenAPieceAtATime)
{
    struct Case
    {
        const char* format;
        double dateTime;
        const char* text;
    };
    // Day 45000 is Wednesday 15 March 2023.
    const Case cases[] = {
        {"dddddddddddddd", 45000, "Wednesday, March 15, 2023Wednesday, March 15, 202315"},
        {"mmmmmmmmm", 45000, "MarchMarch3"},
        {"yyyyyyy", 45000, "20232023"},
        {"hhhhh", 45000.5, "121212"},
        {"hhmmmmm", 45000.5, "12March3"},
        {"nnnnn", 45000 + 12.0 / 24 + 5.0 / 1440, "05055"},
        {"zzzzzzz", 0.5 + 1.123 / 86400, "123123123"},
        {"DdDdDdD", 45000, "Wednesday, March 15, 202315"},
        {"am/pmam/pmAM/PM", 0.75, "pmpmPM"},
        // A letter that starts again after something else of one or more letters is a run of
        // its own, not the end of the run before it.
        {"dcd", 45000, "153/15/202315"},
        {"d'x'd", 45000, "15x15"},
        {"hampmh", 45000.75, "6PM6"},
        {"ham/pmh", 45000.75, "6pm6"},
        {"ha/ph", 45000.75, "6p6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripChartFormatDateTime(QString::fromLatin1(c.format), c.dateTime),
                  QString::fromLatin1(c.text))
            << c.format;
}

TEST(StripChartLongFormats, AFormatOfAMillionLettersFormats)
{
    const QString days(1000000, QLatin1Char('d'));
    // Six letters at a time, then the four left over.
    EXPECT_EQ(StripChartFormatDateTime(days, 45000),
              QStringLiteral("Wednesday, March 15, 2023").repeated(166666) + QStringLiteral("Wednesday"));
    const QString plain(1000000, QLatin1Char('x'));
    EXPECT_EQ(StripChartFormatDateTime(plain, 45000), plain);
    const QString markers = QStringLiteral("a/p").repeated(300000);
    EXPECT_EQ(StripChartFormatDateTime(markers, 0.25), QStringLiteral("a").repeated(300000));
}

} // namespace
