#pragma once
// The small XML dialect of the instrument library's theme files and strip-chart data files:
// one element per line, start tags, end tags and leaf elements only; no escaping, comments,
// declaration, attributes on writing or self-closing tags. Text is UTF-8 bytes, kept byte for
// byte; a line's text (before its CR LF) is at most 255 bytes.
//
// Writing: StartElement / WriteElement / EndElement (or WriteStringCRLF for a raw line), then
// SaveToFile. Reading: LoadFromFile (or LoadFromBytes), then the Get* calls scan forward from
// position 0. Every read goes through ReadChar, so running past the end raises "EOF".
// Every failure is a TiXMLError carrying one of the fixed messages below; nothing is caught
// inside.
//
// Standard library only.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

class TiXMLError : public std::runtime_error
{
public:
    explicit TiXMLError(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kXmlStringTooLong = "String Exceeds 255 Characters";
inline constexpr const char* kXmlEof = "EOF";
inline constexpr const char* kXmlLessThanNotFound = "XML Parsing Error - \"<\" not Found";
inline constexpr const char* kXmlSlashNotFound = "XML Parsing Error - \"/\" not Found";
inline constexpr const char* kXmlReservedCharacter = "XML Writing Error - Reserved Character";

// A growable byte buffer with a position: line writing and character reading.
class TiMemoryStream
{
public:
    static constexpr std::size_t kMaxLineBytes = 255;

    TiMemoryStream() = default;
    explicit TiMemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

    // The bytes of s at the position (overwriting or extending); more than 255 bytes raise
    // kXmlStringTooLong and write nothing.
    void WriteString(std::string_view s);
    void WriteCRLF();
    void WriteStringCRLF(std::string_view s);
    // The byte at the position, which then moves on by one; kXmlEof when none is left.
    char ReadChar();

    const std::string& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Position() const { return position_; }
    // Clamped to the size.
    void SetPosition(std::size_t position);
    void Clear();
    // Replaces the content; the position goes back to 0.
    void LoadFromBytes(std::string bytes);
    // The whole of a plain file; a file that cannot be read, a folder, a device or a pipe
    // raise "Cannot open file "<path>"" and leave the stream as it was.
    void LoadFromFile(const std::string& path);
    // The same for a file of at most limit bytes: a larger one raises "Cannot open file
    // "<path>"" as well, before a byte of it is kept.
    void LoadFromFile(const std::string& path, std::size_t limit);
    // Written whole or not at all (a temporary file beside it, then renamed over it); a
    // failure raises "Cannot create file "<path>"", keeps the old file and leaves no
    // temporary file.
    void SaveToFile(const std::string& path) const;

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

class TiXMLMemoryStream : public TiMemoryStream
{
public:
    using TiMemoryStream::TiMemoryStream;

    // Each writes one whole line. A name holding "<", ">", "/", a blank, CR or LF, or a value
    // holding "<", could not be read back: kXmlReservedCharacter, nothing written.
    void StartElement(std::string_view name);
    void EndElement(std::string_view name);
    void WriteElement(std::string_view name, std::string_view value);
    // Whether WriteElement's line for name and value keeps to the 255 bytes of a line: a
    // reader that keeps a value asks this, so that what it read can be written again.
    static bool ElementFits(std::string_view name, std::string_view value);

    // Name of the next start tag (up to its first blank); end tags on the way are passed over.
    // Position after its ">".
    std::string GetNameElementStart();
    // Position after the ">" of the next start tag of that name (names are case-sensitive).
    void GotoElementStart(std::string_view name);
    // Text up to the next "<" (CR and LF included); position on that "<".
    std::string GetElementValue();
    // Name of the end tag that begins exactly at the position; position after its ">".
    std::string GetNameElementStop();
    // Value of the next leaf element of that name; position after its end tag.
    std::string GetElement(std::string_view name);
    // The next tag's text between "<" and ">" (an end tag with its "/", attributes included),
    // or the text run up to the next "<"; CR and LF before it are skipped.
    std::string GetNextPiece();
    // What GetNextPiece would return; the position stays.
    std::string PeekNextPiece();
};
