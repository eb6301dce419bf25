#pragma once
// A channel's samples reduced to the plot's pixel columns: for each column whether it holds a
// value at all, its least and greatest value, and its first and last value in time order. That
// is all a paint needs to draw a column's stroke and the joins to its neighbours, so drawing
// visits columns, not samples. Gaps (nulls) and values without a place on the axis (NaN) count
// as no value. The summary is fed the samples in index order, in runs of any length; a run may
// stop and resume anywhere, also inside a column, so samples can be added as they arrive.
// Knows nothing of charts or painting.

#include <algorithm>
#include <cmath>
#include <vector>

struct TiColumnExtremes
{
    bool Any = false;
    double Min = 0;
    double Max = 0;
    double First = 0;
    double Last = 0;
};

class TiStripChartColumnSummary
{
public:
    // Forgets every sample and takes new columns: column c holds the sample indexes
    // starts[c] .. starts[c + 1] - 1, so starts ascends and its last entry is one past the last
    // sample. A scroll, zoom or resize changes the columns and so starts over.
    void Reset(std::vector<int> starts);
    // Takes new columns but keeps the old ones that hold the same samples: those whose range of
    // indexes is also a column of the new starts, wholly covered and below unchangedBelow (the
    // lowest index whose sample changed since they were added), from the new first column on
    // without a break. A scroll that moves the columns by whole ranges, or samples added after
    // the last, thus leave the columns before them as they were. Covered() tells where to go on.
    void Reset(std::vector<int> starts, int unchangedBelow);
    // The columns Reset was given.
    const std::vector<int>& Starts() const { return starts_; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const TiColumnExtremes& Column(int c) const { return columns_[static_cast<std::size_t>(c)]; }
    // The index of the next sample to add; equal to Starts().back() when all are in.
    int Covered() const { return covered_; }
    bool Complete() const { return !starts_.empty() && covered_ == starts_.back(); }

    // Adds the next sample (index Covered()); ignored once the summary is complete.
    void Add(double value, bool isNull);
    // Adds the next n samples, values[0] being sample Covered(); isNull(j) tells whether sample j
    // of the run is a gap. Samples beyond the last column are ignored.
    template <typename IsNull>
    void AddRun(const double* values, int n, IsNull isNull);
    void AddRun(const double* values, int n)
    {
        AddRun(values, n, [](int) { return false; });
    }

private:
    void SkipEmptyColumns();
    template <typename IsNull>
    static void Reduce(TiColumnExtremes& e, const double* values, int n, IsNull isNull);

    std::vector<int> starts_;
    std::vector<TiColumnExtremes> columns_;
    int covered_ = 0;
    int column_ = 0; // the column sample covered_ falls into
};

template <typename IsNull>
void TiStripChartColumnSummary::AddRun(const double* values, int n, IsNull isNull)
{
    int done = 0;
    while (done < n && column_ < ColumnCount()) {
        const int end = starts_[static_cast<std::size_t>(column_) + 1];
        const int k = std::min(n - done, end - covered_);
        Reduce(columns_[static_cast<std::size_t>(column_)], values + done, k,
               [&](int j) { return isNull(done + j); });
        done += k;
        covered_ += k;
        while (column_ < ColumnCount() && covered_ == starts_[static_cast<std::size_t>(column_) + 1])
            ++column_;
    }
}

template <typename IsNull>
void TiStripChartColumnSummary::Reduce(TiColumnExtremes& e, const double* values, int n, IsNull isNull)
{
    auto valid = [&](int j) { return !isNull(j) && !std::isnan(values[j]); };
    int first = 0;
    while (first < n && !valid(first))
        ++first;
    if (first == n) return;
    int last = n - 1;
    while (!valid(last))
        --last;
    if (!e.Any) {
        e.Any = true;
        e.First = e.Min = e.Max = values[first];
    }
    e.Last = values[last];
    // Four lanes so that the compares do not wait on each other. A gap reads as NaN, and
    // min/max written as below keep their left side against NaN.
    double mn[4] = {e.Min, e.Min, e.Min, e.Min}, mx[4] = {e.Max, e.Max, e.Max, e.Max};
    const double nan = std::nan("");
    int j = first;
    for (; j + 4 <= last + 1; j += 4)
        for (int l = 0; l < 4; ++l) {
            const double v = isNull(j + l) ? nan : values[j + l];
            mn[l] = v < mn[l] ? v : mn[l];
            mx[l] = mx[l] < v ? v : mx[l];
        }
    for (; j <= last; ++j) {
        const double v = isNull(j) ? nan : values[j];
        mn[0] = v < mn[0] ? v : mn[0];
        mx[0] = mx[0] < v ? v : mx[0];
    }
    e.Min = std::min({mn[0], mn[1], mn[2], mn[3]});
    e.Max = std::max({mx[0], mx[1], mx[2], mx[3]});
}
