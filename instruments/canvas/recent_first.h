// A short list of kept objects, the most recently used first: the per-font tables of the text
// drawing (composers, glyph stamps). Fonts are few, so a look-up walks the list from its front
// and the one in use is nearly always there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

// The kept object `matches` takes, moved to the front; or, when none is kept, a new one from
// `make()` put in front, dropping the least recently used beyond `capacity`.
template <typename T, typename Matches, typename Make>
T& RecentFirst(std::vector<std::unique_ptr<T>>& kept, std::size_t capacity, Matches matches, Make make)
{
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (matches(**it)) {
            if (it != kept.begin()) std::rotate(kept.begin(), it, it + 1);
            return *kept.front();
        }
    }
    if (kept.size() >= capacity) kept.pop_back();
    kept.insert(kept.begin(), make());
    return *kept.front();
}
