// What a drawing left on a white bitmap, for tests that check pixels against a drawing rule.
#pragma once

#include "instruments/canvas/canvas.h"

#include <QImage>

#include <set>
#include <utility>

// Pixels that differ from white, as a set of (x, y).
inline std::set<std::pair<int, int>> Ink(const TBitmap& b)
{
    std::set<std::pair<int, int>> out;
    const QImage& img = b.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) out.insert({x, y});
    return out;
}
