// A list's revision: what lets a reader keep what it computed from the items until they change.
#include "instruments/strip_chart/i_data_lists.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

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

TEST(ListRevision, NoTwoListsShareOne)
{
    TiDataNullList a, b;
    EXPECT_NE(a.GetRevision(), b.GetRevision());
    a.Add({1, icdsActual});
    b.Add({1, icdsActual});
    EXPECT_NE(a.GetRevision(), b.GetRevision());
    const TiListRevision old = a.GetRevision();
    TiDataNullList moved(std::move(a));
    EXPECT_EQ(moved.GetRevision(), old); // the items went with it
    EXPECT_NE(a.GetRevision(), old);     // what is left is another list
}

// A reader that keeps something built from the items learns from which index on they changed.
TEST(ListRevision, TellsTheLowestIndexWrittenSinceTheReaderLastAsked)
{
    using Change = std::function<void(TiDataNullList&)>;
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
    for (const Case& c : cases) {
        TiDataNullList list;
        for (int i = 0; i < 6; ++i)
            list.Add({static_cast<double>(i), icdsActual});
        EXPECT_EQ(list.TakeChangedFrom(TiListRevision{}), 0) << c.name; // never read: all of it
        const TiListRevision read = list.GetRevision();
        list.SetItem(1, {5, icdsActual}); // written before the read, with the read's record
        const TiListRevision read2 = list.GetRevision();
        EXPECT_EQ(list.TakeChangedFrom(read), 1) << c.name;
        c.change(list);
        EXPECT_EQ(list.TakeChangedFrom(read2), c.changedFrom) << c.name;
        EXPECT_EQ(list.TakeChangedFrom(list.GetRevision()), list.GetCount()) << c.name;
    }
    TiDataNullList other;
    other.Add({1, icdsActual});
    TiDataNullList list;
    list.Add({1, icdsActual});
    (void)list.TakeChangedFrom(list.GetRevision());
    EXPECT_EQ(list.TakeChangedFrom(other.GetRevision()), 0); // another list's revision
}
