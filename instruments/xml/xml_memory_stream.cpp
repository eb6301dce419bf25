/*
 * Implements the byte buffer and the one-element-per-line XML writing and reading on top of it.
 * Writers build each line whole and hand it to WriteStringCRLF, so the 255-byte check in
 * WriteString covers the line text and the CR LF comes after it. Readers pull every byte through
 * ReadChar and move forward. GetElementValue and GetNextPiece step back one byte, so the next call
 * reads again the "<" they stopped at; PeekNextPiece puts the position back afterwards.
 */
#include "instruments/xml/xml_memory_stream.h"

#include "platform/files/plain_file.h"

#include <limits>

void TiMemoryStream::WriteString(std::string_view s)
{
    if (s.size() > kMaxLineBytes) throw TiXMLError(kXmlStringTooLong);
    // Writing at the position overwrites: with bytes "abcdef" at position 4, writing "XYZ" grows
    // the buffer to 7 and leaves "abcdXYZ" at position 7.
    const std::size_t end = position_ + s.size();
    if (end > bytes_.size()) bytes_.resize(end);
    bytes_.replace(position_, s.size(), s);
    position_ = end;
}

void TiMemoryStream::WriteCRLF()
{
    WriteString("\r\n");
}

void TiMemoryStream::WriteStringCRLF(std::string_view s)
{
    WriteString(s);
    WriteCRLF();
}

char TiMemoryStream::ReadChar()
{
    if (position_ >= bytes_.size()) throw TiXMLError(kXmlEof);
    return bytes_[position_++];
}

void TiMemoryStream::SetPosition(std::size_t position)
{
    position_ = std::min(position, bytes_.size());
}

void TiMemoryStream::Clear()
{
    bytes_.clear();
    position_ = 0;
}

void TiMemoryStream::LoadFromBytes(std::string bytes)
{
    bytes_ = std::move(bytes);
    position_ = 0;
}

void TiMemoryStream::LoadFromFile(const std::string& path)
{
    // max - 1 keeps the limit + 1 of the other overload from wrapping to 0.
    LoadFromFile(path, std::numeric_limits<std::size_t>::max() - 1);
}

void TiMemoryStream::LoadFromFile(const std::string& path, std::size_t limit)
{
    // One byte past the limit tells a file that is too large from one that just fits.
    PlainFileBytes file = ReadPlainFileHead(path, limit + 1);
    // The file is refused when either the reported file size or the bytes actually read go past
    // limit.
    if (!file.bytes || file.fileSize > limit || file.bytes->size() > limit)
        throw TiXMLError("Cannot open file \"" + path + "\"");
    LoadFromBytes(std::move(*file.bytes));
}

void TiMemoryStream::SaveToFile(const std::string& path) const
{
    if (!WriteFileWhole(path, bytes_).ok) throw TiXMLError("Cannot create file \"" + path + "\"");
}

namespace {

bool IsReservedInName(char c)
{
    // Each of these would be misread: "<" and ">" bound tags, "/" makes GetNameElementStart take
    // the tag as an end tag, a blank cuts the name short, and CR or LF break the line.
    return c == '<' || c == '>' || c == '/' || c == ' ' || c == '\r' || c == '\n';
}

void CheckName(std::string_view name)
{
    for (char c : name)
        if (IsReservedInName(c)) throw TiXMLError(kXmlReservedCharacter);
}

} // namespace

void TiXMLMemoryStream::StartElement(std::string_view name)
{
    CheckName(name);
    WriteStringCRLF("<" + std::string(name) + ">");
}

void TiXMLMemoryStream::EndElement(std::string_view name)
{
    CheckName(name);
    WriteStringCRLF("</" + std::string(name) + ">");
}

void TiXMLMemoryStream::WriteElement(std::string_view name, std::string_view value)
{
    CheckName(name);
    // The reader ends a value at the first "<".
    if (value.find('<') != std::string_view::npos) throw TiXMLError(kXmlReservedCharacter);
    if (!ElementFits(name, value)) throw TiXMLError(kXmlStringTooLong);
    std::string line;
    line.reserve(2 * name.size() + value.size() + 5);
    line.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
    WriteStringCRLF(line);
}

// Checking value first keeps 255 - value.size() from wrapping. With name "Color", a 240-byte value
// makes a 255-byte line and fits; a 241-byte value does not.
bool TiXMLMemoryStream::ElementFits(std::string_view name, std::string_view value)
{
    // "<" name ">" value "</" name ">"
    return value.size() <= kMaxLineBytes && 2 * name.size() + 5 <= kMaxLineBytes - value.size();
}

std::string TiXMLMemoryStream::GetNameElementStart()
{
    while (ReadChar() != '<') {}
    std::string name;
    bool blankSeen = false;
    for (;;) {
        const char c = ReadChar();
        if (c == '>') break;
        // The end tag's ">" is skipped along with the rest, so "</Scheme>\r\n<Scheme>" returns
        // "Scheme".
        if (c == '/') {
            // An end tag: on to the next tag, keeping what was already taken.
            while (ReadChar() != '<') {}
            continue;
        }
        if (c == ' ') blankSeen = true;
        // Characters after the first blank, attributes among them, are read up to the ">" but not
        // kept.
        if (!blankSeen) name.push_back(c);
    }
    return name;
}

void TiXMLMemoryStream::GotoElementStart(std::string_view name)
{
    // When no such tag is left, the scan runs to the end and raises kXmlEof.
    while (GetNameElementStart() != name) {}
}

std::string TiXMLMemoryStream::GetElementValue()
{
    std::string value;
    for (;;) {
        const char c = ReadChar();
        if (c == '<') break;
        value.push_back(c);
    }
    // Steps back onto the "<" so that GetNameElementStop finds it first.
    SetPosition(Position() - 1);
    return value;
}

std::string TiXMLMemoryStream::GetNameElementStop()
{
    if (ReadChar() != '<') throw TiXMLError(kXmlLessThanNotFound);
    if (ReadChar() != '/') throw TiXMLError(kXmlSlashNotFound);
    std::string name;
    bool blankSeen = false;
    for (;;) {
        const char c = ReadChar();
        if (c == '>') break;
        if (c == ' ') blankSeen = true;
        if (!blankSeen) name.push_back(c);
    }
    return name;
}

std::string TiXMLMemoryStream::GetElement(std::string_view name)
{
    GotoElementStart(name);
    std::string value = GetElementValue();
    // After a mismatch, the next call starts on the CR LF after that end tag and raises
    // kXmlLessThanNotFound. So an end tag is passed over only when another follows it directly.
    while (GetNameElementStop() != name) {}
    return value;
}

std::string TiXMLMemoryStream::GetNextPiece()
{
    char c = ReadChar();
    // Only CR and LF are skipped; blanks before a tag come back as a text run of their own.
    while (c == '\r' || c == '\n')
        c = ReadChar();
    std::string piece;
    if (c == '<') {
        for (c = ReadChar(); c != '>'; c = ReadChar())
            piece.push_back(c);
        return piece;
    }
    piece.push_back(c);
    for (c = ReadChar(); c != '<'; c = ReadChar())
        piece.push_back(c);
    SetPosition(Position() - 1);
    return piece;
}

std::string TiXMLMemoryStream::PeekNextPiece()
{
    const std::size_t start = Position();
    struct Restore
    {
        TiXMLMemoryStream& stream;
        std::size_t position;
        // The destructor restores the position even when GetNextPiece raises kXmlEof, though the
        // error still reaches the caller.
        ~Restore() { stream.SetPosition(position); }
    } restore{*this, start};
    return GetNextPiece();
}
