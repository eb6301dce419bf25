#include "response/widgets/limited_line_edit.h"

#include "response/widgets/command_keys.h"

#include <QValidator>

// QLineEdit's own maximum length would cut text the program sets. The validator refuses only a
// user's edit that makes the text longer than both the limit and the text it replaces. Text the
// program sets clears the edit's undo history (documented for setText), which tells the two
// apart: a user's edit always leaves something to undo.
class LimitedLineEdit::LengthValidator : public QValidator
{
public:
    LengthValidator(LimitedLineEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override
    {
        if (limit <= 0 || !edit_->isUndoAvailable()) return Acceptable;
        if (input.size() <= limit || input.size() <= accepted.size()) return Acceptable;
        return Invalid;
    }

    int limit = 0;
    QString accepted; // the text as it stands, set by the program or by an accepted edit

private:
    LimitedLineEdit* edit_;
};

LimitedLineEdit::LimitedLineEdit(QWidget* parent) : QLineEdit(parent), validator_(new LengthValidator(this))
{
    setValidator(validator_);
    TakeNoCommandKeys(this);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { validator_->accepted = text; });
}

void LimitedLineEdit::setTypingLimit(int characters)
{
    validator_->limit = characters;
}

int LimitedLineEdit::typingLimit() const
{
    return validator_->limit;
}
