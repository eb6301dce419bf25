#pragma once
// Growable value lists of the instrument library: one block per column of items, grown
// in steps of a quarter, and for the strip chart also a ring of fixed capacity that overwrites
// its oldest item. A sample with its status keeps the two in separate columns, so an item costs
// 9 bytes instead of a padded 16.

#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_types.h"
#include "platform/memory/large_block.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The most items a list holds.
inline constexpr int kMaxListSize = 134'217'727;

// The capacity after one growth step from `capacity`: +4 up to 8, +16 up to 64, then a quarter
// more, never beyond kMaxListSize (so the last step lands exactly on the limit); from the limit
// itself, one more than the limit, which SetCapacity refuses.
int NextListCapacity(int capacity);

namespace idata {

[[noreturn]] void ThrowIndexOutOfBounds();
[[noreturn]] void ThrowExceedMaximum();
[[noreturn]] void ThrowNoMemory();
[[noreturn]] void ThrowDeleteSize();

// One array of trivially copyable items, mapped pages of its own once it is large; the owner
// keeps count and capacity, the block its size in bytes.
template <typename T>
class Block
{
    static_assert(std::is_trivially_copyable_v<T>, "a list block holds plain items only");

public:
    Block() = default;
    ~Block() { FreeLargeBlock(data_, bytes_); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    Block(Block&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0))
    {
    }
    Block& operator=(Block&& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(bytes_, other.bytes_);
        return *this;
    }

    // Grows from `from` to n items, or shrinks. False when the memory manager refuses a growth;
    // a refused shrink keeps the larger block, which does no harm. Of the new slots only the
    // last is zeroed: the others are written before they can be read, and zeroing them all
    // would touch every new page at once (a 100 MB stall when a big list grows).
    bool Resize(int from, int n)
    {
        const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(T);
        void* p = ResizeLargeBlock(data_, bytes_, bytes);
        if (!p && n != 0) return n < from;
        data_ = static_cast<T*>(p);
        bytes_ = bytes;
        if (n > from) std::memset(static_cast<void*>(data_ + n - 1), 0, sizeof(T));
        return true;
    }
    T* Data() { return data_; }
    const T* Data() const { return data_; }

private:
    T* data_ = nullptr;
    std::size_t bytes_ = 0;
};

} // namespace idata

// Consecutive logical indexes whose items lie side by side in memory: index FirstIndex + k is
// Items[k] for k < Count. Valid until the list next changes.
template <typename T>
struct TiListSpan
{
    int FirstIndex = 0;
    int Count = 0;
    const T* Items = nullptr;
};

// What a list holds, as a reader can remember it: Id is the list's own (no two lists share one)
// and Changes counts its changes, so an equal revision later means the very same items.
struct TiListRevision
{
    std::uint64_t Id = 0;
    std::uint64_t Changes = 0;
    friend bool operator==(const TiListRevision&, const TiListRevision&) = default;
};

namespace idata {
// A list's revision; a moved-from list becomes another list.
class Revision
{
public:
    Revision() : value_{NextId(), 0} {}
    Revision(Revision&& other) noexcept : value_(std::exchange(other.value_, TiListRevision{NextId(), 0})) {}
    Revision& operator=(Revision&& other) noexcept
    {
        value_ = std::exchange(other.value_, TiListRevision{NextId(), 0});
        return *this;
    }
    void Bump() { ++value_.Changes; }
    TiListRevision Value() const { return value_; }

private:
    static std::uint64_t NextId()
    {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    TiListRevision value_;
};
} // namespace idata

// Count, capacity and ring bookkeeping shared by the lists; `Columns` are the item's parts.
// Logical index i is physical slot i + RingStart, wrapped at Count.
template <typename... Columns>
class TiColumnList
{
public:
    TiColumnList() = default;
    TiColumnList(TiColumnList&&) noexcept = default;
    TiColumnList& operator=(TiColumnList&&) noexcept = default;

    int GetCount() const { return Count; }
    // Changes with every write, growth, cut or clear (not with a change of layout alone).
    TiListRevision GetRevision() const { return Rev.Value(); }
    // For a reader that keeps something built from the items and wants to redo only what
    // changed: the lowest index written since revision `since` (GetCount() when nothing was),
    // or 0 when that cannot be told: for a revision of another list or one this list did not
    // answer to last, and after anything that moved or removed items (a turned ring, a cut, a
    // clear). Each call starts the record over at the current revision, so the reader that
    // asks every time gets exact answers; a second reader would make both read from 0.
    int TakeChangedFrom(TiListRevision since) const
    {
        const TiListRevision now = Rev.Value();
        int from = 0;
        if (since == now)
            from = Count;
        else if (since == MarkedAt)
            from = std::min(LowestWritten, Count);
        MarkedAt = now;
        LowestWritten = std::numeric_limits<int>::max();
        return from;
    }
    int GetCapacity() const { return Capacity; }
    bool GetRingBuffer() const { return RingBuffer; }
    int GetRingStart() const { return RingStart; }

    // Leaving ring mode lays the items out in logical order first, so index i stays item i.
    void SetRingBuffer(bool value)
    {
        if (!value) Unwrap();
        RingBuffer = value;
    }

    void Grow() { SetCapacity(NextListCapacity(Capacity)); }

    // A shrinking ring keeps its newest items, any other list its first ones.
    void SetCapacity(int n)
    {
        if (n < 0) idata::ThrowIndexOutOfBounds();
        if (n > kMaxListSize) idata::ThrowExceedMaximum();
        if (n == Capacity) return;
        // A growth takes its memory before anything changes, so a refusal leaves the list as it
        // was; columns grown before a refused one keep their larger blocks, only Capacity counts.
        // A cut moves the items it keeps first, and a smaller block is never refused.
        if (n > Capacity) Resize(n);
        Rev.Bump();
        if (n < Count) Moved();
        Unwrap();
        if (n < Count && RingBuffer) DropFront(Count - n);
        if (n < Capacity) Resize(n);
        Capacity = n;
        if (Count > n) Count = n;
    }

    // Removes the first n items.
    void DeleteRange(int n)
    {
        if (n < 0 || n >= Count) idata::ThrowDeleteSize();
        Unwrap();
        DropFront(n);
    }

    void Clear()
    {
        Rev.Bump();
        Moved();
        Count = 0;
        RingStart = 0;
        if (!RingBuffer) SetCapacity(4);
    }

    // Column K's items in logical order: all of them in the first span, unless a full ring has
    // turned, when the oldest lie from RingStart to the end of the block and the newest in the
    // second span from its start.
    template <std::size_t K>
    std::array<TiListSpan<std::tuple_element_t<K, std::tuple<Columns...>>>, 2> Spans() const
    {
        const auto* items = Column<K>();
        const int older = Count - RingStart;
        return {{{0, older, items + RingStart}, {older, RingStart, items}}};
    }

protected:
    ~TiColumnList() = default;

    int Slot(int i) const
    {
        if (i < 0 || i >= Count) idata::ThrowIndexOutOfBounds();
        return UncheckedSlot(i);
    }
    // For an index the caller knows to lie in 0 ... Count - 1.
    int UncheckedSlot(int i) const
    {
        const int s = i + RingStart;
        return s >= Count ? s - Count : s;
    }

    // The slot a new item goes to; true in the second member when it overwrote the oldest. The
    // caller writes the item through Column or Written next, which counts the change.
    std::pair<int, bool> AppendSlot()
    {
        if (Count < Capacity || !RingBuffer) {
            if (Count == Capacity) Grow();
            return {Count++, false};
        }
        if (Capacity == 0) idata::ThrowIndexOutOfBounds();
        // Every index now names the item after the one it named.
        Moved();
        const int slot = RingStart;
        RingStart = RingStart + 1 == Count ? 0 : RingStart + 1;
        return {slot, true};
    }

    // Writable items: every writer comes through here, naming the lowest logical index it
    // writes (for an append, the index AppendSlot gave out).
    template <std::size_t K>
    auto* Column(int written)
    {
        return std::get<K>(Written(written));
    }
    // Every column at once, for a writer of whole items: one change counted, not one a column.
    std::tuple<Columns*...> Written(int written)
    {
        Rev.Bump();
        // Stored only when it moves: a recorder writes thousands of items between two readers,
        // and each needless store is one more in the queue its samples wait in.
        if (written < LowestWritten) LowestWritten = written;
        return std::apply([](auto&... block) { return std::tuple<Columns*...>{block.Data()...}; }, Blocks);
    }
    template <std::size_t K>
    const auto* Column() const
    {
        return std::get<K>(Blocks).Data();
    }

private:
    void Resize(int n)
    {
        bool ok = true;
        std::apply([&](auto&... block) { ((ok = ok && block.Resize(Capacity, n)), ...); }, Blocks);
        if (!ok) idata::ThrowNoMemory();
    }
    void Unwrap()
    {
        if (RingStart == 0) return;
        std::apply(
            [&](auto&... block) {
                (std::rotate(block.Data(), block.Data() + RingStart, block.Data() + Count), ...);
            },
            Blocks);
        RingStart = 0;
    }
    void DropFront(int n)
    {
        if (n == 0) return;
        Rev.Bump();
        Moved();
        std::apply(
            [&](auto&... block) {
                (std::memmove(static_cast<void*>(block.Data()), block.Data() + n,
                              static_cast<std::size_t>(Count - n) * sizeof(*block.Data())),
                 ...);
            },
            Blocks);
        Count -= n;
    }

    // Items moved or went: no index below which they stayed as they were.
    void Moved() { LowestWritten = 0; }

    std::tuple<idata::Block<Columns>...> Blocks;
    int Count = 0;
    int Capacity = 0;
    bool RingBuffer = false;
    int RingStart = 0;
    idata::Revision Rev;
    // The record TakeChangedFrom keeps: the revision it last answered to (Id 0, no list's, before
    // the first) and the lowest index written since.
    mutable TiListRevision MarkedAt;
    mutable int LowestWritten = std::numeric_limits<int>::max();
};

class TiDoubleList : public TiColumnList<double>
{
public:
    void Add(double value)
    {
        const int slot = AppendSlot().first;
        Column<0>(GetCount() - 1)[slot] = value;
    }
    double GetItem(int i) const { return Column<0>()[Slot(i)]; }
    void SetItem(int i, double value)
    {
        const int s = Slot(i);
        Column<0>(i)[s] = value;
    }
    // GetItem for an index the caller has checked.
    double ItemAt(int i) const { return Column<0>()[UncheckedSlot(i)]; }
};

struct TDataNull
{
    double Value = 0;
    TiChannelDataSatus Status = icdsActual;
    friend bool operator==(const TDataNull&, const TDataNull&) = default;
};

class TiDataNullList : public TiColumnList<double, TiChannelDataSatus>
{
public:
    // True when a full ring overwrote its oldest item.
    bool Add(const TDataNull& item)
    {
        const auto [slot, overwrote] = AppendSlot();
        const auto [values, statuses] = Written(GetCount() - 1);
        values[slot] = item.Value;
        statuses[slot] = item.Status;
        return overwrote;
    }
    TDataNull GetItem(int i) const
    {
        const int s = Slot(i);
        return {Column<0>()[s], Column<1>()[s]};
    }
    void SetItem(int i, const TDataNull& item)
    {
        const int s = Slot(i);
        const auto [values, statuses] = Written(i);
        values[s] = item.Value;
        statuses[s] = item.Status;
    }
    // The item's parts alone, each through one range check.
    double GetValue(int i) const { return Column<0>()[Slot(i)]; }
    TiChannelDataSatus GetStatus(int i) const { return Column<1>()[Slot(i)]; }
};

struct TiLimitData
{
    double Value1 = 0;
    double Value2 = 0;
    double Value3 = 0;
    friend bool operator==(const TiLimitData&, const TiLimitData&) = default;
};

// Three values an item; no ring mode, and Clear gives the block back.
class TiLimitDataList : public TiColumnList<TiLimitData>
{
public:
    int Add(double first, double second, double third)
    {
        const int slot = AppendSlot().first;
        Column<0>(GetCount() - 1)[slot] = {first, second, third};
        return slot;
    }
    void Clear() { SetCapacity(0); }
    TiLimitData GetItem(int i) const { return Column<0>()[Slot(i)]; }
    void SetItem(int i, const TiLimitData& item) { WrittenItem(i, Slot(i)) = item; }
    double GetItem1(int i) const { return GetItem(i).Value1; }
    double GetItem2(int i) const { return GetItem(i).Value2; }
    double GetItem3(int i) const { return GetItem(i).Value3; }
    void SetItem1(int i, double v) { WrittenItem(i, Slot(i)).Value1 = v; }
    void SetItem2(int i, double v) { WrittenItem(i, Slot(i)).Value2 = v; }
    void SetItem3(int i, double v) { WrittenItem(i, Slot(i)).Value3 = v; }

private:
    // The item at logical index i, counted as written; the slot is found, and so checked, first.
    TiLimitData& WrittenItem(int i, int slot) { return Column<0>(i)[slot]; }
    using TiColumnList::DeleteRange;
    using TiColumnList::SetRingBuffer;
};

// A polyline in data coordinates.
class TiDrawObject
{
public:
    void ClearPolyPoints() { Points.clear(); }
    void AddPolyPoint(TPointDouble p) { Points.push_back(p); }
    TPointDouble GetPolyPoint(int i) const;
    void SetPolyPoint(int i, TPointDouble p);
    int GetPolyPointCount() const { return static_cast<int>(Points.size()); }

private:
    std::vector<TPointDouble> Points;
};

// Three state flags of a digital trace; nothing reads them yet.
struct TDigitalSequenceData
{
    bool Flag1 = false;
    bool Flag2 = false;
    bool Flag3 = false;
    void Clear() { Flag1 = Flag2 = Flag3 = false; }
};
