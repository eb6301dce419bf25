// The one exception type of the instrument library. Its messages are the library's fixed
// English texts ("Index out of Bounds", "Splint Error - xa's must be distinct", ...); painting
// and input handling of the controls catch it at their boundary.
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

class InstrumentError : public std::runtime_error
{
public:
    explicit InstrumentError(const std::string& message) : std::runtime_error(message), text_(message) {}
    explicit InstrumentError(const char* message) : InstrumentError(std::string(message)) {}

    // The whole message. what() is a C string and ends at the first NUL, which a value quoted
    // from a file may well hold.
    const std::string& Text() const { return text_; }
    QString Message() const { return QString::fromStdString(text_); }

private:
    std::string text_;
};

// The whole message of any exception: the library's own in full, others as what() gives them.
inline std::string ExceptionText(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const InstrumentError*>(&e)) return own->Text();
    return e.what();
}

// The conversion errors of numbers given as text, which every refused number reports.
inline QString InvalidIntegerMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}
inline QString InvalidFloatMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

// Messages of the numeric faults that the library reports instead of computing garbage.
inline constexpr const char* kInvalidFloatingPointOperation = "Invalid floating point operation";
inline constexpr const char* kFloatingPointDivisionByZero = "Floating point division by zero";
inline constexpr const char* kFloatingPointOverflow = "Floating point overflow";
inline constexpr const char* kRangeCheckError = "Range check error";
inline constexpr const char* kArithmeticOverflow = "Arithmetic overflow";
