// The values a setter sweep feeds every setter of its type: the ends of the type's range, the
// values next to zero, the doubles that are no numbers, and texts far longer than any control
// shows. The sweeps of the instrument library and of the response widgets share this list, so
// a value added here reaches every setter of every class at once.
#pragma once

#include <QImage>
#include <QString>

#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

namespace hostile {

inline std::vector<int> Ints()
{
    return {INT_MIN, INT_MIN + 1, -32768, -1, 0, 1, 32767, 65536, INT_MAX - 1, INT_MAX};
}

inline std::vector<double> Doubles()
{
    using L = std::numeric_limits<double>;
    return {
        -L::max(), -1e300, -1.0,     -L::denorm_min(), -0.0,           0.0,           L::denorm_min(), 1e-300,
        1.0,       1e300,  L::max(), L::infinity(),    -L::infinity(), L::quiet_NaN()};
}

inline std::vector<float> Floats()
{
    using L = std::numeric_limits<float>;
    return {-L::max(), -1e30f, -1.0f, -L::denorm_min(), -0.0f,         0.0f,           L::denorm_min(),
            1e-30f,    1.0f,   1e30f, L::max(),         L::infinity(), -L::infinity(), L::quiet_NaN()};
}

inline std::vector<bool> Bools()
{
    return {false, true};
}

// Texts: empty, one character, control characters, and lengths a line, a screen and a file
// could never show.
inline std::vector<QString> Texts()
{
    return {QString(),
            QStringLiteral("a"),
            QStringLiteral("\r\n\t#13"),
            QString(300, QLatin1Char('9')),
            QString(100000, QLatin1Char('W')),
            QString(1000000, QLatin1Char('m'))};
}

// Pictures: none, one pixel, and a screen long in either direction.
inline std::vector<QImage> Images()
{
    std::vector<QImage> images = {QImage(), QImage(1, 1, QImage::Format_ARGB32),
                                  QImage(32767, 1, QImage::Format_ARGB32),
                                  QImage(1, 32767, QImage::Format_ARGB32)};
    for (QImage& image : images)
        image.fill(Qt::red);
    return images;
}

// Pairs set as minimum then maximum, and again as maximum then minimum: each has its minimum
// above its maximum, or spans the whole type.
struct IntPair
{
    int min, max;
};
inline std::vector<IntPair> IntPairs()
{
    return {{1, 0}, {INT_MAX, 1}, {0, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}, {-1, -1}};
}

struct DoublePair
{
    double min, max;
};
inline std::vector<DoublePair> DoublePairs()
{
    using L = std::numeric_limits<double>;
    return {
        {1.0, 0.0}, {L::max(), -L::max()}, {-L::max(), L::max()}, {L::quiet_NaN(), 1.0}, {0.0, L::infinity()},
        {5.0, 5.0}};
}

} // namespace hostile
