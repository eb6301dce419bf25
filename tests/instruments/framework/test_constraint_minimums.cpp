// Two minimum sizes together must leave the control an area it may cover: a pair past it is
// refused naming the minimum just given, and a pair exactly at it is taken, whether the
// minimums come from code or from a file.
#include "instruments/controls/ti_panel.h"
#include "tests/instruments/instrument_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Minimums
{
    const char* name;
    const char* first; // "MinWidth" or "MinHeight", given first
    int firstValue;
    int secondValue; // the other minimum, given second
};

TiSizeConstraints With(TiSizeConstraints c, const std::string& which, int value)
{
    (which == "MinWidth" ? c.MinWidth : c.MinHeight) = value;
    return c;
}

std::string Other(const std::string& which)
{
    return which == "MinWidth" ? "MinHeight" : "MinWidth";
}

// 4096 x 8192 is the area exactly; one pixel more on either side is past it.
const Minimums kPastTheArea[] = {
    {"height after width", "MinWidth", 4096, 8193},
    {"width after height", "MinHeight", 4096, 8193},
    {"a small width after a tall height", "MinHeight", 32767, 1025},
    {"a tall height after a small width", "MinWidth", 1025, 32767},
};

TEST(ConstraintMinimums, ThePairPastTheAreaIsRefusedNamingTheMinimumJustGiven)
{
    QTemporaryDir dir;
    for (const Minimums& m : kPastTheArea) {
        const std::string expected = "'" + std::to_string(m.secondValue) + "' is not a valid integer value";
        // In code.
        TiPanel panel;
        const TiSizeConstraints first = With({}, m.first, m.firstValue);
        panel.SetConstraints(first);
        EXPECT_EQ(MessageOf([&] { panel.SetConstraints(With(first, Other(m.first), m.secondValue)); }),
                  expected)
            << m.name;
        EXPECT_EQ(panel.GetConstraints(), first) << m.name;
        // From a file, one line after the other.
        const QString path = dir.filePath(QStringLiteral("minimums.txt"));
        WriteAll(path, QByteArray("File Type = TiPanel\r\nConstraints.") + m.first + " = " +
                           QByteArray::number(m.firstValue) + "\r\nConstraints." + Other(m.first).c_str() +
                           " = " + QByteArray::number(m.secondValue) + "\r\n");
        TiPanel loaded;
        EXPECT_EQ(MessageOf([&] { loaded.LoadPropertiesFromFile(path); }),
                  "Error Loading Properties - " + expected)
            << m.name;
        EXPECT_EQ(loaded.GetConstraints(), first) << m.name;
    }
}

TEST(ConstraintMinimums, ThePairExactlyAtTheAreaIsTaken)
{
    const std::pair<int, int> exact[] = {{4096, 8192}, {8192, 4096}, {2048, 16384}};
    for (const auto& [w, h] : exact) {
        ASSERT_EQ(std::int64_t{w} * h, TiComponent::kMaxControlArea);
        TiPanel panel;
        TiSizeConstraints c;
        c.MinWidth = w;
        c.MinHeight = h;
        EXPECT_EQ(MessageOf([&] { panel.SetConstraints(c); }), "no error") << w << " x " << h;
        EXPECT_EQ(panel.GetConstraints(), c) << w << " x " << h;
        EXPECT_EQ(panel.size(), QSize(w, h)) << w << " x " << h;
    }
}

} // namespace
