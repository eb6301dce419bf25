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
