// A small stored form of our own: property names with typed values, lists and collections,
// in bytes. The controls' data items ("OPCItems") are kept in it. Layout, every number little
// endian:
//   list begin 0x01, list end 0x00, collection marker 0x0E;
//   a name: one length byte (at most 255 bytes of UTF-8), then the bytes;
//   integer 0x04 + 4 bytes two's complement; double 0x05 + 8 bytes IEEE 754;
//   string 0x06 + 4 bytes length + UTF-8 bytes; Boolean 0x08 (False) or 0x09 (True).
// A property is its name followed by one value.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

enum class TiStoredKind : std::uint8_t
{
    ListEnd = 0x00,
    ListBegin = 0x01,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    False = 0x08,
    True = 0x09,
    Collection = 0x0E,
};

class TiStoredFormWriter
{
public:
    void WriteListBegin();
    void WriteListEnd();
    void WriteCollection();
    // A name longer than 255 bytes raises InstrumentError "Stored name too long" and writes
    // nothing.
    void WriteName(const QString& name);
    void WriteInteger(std::int32_t value);
    void WriteDouble(double value);
    void WriteString(const QString& value);
    void WriteBoolean(bool value);

    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

inline constexpr char kStoredFormReadError[] = "Stored form read error";

// Reads what the writer wrote; any read that does not find what it expects, or runs out of
// bytes, raises InstrumentError kStoredFormReadError and leaves the position. A reader of a
// value that the bytes hold but that makes no sense raises the same. Lists and collections
// nest at most kMaxDepth deep: whoever walks them recursively stays within a bounded stack, so
// a list opened deeper than that is refused with the same error.
class TiStoredFormReader
{
public:
    static constexpr int kMaxDepth = 32;

    explicit TiStoredFormReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    bool AtEnd() const { return position_ >= bytes_.size(); }
    // The kind of the next value; raises at the end or on an unknown byte.
    TiStoredKind NextKind() const;
    // Also where a name may stand: a name's length byte is never read as a kind here.
    bool EndOfList() const
    {
        return !AtEnd() && static_cast<TiStoredKind>(bytes_[position_]) == TiStoredKind::ListEnd;
    }
    void ReadListBegin();
    void ReadListEnd();
    void ReadCollection();
    QString ReadName();
    std::int32_t ReadInteger();
    double ReadDouble();
    QString ReadString();
    bool ReadBoolean();

    // Looks the value at the position over without moving: it must be whole, nest its lists
    // no deeper than maxDepth and hold no more than maxItems property lists in any collection;
    // otherwise the read error. So a value can be refused before anything is made of it,
    // in time linear in its size and without recursion.
    void CheckValue(int maxDepth, int maxItems) const;

private:
    void Expect(TiStoredKind kind);
    void Open(TiStoredKind kind);
    QByteArray Take(qsizetype count);

    QByteArray bytes_;
    qsizetype position_ = 0;
    int depth_ = 0;
};
