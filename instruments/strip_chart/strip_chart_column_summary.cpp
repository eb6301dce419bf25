#include "instruments/strip_chart/strip_chart_column_summary.h"

#include <utility>

void TiStripChartColumnSummary::Reset(std::vector<int> starts)
{
    starts_ = std::move(starts);
    columns_.assign(starts_.size() > 1 ? starts_.size() - 1 : 0, TiColumnExtremes{});
    covered_ = starts_.empty() ? 0 : starts_.front();
    column_ = 0;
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
    while (column_ < ColumnCount() && covered_ == starts_[static_cast<std::size_t>(column_) + 1])
        ++column_;
}
