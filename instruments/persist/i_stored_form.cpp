/*
 * Writes and reads the stored form byte by byte, appending to one growing array or consuming from
 * a position. Each writer emits a kind byte and then its payload, and each reader checks the kind
 * and the remaining length before it moves, so a failed read leaves the position as it was.
 * Nesting depth is counted when a list or collection opens and released at its end. CheckValue
 * walks a copy of the reader with an explicit stack instead of recursion, so a whole value can be
 * verified before any reader consumes it.
 */
#include "instruments/persist/i_stored_form.h"
#include "instruments/canvas/i_exception.h"

#include <QtEndian>

#include <cstring>
#include <utility>
#include <vector>

namespace {

[[noreturn]] void ReadError()
{
    throw InstrumentError(kStoredFormReadError);
}

} // namespace

void TiStoredFormWriter::WriteListBegin()
{
    bytes_.append(static_cast<char>(TiStoredKind::ListBegin));
}

void TiStoredFormWriter::WriteListEnd()
{
    bytes_.append(static_cast<char>(TiStoredKind::ListEnd));
}

void TiStoredFormWriter::WriteCollection()
{
    bytes_.append(static_cast<char>(TiStoredKind::Collection));
}

void TiStoredFormWriter::WriteName(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    if (utf8.size() > 255) throw InstrumentError("Stored name too long");
    // The length byte counts UTF-8 bytes, not characters: "Höhe" has four characters but is stored
    // as 5 followed by five bytes.
    bytes_.append(static_cast<char>(utf8.size()));
    bytes_.append(utf8);
}

void TiStoredFormWriter::WriteInteger(std::int32_t value)
{
    char raw[4];
    // WriteInteger(1) appends 04 01 00 00 00 whatever the host byte order.
    qToLittleEndian(value, raw);
    bytes_.append(static_cast<char>(TiStoredKind::Integer));
    bytes_.append(raw, 4);
}

void TiStoredFormWriter::WriteDouble(double value)
{
    std::uint64_t bits = 0;
    // The double's bits are copied whole into an integer so that they can be byte-swapped without
    // reading the double through another type.
    std::memcpy(&bits, &value, 8);
    char raw[8];
    qToLittleEndian(bits, raw);
    bytes_.append(static_cast<char>(TiStoredKind::Double));
    bytes_.append(raw, 8);
}

void TiStoredFormWriter::WriteString(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    char raw[4];
    // The length counts UTF-8 bytes, the same count that ReadString takes.
    qToLittleEndian(static_cast<std::uint32_t>(utf8.size()), raw);
    bytes_.append(static_cast<char>(TiStoredKind::String));
    bytes_.append(raw, 4);
    bytes_.append(utf8);
}

void TiStoredFormWriter::WriteBoolean(bool value)
{
    bytes_.append(static_cast<char>(value ? TiStoredKind::True : TiStoredKind::False));
}

TiStoredKind TiStoredFormReader::NextKind() const
{
    if (AtEnd()) ReadError();
    const auto kind = static_cast<TiStoredKind>(static_cast<unsigned char>(bytes_[position_]));
    switch (kind) {
    case TiStoredKind::ListEnd:
    case TiStoredKind::ListBegin:
    case TiStoredKind::Integer:
    case TiStoredKind::Double:
    case TiStoredKind::String:
    case TiStoredKind::False:
    case TiStoredKind::True:
    case TiStoredKind::Collection: return kind;
    }
    // Reached for any byte that names no kind, including the value bytes 02, 03, 07 and 0A to 0D.
    ReadError();
}

void TiStoredFormReader::Expect(TiStoredKind kind)
{
    if (NextKind() != kind) ReadError();
    ++position_;
}

QByteArray TiStoredFormReader::Take(qsizetype count)
{
    // Compared against the bytes that remain rather than against position + count, so a huge count
    // cannot overflow.
    if (count < 0 || count > bytes_.size() - position_) ReadError();
    QByteArray part = bytes_.mid(position_, count);
    position_ += count;
    return part;
}

void TiStoredFormReader::Open(TiStoredKind kind)
{
    if (NextKind() != kind || depth_ >= kMaxDepth) ReadError();
    ++position_;
    ++depth_;
}

void TiStoredFormReader::ReadListBegin()
{
    Open(TiStoredKind::ListBegin);
}

void TiStoredFormReader::ReadListEnd()
{
    Expect(TiStoredKind::ListEnd);
    if (depth_ > 0) --depth_;
}

void TiStoredFormReader::ReadCollection()
{
    Open(TiStoredKind::Collection);
}

QString TiStoredFormReader::ReadName()
{
    if (AtEnd()) ReadError();
    const auto length = static_cast<unsigned char>(bytes_[position_]);
    // Checked before the length byte is consumed, so a name cut short leaves the position on its
    // length byte.
    if (length > bytes_.size() - position_ - 1) ReadError();
    ++position_;
    return QString::fromUtf8(Take(length));
}

std::int32_t TiStoredFormReader::ReadInteger()
{
    // Five bytes are the kind byte and the four-byte value; checking them first keeps the position
    // unmoved on a short integer.
    if (NextKind() != TiStoredKind::Integer || bytes_.size() - position_ < 5) ReadError();
    ++position_;
    return qFromLittleEndian<std::int32_t>(Take(4).constData());
}

double TiStoredFormReader::ReadDouble()
{
    if (NextKind() != TiStoredKind::Double || bytes_.size() - position_ < 9) ReadError();
    ++position_;
    const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(Take(8).constData());
    double value = 0;
    std::memcpy(&value, &bits, 8);
    return value;
}

QString TiStoredFormReader::ReadString()
{
    if (NextKind() != TiStoredKind::String || bytes_.size() - position_ < 5) ReadError();
    // The length is read in place, after the kind byte, without moving.
    const auto length = qFromLittleEndian<std::uint32_t>(bytes_.constData() + position_ + 1);
    // Widened before comparing, so a stored length such as 0xFFFFFFFF is refused and does not
    // wrap.
    if (length > static_cast<std::uint64_t>(bytes_.size() - position_ - 5)) ReadError();
    position_ += 5;
    return QString::fromUtf8(Take(static_cast<qsizetype>(length)));
}

bool TiStoredFormReader::ReadBoolean()
{
    const TiStoredKind kind = NextKind();
    if (kind != TiStoredKind::True && kind != TiStoredKind::False) ReadError();
    ++position_;
    return kind == TiStoredKind::True;
}

void TiStoredFormReader::CheckValue(int maxDepth, int maxItems) const
{
    // Works on a copy so the caller's position stays put; the copy starts at this reader's depth,
    // so its Open calls still stop at kMaxDepth.
    TiStoredFormReader r(*this);
    enum class Open
    {
        List,       // values up to its end
        Collection, // property lists up to its end
        Properties, // names, each with a value, up to its end
    };
    std::vector<std::pair<Open, int>> open; // with the property lists counted so far
    for (;;) {
        if (!open.empty()) {
            // Tested before any name is read, because a property list ends with ListEnd where a
            // name would otherwise stand.
            if (r.EndOfList()) {
                r.ReadListEnd();
                open.pop_back();
                if (open.empty()) return;
                continue;
            }
            if (open.back().first == Open::Collection) {
                // The count belongs to the collection entry, so each ListBegin inside it counts as
                // one more property list.
                if (++open.back().second > maxItems) ReadError();
                r.ReadListBegin();
                open.emplace_back(Open::Properties, 0);
                if (static_cast<int>(open.size()) > maxDepth) ReadError();
                continue;
            }
            // Inside a property list each value is preceded by its name, so the name is consumed
            // here and the value is checked by the switch below.
            if (open.back().first == Open::Properties) r.ReadName();
        }
        switch (r.NextKind()) {
        case TiStoredKind::Integer: r.ReadInteger(); break;
        case TiStoredKind::Double: r.ReadDouble(); break;
        case TiStoredKind::String: r.ReadString(); break;
        case TiStoredKind::False:
        case TiStoredKind::True: r.ReadBoolean(); break;
        case TiStoredKind::ListBegin:
            r.ReadListBegin();
            open.emplace_back(Open::List, 0);
            break;
        case TiStoredKind::Collection:
            r.ReadCollection();
            open.emplace_back(Open::Collection, 0);
            break;
        // For example, a name followed directly by a ListEnd.
        case TiStoredKind::ListEnd: ReadError(); // a value was expected
        }
        if (static_cast<int>(open.size()) > maxDepth) ReadError();
        // A lone scalar at the top level is a whole value after one step.
        if (open.empty()) return;
    }
}
