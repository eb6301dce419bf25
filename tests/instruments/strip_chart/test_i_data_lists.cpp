// The growable lists: growth steps, the size limit, ring mode and its layout changes.
#include "instruments/strip_chart/i_data_lists.h"
#include "tests/instruments/instrument_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Reads items 0 to GetCount()-1 through GetItem, so a comparison sees the order the list reports,
// which for a ring starts at the oldest item, not the order the items sit in memory.
std::vector<double> Items(const TiDoubleList& list)
{
    std::vector<double> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetItem(i));
    return out;
}

// Starting from 0, the steps are 4, 8, 12, then 16 more four times (28 to 76), then a quarter more
// each time (76 + 19 = 95, 95 + 23 = 118).
TEST(NextListCapacity, StepsAndLimit)
{
    std::vector<int> caps;
    int c = 0;
    for (int i = 0; i < 9; ++i)
        caps.push_back(c = NextListCapacity(c));
    EXPECT_EQ(caps, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
    // Near the top the step stops short: a quarter more on 118,633,501 would be about 148 million,
    // but the result is 134,217,727, and one step past that exceeds kMaxListSize, so a caller
    // growing from there has to check the limit.
    EXPECT_EQ(NextListCapacity(118'633'501), 134'217'727);
    EXPECT_GT(NextListCapacity(134'217'727), kMaxListSize);
}

// Capacity stays 0 until the first Add, then moves in the steps of NextListCapacity each time the
// count reaches it; Clear empties the list but keeps a capacity of 4 rather than 0.
TEST(TiDoubleList, GrowsOnAddAndClearLeavesFour)
{
    TiDoubleList list;
    EXPECT_EQ(list.GetCapacity(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 9; ++i) {
        list.Add(i);
        capacities.push_back(list.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 12}));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 4);
}

TEST(TiDoubleList, SetCapacityChecksAndKeepsLiveItems)
{
    TiDoubleList list;
    for (double v : {1, 2, 3, 4, 5})
        list.Add(v);
    // Both ends of the capacity range are refused, each with its own message, and a refused call
    // leaves all five items in place.
    ExpectError("Exceed Maximum List Size", [&] { list.SetCapacity(kMaxListSize + 1); });
    ExpectError("Index out of Bounds", [&] { list.SetCapacity(-1); });
    EXPECT_EQ(Items(list), (std::vector<double>{1, 2, 3, 4, 5}));
    // Growing leaves the live items alone, the last one included.
    list.SetCapacity(5);
    list.SetCapacity(7);
    EXPECT_EQ(Items(list), (std::vector<double>{1, 2, 3, 4, 5}));
    // On a plain list, cutting the capacity below the count keeps the front items and drops the
    // rest.
    list.SetCapacity(2);
    EXPECT_EQ(Items(list), (std::vector<double>{1, 2}));
}

// A recorder's lists grow past the size where their blocks become mapped pages, turn as a ring
// there, and shrink back into the heap: every step keeps the items in order.
TEST(TiDoubleList, ItemsSurviveBigBlocksGrowingTurningAndShrinking)
{
    constexpr int kItems = 400'000; // 3.2 MB of doubles
    TiDoubleList list;
    for (int i = 0; i < kItems; ++i)
        list.Add(i);
    ASSERT_EQ(list.GetCount(), kItems);
    EXPECT_EQ(list.GetItem(0), 0);
    EXPECT_EQ(list.GetItem(kItems / 2), kItems / 2);
    EXPECT_EQ(list.GetItem(kItems - 1), kItems - 1);

    // The capacity equals the count, so the ring is full and each of the next 1000 Adds overwrites
    // the oldest item; index 0 then holds 1000.
    list.SetCapacity(kItems);
    list.SetRingBuffer(true);
    for (int i = kItems; i < kItems + 1000; ++i)
        list.Add(i);
    // Growing the turned ring keeps the logical order: item 0 is still 1000 and the last item is
    // 400,999.
    list.SetCapacity(kItems * 2);
    EXPECT_EQ(list.GetItem(0), 1000);
    EXPECT_EQ(list.GetItem(kItems - 1), kItems + 999);

    // Cutting a ring keeps its newest items, which is the opposite of a plain list, where the
    // front items stay.
    list.SetCapacity(3);
    EXPECT_EQ(Items(list), (std::vector<double>{kItems + 997, kItems + 998, kItems + 999}));
}

TEST(TiDoubleList, IndexAndDeleteChecks)
{
    TiDoubleList list;
    for (double v : {1, 2, 3})
        list.Add(v);
    // Indexes are checked against the count, so index 3 on three items is refused even when the
    // capacity has room for it.
    ExpectError("Index out of Bounds", [&] { list.GetItem(-1); });
    ExpectError("Index out of Bounds", [&] { list.SetItem(3, 0); });
    // DeleteRange(n) removes the first n items: 0 changes nothing, 2 leaves only 3, and n equal to
    // the count is refused, so this call cannot empty the list.
    ExpectError("Delete size out of Range", [&] { list.DeleteRange(3); });
    ExpectError("Delete size out of Range", [&] { list.DeleteRange(-1); });
    list.DeleteRange(0);
    EXPECT_EQ(Items(list), (std::vector<double>{1, 2, 3}));
    list.DeleteRange(2);
    EXPECT_EQ(Items(list), (std::vector<double>{3}));
}

TEST(TiDoubleList, RingOverwritesOldest)
{
    TiDoubleList list;
    // A ring with capacity 0 has no slot to write into, so Add is refused.
    list.SetRingBuffer(true);
    ExpectError("Index out of Bounds", [&] { list.Add(1); });
    list.SetCapacity(3);
    for (double v : {1, 2, 3, 4, 5})
        list.Add(v);
    EXPECT_EQ(Items(list), (std::vector<double>{3, 4, 5}));
    // Adding 1 to 3 fills slots 0 to 2; then 4 overwrites slot 0 and 5 overwrites slot 1, so the
    // oldest item, 3, sits in slot 2.
    EXPECT_EQ(list.GetRingStart(), 2);
    EXPECT_EQ(list.GetCapacity(), 3);
    // Clear on a ring keeps its capacity of 3, unlike a plain list, which goes back to 4.
    list.Clear();
    EXPECT_EQ(list.GetCapacity(), 3);
}

// A wrapped ring keeps its logical order through every layout change.
TEST(TiDoubleList, WrappedRingKeepsOrder)
{
    // Each row starts from a fresh ring of capacity 5 filled with 1 to 7: it holds 3 to 7, with 3
    // in slot 2, so every change works on a layout that wraps. Adding 8 afterwards must land at
    // the logical end.
    struct Row
    {
        const char* what;
        std::function<void(TiDoubleList&)> change;
        std::vector<double> expected;
    } rows[] = {
        {"grow", [](TiDoubleList& l) { l.SetCapacity(6); }, {3, 4, 5, 6, 7}},
        {"shrink keeps newest", [](TiDoubleList& l) { l.SetCapacity(2); }, {6, 7}},
        {"leave ring", [](TiDoubleList& l) { l.SetRingBuffer(false); }, {3, 4, 5, 6, 7}},
        {"delete", [](TiDoubleList& l) { l.DeleteRange(2); }, {5, 6, 7}},
    };
    for (const Row& row : rows) {
        TiDoubleList list;
        list.SetRingBuffer(true);
        list.SetCapacity(5);
        for (double v : {1, 2, 3, 4, 5, 6, 7})
            list.Add(v);
        row.change(list);
        EXPECT_EQ(Items(list), row.expected) << row.what;
        list.Add(8);
        EXPECT_EQ(list.GetItem(list.GetCount() - 1), 8) << row.what;
    }
}

// Each item is a value with its state, compared as a pair; in ring mode Add returns true only when
// it overwrote an item, here the third Add, which drops {1.5}.
TEST(TiDataNullList, TwoColumnsAndOverwriteFlag)
{
    TiDataNullList list;
    list.SetRingBuffer(true);
    list.SetCapacity(2);
    EXPECT_FALSE(list.Add({1.5, icdsActual}));
    EXPECT_FALSE(list.Add({2.5, icdsNull}));
    EXPECT_TRUE(list.Add({3.5, icdsInterpolated}));
    EXPECT_EQ(list.GetItem(0), (TDataNull{2.5, icdsNull}));
    EXPECT_EQ(list.GetItem(1), (TDataNull{3.5, icdsInterpolated}));
    list.SetItem(0, {9, icdsActual});
    EXPECT_EQ(list.GetItem(0), (TDataNull{9, icdsActual}));
}

// Add returns the new item's index, and the numbered getters and setters reach one of the three
// values each; Clear leaves this list with capacity 0.
TEST(TiLimitDataList, ThreeValues)
{
    TiLimitDataList list;
    EXPECT_EQ(list.Add(1, 2, 3), 0);
    EXPECT_EQ(list.GetItem2(0), 2);
    list.SetItem2(0, 7);
    EXPECT_EQ(list.GetItem(0), (TiLimitData{1, 7, 3}));
    ExpectError("Index out of Bounds", [&] { list.GetItem3(1); });
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
}

// Poly points are indexed against their own count, so index 1 after a single point is refused.
TEST(TiDrawObject, Points)
{
    TiDrawObject d;
    d.AddPolyPoint({1, 2});
    d.SetPolyPoint(0, {3, 4});
    EXPECT_EQ(d.GetPolyPoint(0), (TPointDouble{3, 4}));
    ExpectError("Index out of Bounds", [&] { d.GetPolyPoint(1); });
    d.ClearPolyPoints();
    EXPECT_EQ(d.GetPolyPointCount(), 0);
}

} // namespace
