// The reduction of a channel's samples to pixel columns: each column's presence, extremes and
// first and last value, whatever the runs the samples arrive in.
#include "instruments/strip_chart/strip_chart_column_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// NaN goes into a run as an ordinary value, not flagged null; the summary itself must treat it as
// no value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kGap = -12345; // a value that the feed marks as a null

// One run of samples; kGap entries are fed as nulls.
using Samples = std::vector<double>;

// AddRun gets the run's values, its length and a callback that tells, by position in the run,
// whether an entry is null.
void Feed(TiStripChartColumnSummary& s, const Samples& run)
{
    s.AddRun(run.data(), static_cast<int>(run.size()),
             [&](int j) { return run[static_cast<std::size_t>(j)] == kGap; });
}

struct Expect
{
    bool any;
    double min, max, first, last;
};

void Check(const TiStripChartColumnSummary& s, const std::vector<Expect>& expected, const char* name)
{
    // ASSERT stops at a wrong column count, before Column(c) could be read past the expected rows.
    ASSERT_EQ(s.ColumnCount(), static_cast<int>(expected.size())) << name;
    for (int c = 0; c < s.ColumnCount(); ++c) {
        const TiColumnExtremes& e = s.Column(c);
        const Expect& x = expected[static_cast<std::size_t>(c)];
        EXPECT_EQ(e.Any, x.any) << name << " column " << c;
        // Min, max, first and last are compared only when both sides hold a value, so the zeros in
        // an empty expectation are never read.
        if (!x.any || !e.Any) continue;
        EXPECT_EQ(e.Min, x.min) << name << " column " << c;
        EXPECT_EQ(e.Max, x.max) << name << " column " << c;
        EXPECT_EQ(e.First, x.first) << name << " column " << c;
        EXPECT_EQ(e.Last, x.last) << name << " column " << c;
    }
}

} // namespace

TEST(StripChartColumnSummary, ColumnsFromRunsOfSamples)
{
    // Column c takes samples from starts[c] up to, but not including, starts[c + 1]. The first fed
    // sample has index starts.front(), and covered is the index feeding has reached.
    struct Case
    {
        const char* name;
        std::vector<int> starts;
        std::vector<Samples> runs;
        std::vector<Expect> expected;
        int covered;
    };
    // In "partly fed", columns [10,13) and [13,15) get two samples, 4 and -1; both land in the
    // first column (min -1, max 4, first 4, last -1) and carry coverage to 12. In "append beyond",
    // only three of five samples fit in [0,3). In "no columns", a single start gives zero columns
    // and the summary is complete at once.
    const Case cases[] = {
        {"single sample", {5, 6}, {{3}}, {{true, 3, 3, 3, 3}}, 6},
        {"column boundaries",
         {0, 2, 5, 6},
         {{1, 9, 4, 2, 7, 5}},
         {{true, 1, 9, 1, 9}, {true, 2, 7, 4, 7}, {true, 5, 5, 5, 5}},
         6},
        {"append inside range: runs split inside columns",
         {0, 2, 5, 6},
         {{1}, {9, 4}, {2}, {7, 5}},
         {{true, 1, 9, 1, 9}, {true, 2, 7, 4, 7}, {true, 5, 5, 5, 5}},
         6},
        {"partly fed: later columns stay empty",
         {10, 13, 15},
         {{4, -1}},
         {{true, -1, 4, 4, -1}, {false, 0, 0, 0, 0}},
         12},
        {"append beyond the last column is ignored",
         {0, 1, 3},
         {{8, 6, 7, 100, -100}},
         {{true, 8, 8, 8, 8}, {true, 6, 7, 6, 7}},
         3},
        {"gaps and NaN are no value; first and last skip them",
         {0, 4, 7, 9},
         {{kGap, 3, kNaN, 1, kGap, kGap, kGap, kNaN, 6}},
         {{true, 1, 3, 3, 1}, {false, 0, 0, 0, 0}, {true, 6, 6, 6, 6}},
         9},
        {"long column: extremes in every lane and the tail",
         {0, 23},
         {{5, 5, 5, 5, 5, 4, 5, 5, 5, 5, 5, 9, 5, 5, kGap, 5, 5, 5, 5, 5, 5, 5, 2}},
         {{true, 2, 9, 5, 2}},
         23},
        {"long column with gaps at both ends",
         {0, 12},
         {{kGap, kNaN, 7, 3, 8, 4, 9, 1, 6, 2, kNaN, kGap}},
         {{true, 1, 9, 7, 2}},
         12},
        {"no columns", {4}, {{1, 2}}, {}, 4},
    };
    // In "gaps and NaN", [0,4) holds gap, 3, NaN, 1, so first is 3 and last is 1, with the NaN
    // skipped. [4,7) holds only gaps and has no value. [7,9) holds NaN and 6, so every field there
    // is 6.
    for (const Case& c : cases) {
        TiStripChartColumnSummary s;
        s.Reset(c.starts);
        for (const Samples& r : c.runs)
            Feed(s, r);
        Check(s, c.expected, c.name);
        EXPECT_EQ(s.Covered(), c.covered) << c.name;
        // Complete holds exactly when coverage has reached the last boundary.
        EXPECT_EQ(s.Complete(), c.covered == c.starts.back()) << c.name;
    }
}

TEST(StripChartColumnSummary, OneByOneMatchesRuns)
{
    // Columns [3,4) [4,9) [9,10) [10,17) take 14 of the 15 samples; the final gap lies at 17 and
    // is dropped. [3,4) holds 2. [4,9) holds 8, gap, 1, 7, 3. [9,10) holds only a gap and stays
    // empty. [10,17) holds 4, 6, 5, NaN, 9, 0, 2.
    const std::vector<int> starts = {3, 4, 9, 10, 17};
    const Samples samples = {2, 8, kGap, 1, 7, 3, kGap, 4, 6, 5, kNaN, 9, 0, 2, kGap};
    TiStripChartColumnSummary runs, single;
    runs.Reset(starts);
    single.Reset(starts);
    Feed(runs, samples);
    for (double v : samples)
        single.Add(v == kGap ? 0 : v, v == kGap);
    Check(single, {{true, 2, 2, 2, 2}, {true, 1, 8, 8, 3}, {false, 0, 0, 0, 0}, {true, 0, 9, 4, 2}},
          "one by one");
    Check(runs, {{true, 2, 2, 2, 2}, {true, 1, 8, 8, 3}, {false, 0, 0, 0, 0}, {true, 0, 9, 4, 2}}, "runs");
    EXPECT_EQ(single.Covered(), 17);
    EXPECT_TRUE(single.Complete());
}

TEST(StripChartColumnSummary, NewColumnsStartOver)
{
    struct Case
    {
        const char* name;
        std::vector<int> starts;
    };
    // A scroll moves the columns over the samples; a zoom changes their number.
    const Case cases[] = {{"scroll", {2, 4, 6}}, {"zoom", {0, 6}}, {"same columns again", {0, 2, 4, 6}}};
    for (const Case& c : cases) {
        TiStripChartColumnSummary s;
        // Every case starts from a fully fed summary and then takes new boundaries with a plain
        // Reset.
        s.Reset({0, 2, 4, 6});
        Feed(s, {1, 2, 3, 4, 5, 6});
        ASSERT_TRUE(s.Complete());
        // A plain Reset keeps no column, even for the same boundaries: coverage returns to the new
        // first boundary and no column holds a value.
        s.Reset(c.starts);
        EXPECT_EQ(s.Starts(), c.starts) << c.name;
        EXPECT_EQ(s.Covered(), c.starts.front()) << c.name;
        EXPECT_FALSE(s.Complete()) << c.name;
        for (int col = 0; col < s.ColumnCount(); ++col)
            EXPECT_FALSE(s.Column(col).Any) << c.name << " column " << col;
    }
}

// Taking new columns while keeping the old ones that hold the same, unchanged samples: the kept
// columns must be what a fresh summary of the new columns would hold, and feeding goes on from
// the first column that was not kept.
TEST(StripChartColumnSummary, KeepsColumnsOfTheSameUnchangedSamples)
{
    // Samples 0 .. 9; old columns [0,2) [2,4) [4,6) [6,8), fed wholly.
    const Samples samples = {1, 9, 3, 4, kGap, 7, 2, 8, 5, 6};
    struct Case
    {
        const char* name;
        std::vector<int> starts;
        int unchangedBelow;
        int covered; // where feeding goes on
    };
    // Reset with unchangedBelow keeps new columns from the front for as long as each equals an
    // old, fed column lying wholly below that sample index. Coverage then resumes at the first
    // column not kept, or at the first boundary when none is kept.
    const Case cases[] = {
        {"samples appended, last column grows", {0, 2, 4, 6, 9}, 8, 6},
        {"samples appended, new column opens", {0, 2, 4, 6, 8, 10}, 8, 8},
        {"sample written in the second column", {0, 2, 4, 6, 8}, 3, 2},
        {"sample written below all", {0, 2, 4, 6, 8}, 0, 0},
        {"nothing changed", {0, 2, 4, 6, 8}, 10, 8},
        {"scrolled by a whole column", {2, 4, 6, 8, 10}, 8, 8},
        {"scrolled by part of a column", {3, 5, 7, 9}, 10, 3},
        {"zoomed", {0, 4, 8}, 10, 0},
        {"first column split", {0, 1, 2, 4}, 10, 0},
    };
    for (const Case& c : cases) {
        TiStripChartColumnSummary kept, fresh;
        kept.Reset({0, 2, 4, 6, 8});
        // The old summary is fed samples 0 to 7, exactly its four columns.
        Feed(kept, Samples(samples.begin(), samples.begin() + 8));
        ASSERT_TRUE(kept.Complete());
        // Traced cases: "sample written in the second column" keeps only [0,2), since [2,4) holds
        // the changed sample 3, and resumes at 2. "Scrolled by a whole column" keeps old [2,4)
        // [4,6) [6,8) as new columns 0 to 2 and resumes at 8. "Scrolled by part" and "zoomed"
        // match no old column and resume at 3 and 0.
        kept.Reset(c.starts, c.unchangedBelow);
        EXPECT_EQ(kept.Starts(), c.starts) << c.name;
        EXPECT_EQ(kept.Covered(), c.covered) << c.name;
        // Only the samples from the resumed point to the new last boundary are fed, so the kept
        // columns must already hold their share.
        Feed(kept, Samples(samples.begin() + c.covered, samples.begin() + c.starts.back()));
        fresh.Reset(c.starts);
        // The reference summary is fed every sample of the new columns, starting from their first
        // boundary.
        Feed(fresh, Samples(samples.begin() + c.starts.front(), samples.begin() + c.starts.back()));
        ASSERT_EQ(kept.ColumnCount(), fresh.ColumnCount()) << c.name;
        for (int col = 0; col < kept.ColumnCount(); ++col) {
            const TiColumnExtremes &a = kept.Column(col), &b = fresh.Column(col);
            EXPECT_EQ(a.Any, b.Any) << c.name << " column " << col;
            EXPECT_EQ(a.Min, b.Min) << c.name << " column " << col;
            EXPECT_EQ(a.Max, b.Max) << c.name << " column " << col;
            EXPECT_EQ(a.First, b.First) << c.name << " column " << col;
            EXPECT_EQ(a.Last, b.Last) << c.name << " column " << col;
        }
        // Complete here also shows that coverage plus the fed samples reached the new last
        // boundary.
        EXPECT_TRUE(kept.Complete()) << c.name;
    }
}
