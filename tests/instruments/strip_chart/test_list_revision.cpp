// A list's revision: what lets a reader keep what it computed from the items until they change.
#include "instruments/strip_chart/i_data_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// Every call that touches items gives a new revision, even writing an item's own value back or
// cutting the capacity; reads, span reads and setting the capacity it already has do not. Id never
// changes, so a difference within one list lies outside Id.
TEST(ListRevision, EveryChangeOfItemsGivesANewRevisionAndReadsNone)
{
    using Change = std::function<void(TiDataNullList&)>;
    struct Case
    {
        const char* name;
        Change change;
        bool changes;
    };
    const Case cases[] = {
        {"read", [](TiDataNullList& l) { (void)l.GetItem(2); }, false},
        {"spans read",
         [](TiDataNullList& l) {
             (void)l.Spans<0>();
             (void)l.Spans<1>();
         },
         false},
        {"added",
         [](TiDataNullList& l) {
             l.Add({7, icdsActual});
         },
         true},
        {"written",
         [](TiDataNullList& l) {
             l.SetItem(1, {9, icdsActual});
         },
         true},
        {"written the same", [](TiDataNullList& l) { l.SetItem(1, l.GetItem(1)); }, true},
        {"front deleted", [](TiDataNullList& l) { l.DeleteRange(1); }, true},
        {"cleared", [](TiDataNullList& l) { l.Clear(); }, true},
        {"capacity cut", [](TiDataNullList& l) { l.SetCapacity(2); }, true},
        {"same capacity", [](TiDataNullList& l) { l.SetCapacity(l.GetCapacity()); }, false},
    };
    // Each case starts from a fresh list of the items 0 to 3, whose capacity is 4 by the growth
    // steps, so "capacity cut" to 2 drops items.
    for (const Case& c : cases) {
        TiDataNullList list;
        for (int i = 0; i < 4; ++i)
            list.Add({static_cast<double>(i), icdsActual});
        const TiListRevision before = list.GetRevision();
        c.change(list);
        EXPECT_EQ(list.GetRevision() != before, c.changes) << c.name;
        EXPECT_EQ(list.GetRevision().Id, before.Id) << c.name;
    }
}

// Two empty lists already differ, and the same Add on each keeps them apart, so a revision saved
// from one list never matches another's.
TEST(ListRevision, NoTwoListsShareOne)
{
    TiDataNullList a, b;
    EXPECT_NE(a.GetRevision(), b.GetRevision());
    a.Add({1, icdsActual});
    b.Add({1, icdsActual});
    EXPECT_NE(a.GetRevision(), b.GetRevision());
    const TiListRevision old = a.GetRevision();
    // Moving hands the revision to the new list, and the moved-from list is left with a revision
    // that differs from it.
    TiDataNullList moved(std::move(a));
    EXPECT_EQ(moved.GetRevision(), old); // the items went with it
    EXPECT_NE(a.GetRevision(), old);     // what is left is another list
}

// A reader that keeps something built from the items learns from which index on they changed.
TEST(ListRevision, TellsTheLowestIndexWrittenSinceTheReaderLastAsked)
{
    using Change = std::function<void(TiDataNullList&)>;
    // changedFrom is the lowest index whose item may differ from what the reader saw. It equals
    // the old count (6) when items were only added or nothing changed, and 0 when items were
    // deleted, cut or shifted by a turning ring.
    struct Case
    {
        const char* name;
        Change change;
        int changedFrom;
    };
    const Case cases[] = {
        {"nothing", [](TiDataNullList&) {}, 6},
        {"read", [](TiDataNullList& l) { (void)l.GetItem(2); }, 6},
        {"added",
         [](TiDataNullList& l) {
             l.Add({7, icdsActual});
         },
         6},
        {"added beyond the capacity",
         [](TiDataNullList& l) {
             while (l.GetCount() < l.GetCapacity())
                 l.Add({7, icdsActual});
             l.Add({8, icdsActual});
         },
         6},
        {"written",
         [](TiDataNullList& l) {
             l.SetItem(4, {9, icdsActual});
         },
         4},
        {"written twice",
         [](TiDataNullList& l) {
             l.SetItem(5, {9, icdsActual});
             l.SetItem(3, {9, icdsActual});
             l.Add({1, icdsActual});
         },
         3},
        {"front deleted", [](TiDataNullList& l) { l.DeleteRange(1); }, 0},
        {"cleared", [](TiDataNullList& l) { l.Clear(); }, 0},
        {"capacity cut", [](TiDataNullList& l) { l.SetCapacity(5); }, 0},
        {"capacity grown", [](TiDataNullList& l) { l.SetCapacity(100); }, 6},
        {"ring turned",
         [](TiDataNullList& l) {
             l.SetRingBuffer(true);
             l.SetCapacity(l.GetCount());
             l.Add({7, icdsActual});
         },
         0},
        {"another reader asked",
         [](TiDataNullList& l) {
             l.SetItem(5, {9, icdsActual});
             (void)l.TakeChangedFrom(l.GetRevision());
         },
         0},
    };
    // Each case first writes index 1 and checks that the holder of read is sent back to 1; the
    // case's change is then measured against read2, taken after that write.
    for (const Case& c : cases) {
        TiDataNullList list;
        for (int i = 0; i < 6; ++i)
            list.Add({static_cast<double>(i), icdsActual});
        EXPECT_EQ(list.TakeChangedFrom(TiListRevision{}), 0) << c.name; // never read: all of it
        // Revisions taken at this point serve as a reader's saved state for the TakeChangedFrom
        // calls further down.
        const TiListRevision read = list.GetRevision();
        list.SetItem(1, {5, icdsActual}); // written before the read, with the read's record
        const TiListRevision read2 = list.GetRevision();
        EXPECT_EQ(list.TakeChangedFrom(read), 1) << c.name;
        c.change(list);
        EXPECT_EQ(list.TakeChangedFrom(read2), c.changedFrom) << c.name;
        // Asking with the current revision gives the count: there is nothing to redo.
        EXPECT_EQ(list.TakeChangedFrom(list.GetRevision()), list.GetCount()) << c.name;
    }
    // This list's record was just taken with its own current revision, yet another list's revision
    // still gets 0.
    TiDataNullList other;
    other.Add({1, icdsActual});
    TiDataNullList list;
    list.Add({1, icdsActual});
    (void)list.TakeChangedFrom(list.GetRevision());
    EXPECT_EQ(list.TakeChangedFrom(other.GetRevision()), 0); // another list's revision
}

// A call that fails leaves the list as it was: its items and layout, its revision, and the
// record a reader asks for changes; a refused write that counted as one would send readers to
// redo their work from a negative index. Generated: every list kind, every mutating call that
// checks its argument, each bad argument, on a plain list and on a turned ring.
namespace {

// Holds everything a failed call could change. Items takes whatever GetItem returns, so one
// template covers all three list kinds, and the defaulted == compares all of it at once.
template <typename List>
struct ListShape
{
    int Count = 0, Capacity = 0, RingStart = 0;
    bool Ring = false;
    TiListRevision Revision;
    std::vector<decltype(std::declval<const List&>().GetItem(0))> Items;
    friend bool operator==(const ListShape&, const ListShape&) = default;
};

template <typename List>
ListShape<List> ShapeOf(const List& list)
{
    // Items are read through GetItem in logical order, so a ring's start and its content are both
    // checked.
    ListShape<List> s{list.GetCount(),      list.GetCapacity(), list.GetRingStart(),
                      list.GetRingBuffer(), list.GetRevision(), {}};
    for (int i = 0; i < list.GetCount(); ++i)
        s.Items.push_back(list.GetItem(i));
    return s;
}

// Pairs a name for the failure messages with the call.
template <typename List>
using FailingCall = std::pair<std::string, std::function<void(List&)>>;

// The arguments no list takes: below 0, one past the end, the ends of int.
template <typename List>
std::vector<int> BadIndexes(const List& list)
{
    // Computed from the list at hand: 8 and 9 on an 8-item plain list, 5 and 6 on the turned ring
    // of 5.
    return {-7,
            -1,
            list.GetCount(),
            list.GetCount() + 1,
            std::numeric_limits<int>::max(),
            std::numeric_limits<int>::min()};
}

template <typename List, typename Item>
void AddIndexedCalls(std::vector<FailingCall<List>>& calls, const List& list, Item item)
{
    for (int i : BadIndexes(list))
        calls.push_back({"SetItem(" + std::to_string(i) + ")", [i, item](List& l) { l.SetItem(i, item); }});
}

template <typename List>
void AddCapacityCalls(std::vector<FailingCall<List>>& calls)
{
    // Includes negatives and one past kMaxListSize, which the earlier checks show are refused with
    // their own messages.
    for (int n : {-1, -7, std::numeric_limits<int>::min(), kMaxListSize + 1, std::numeric_limits<int>::max()})
        calls.push_back({"SetCapacity(" + std::to_string(n) + ")", [n](List& l) { l.SetCapacity(n); }});
}

template <typename List>
void AddDeleteCalls(std::vector<FailingCall<List>>& calls, const List& list)
{
    // DeleteRange(0) is absent because it succeeds as a no-op; a delete of the whole count is
    // refused, as the earlier check shows.
    for (int n : {-1, list.GetCount(), list.GetCount() + 1, std::numeric_limits<int>::max(),
                  std::numeric_limits<int>::min()})
        calls.push_back({"DeleteRange(" + std::to_string(n) + ")", [n](List& l) { l.DeleteRange(n); }});
}

// Runs every failing call on a fresh copy of the list that `make` builds.
template <typename List>
void ExpectFailuresChangeNothing(const char* kind, const std::function<List()>& make,
                                 const std::function<std::vector<FailingCall<List>>(const List&)>& calls)
{
    // sample only sizes the bad arguments; each call runs on a fresh list from make, so one call's
    // effect cannot leak into the next check, and an empty table would check nothing.
    const List sample = make();
    const std::vector<FailingCall<List>> all = calls(sample);
    ASSERT_FALSE(all.empty());
    for (const auto& [name, call] : all) {
        List list = make();
        const ListShape<List> before = ShapeOf(list);
        // The reader is up to date: from here on, nothing changed.
        ASSERT_EQ(list.TakeChangedFrom(before.Revision), list.GetCount()) << kind << " " << name;
        EXPECT_THROW(call(list), InstrumentError) << kind << " " << name;
        // The compared shape includes the revision, so a refused call must not count as a change.
        EXPECT_TRUE(ShapeOf(list) == before) << kind << " " << name;
        EXPECT_EQ(list.TakeChangedFrom(before.Revision), list.GetCount()) << kind << " " << name;
    }
}

// The turned ring has capacity 5 after 8 Adds, so it holds items 3 to 7 with the oldest in slot 3;
// the plain list holds all 8.
template <typename List, typename MakeItem>
List FilledList(bool turnedRing, MakeItem item)
{
    List list;
    if (turnedRing) {
        list.SetRingBuffer(true);
        list.SetCapacity(5);
    }
    for (int i = 0; i < 8; ++i)
        list.Add(item(i));
    return list;
}

} // namespace

TEST(ListRevision, AFailedCallLeavesTheListAsItWas)
{
    // Both layouts run for the two kinds built by FilledList. TiLimitDataList below runs only as a
    // plain list, with its per-value setters added and no delete calls.
    for (const bool ring : {false, true}) {
        SCOPED_TRACE(ring ? "turned ring" : "plain list");
        ExpectFailuresChangeNothing<TiDoubleList>(
            "TiDoubleList", [&] { return FilledList<TiDoubleList>(ring, [](int i) { return i + 0.5; }); },
            [](const TiDoubleList& l) {
                std::vector<FailingCall<TiDoubleList>> calls;
                AddIndexedCalls(calls, l, 99.0);
                AddCapacityCalls(calls);
                AddDeleteCalls(calls, l);
                return calls;
            });
        ExpectFailuresChangeNothing<TiDataNullList>(
            "TiDataNullList",
            [&] {
                return FilledList<TiDataNullList>(ring, [](int i) { return TDataNull{i + 0.5, icdsActual}; });
            },
            [](const TiDataNullList& l) {
                std::vector<FailingCall<TiDataNullList>> calls;
                AddIndexedCalls(calls, l, TDataNull{99, icdsInterpolated});
                AddCapacityCalls(calls);
                AddDeleteCalls(calls, l);
                return calls;
            });
    }
    ExpectFailuresChangeNothing<TiLimitDataList>(
        "TiLimitDataList",
        [] {
            TiLimitDataList list;
            for (int i = 0; i < 8; ++i)
                list.Add(i, i + 0.25, i + 0.5);
            return list;
        },
        [](const TiLimitDataList& l) {
            std::vector<FailingCall<TiLimitDataList>> calls;
            AddIndexedCalls(calls, l, TiLimitData{7, 8, 9});
            for (int i : BadIndexes(l)) {
                const std::string at = "(" + std::to_string(i) + ")";
                calls.push_back({"SetItem1" + at, [i](TiLimitDataList& x) { x.SetItem1(i, 7); }});
                calls.push_back({"SetItem2" + at, [i](TiLimitDataList& x) { x.SetItem2(i, 7); }});
                calls.push_back({"SetItem3" + at, [i](TiLimitDataList& x) { x.SetItem3(i, 7); }});
            }
            AddCapacityCalls(calls);
            return calls;
        });
    // A ring with no room has nowhere to put an item.
    ExpectFailuresChangeNothing<TiDoubleList>(
        "empty TiDoubleList ring",
        [] {
            TiDoubleList list;
            list.SetRingBuffer(true);
            return list;
        },
        [](const TiDoubleList&) {
            // Only Add is tried here, since an empty list has no item to index.
            return std::vector<FailingCall<TiDoubleList>>{{"Add", [](TiDoubleList& l) { l.Add(1); }}};
        });
    ExpectFailuresChangeNothing<TiDataNullList>(
        "empty TiDataNullList ring",
        [] {
            TiDataNullList list;
            list.SetRingBuffer(true);
            return list;
        },
        [](const TiDataNullList&) {
            return std::vector<FailingCall<TiDataNullList>>{{"Add", [](TiDataNullList& l) {
                                                                 l.Add({1, icdsActual});
                                                             }}};
        });
}
