// A line edit whose length limit holds for typing and pasting only: text the program sets (such
// as "20.16KHz" in a field of seven characters) is shown whole, and the user may then shorten
// it but not lengthen it. A letter held with Alt is a command to the window, never typed text.
#pragma once

#include <QLineEdit>

class LimitedLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LimitedLineEdit(QWidget* parent = nullptr);

    // 0 means no limit.
    void setTypingLimit(int characters);
    int typingLimit() const;

private:
    class LengthValidator;
    LengthValidator* validator_;
};
