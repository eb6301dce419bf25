#pragma once

#include <QLineEdit>

// The four-character edit of the lock dialogs: typing is upper-cased and limited to four
// printable ASCII characters without blanks. The unit stores the four bytes as they come, so a
// password that was padded or held a character the user cannot type again would lock the
// unit for good; the dialogs therefore accept exactly four such characters and nothing else.
class PasswordEdit : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kLength = 4;

    explicit PasswordEdit(QWidget* parent = nullptr);

    // True when the text is exactly kLength printable, non-blank ASCII characters.
    static bool IsCompletePassword(const QString& text);
    bool HasCompletePassword() const { return IsCompletePassword(text()); }
    // The four bytes that go on the wire; only meaningful with a complete password.
    std::string PasswordBytes() const;
};
