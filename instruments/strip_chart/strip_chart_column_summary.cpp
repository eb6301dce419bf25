/*
 * Builds per-column extremes as samples arrive. Reset lays out the columns and can keep a leading
 * run that is unchanged; Add folds one sample into the current column. SkipEmptyColumns then moves
 * the column cursor past columns that are full or hold no indexes.
 */
#include "instruments/strip_chart/strip_chart_column_summary.h"

#include <algorithm>
#include <cstddef>
#include <utility>

void TiStripChartColumnSummary::Reset(std::vector<int> starts)
{
    starts_ = std::move(starts);
    columns_.assign(starts_.size() > 1 ? starts_.size() - 1 : 0, TiColumnExtremes{});
    covered_ = starts_.empty() ? 0 : starts_.front();
    column_ = 0;
    SkipEmptyColumns();
}

void TiStripChartColumnSummary::Reset(std::vector<int> starts, int unchangedBelow)
{
    // Example: old starts {0,10,20,30}, new starts {10,20,30,40}, covered 30, unchangedBelow 35.
    // This gives limit 30 and from 1, and kept grows to 2. The old columns 1 and 2 become new
    // columns 0 and 1, and covered becomes 30.
    const int limit = std::min(unchangedBelow, covered_);
    // The old column that begins where the new ones do, if any.
    const auto first =
        starts.empty() ? starts_.end() : std::lower_bound(starts_.begin(), starts_.end(), starts.front());
    // If no old column begins at the new first index, nothing can be kept and the summary starts
    // over.
    if (first == starts_.end() || *first != starts.front()) {
        Reset(std::move(starts));
        return;
    }
    const std::size_t from = static_cast<std::size_t>(first - starts_.begin());
    std::size_t kept = 0;
    while (from + kept + 1 < starts_.size() && kept + 1 < starts.size() &&
           starts_[from + kept + 1] == starts[kept + 1] && starts[kept + 1] <= limit)
        ++kept;
    columns_.erase(columns_.begin(), columns_.begin() + static_cast<std::ptrdiff_t>(from));
    columns_.resize(kept);
    columns_.resize(starts.size() > 1 ? starts.size() - 1 : 0, TiColumnExtremes{});
    starts_ = std::move(starts);
    covered_ = starts_[kept];
    column_ = static_cast<int>(kept);
    SkipEmptyColumns();
}

void TiStripChartColumnSummary::SkipEmptyColumns()
{
    while (column_ < ColumnCount() && covered_ == starts_[static_cast<std::size_t>(column_) + 1])
        ++column_;
}

void TiStripChartColumnSummary::Add(double value, bool isNull)
{
    if (column_ >= ColumnCount()) return;
    TiColumnExtremes& e = columns_[static_cast<std::size_t>(column_)];
    if (!isNull && !std::isnan(value)) {
        if (!e.Any) {
            e.Any = true;
            e.First = e.Min = e.Max = value;
        } else {
            e.Min = std::min(e.Min, value);
            e.Max = std::max(e.Max, value);
        }
        e.Last = value;
    }
    ++covered_;
    SkipEmptyColumns();
}
