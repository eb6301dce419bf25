/*
 * Keeps the lock dialogs' password edit to upper-cased printable ASCII, and checks a finished
 * four-character password.
 */
#include "editor/password_edit.h"

#include <QValidator>

namespace {

bool IsPasswordChar(QChar c)
{
    // Above space (0x20) and below DEL (0x7F): printable and not blank.
    return c.unicode() > 0x20 && c.unicode() < 0x7F;
}

class UpperAsciiValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        // Upper-cases in place, so "ab1c" shows as "AB1C"; one bad character refuses the whole
        // input.
        input = input.toUpper();
        for (QChar c : input)
            if (!IsPasswordChar(c)) return Invalid;
        return Acceptable;
    }
};

} // namespace

PasswordEdit::PasswordEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(kLength);
    setValidator(new UpperAsciiValidator(this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool PasswordEdit::IsCompletePassword(const QString& text)
{
    if (text.size() != kLength) return false;
    for (QChar c : text)
        if (!IsPasswordChar(c)) return false;
    return true;
}

std::string PasswordEdit::PasswordBytes() const
{
    // For the characters the edit allows, Latin-1 and ASCII give the same bytes.
    return text().toLatin1().toStdString();
}
