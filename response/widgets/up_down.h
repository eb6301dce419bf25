// A pair of arrow buttons that steps an integer position within a range, as the edits of the
// equaliser and the channel pages use it beside their text. The position is set by the program
// without any signal; only the user's steps raise changingEx and clicked.
#pragma once

#include <QWidget>

class QTimer;

class UpDown : public QWidget
{
    Q_OBJECT
public:
    enum class Button
    {
        Up,
        Down
    };

    explicit UpDown(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    // Clamped to the range; no signal.
    void setPosition(int position);
    int position() const { return position_; }

    QSize sizeHint() const override;

signals:
    // A user step is about to happen: `proposed` is the position the step aims at, which may lie
    // one step outside the range at either end.
    void changingEx(int proposed, UpDown::Button direction);
    // After a user step, at the new position (also at either end, where the position stays).
    void clicked(UpDown::Button button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Step(Button button);
    void Repeat();
    QRect ButtonRect(Button button) const;

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    bool pressed_ = false;
    Button pressedButton_ = Button::Up;
    QTimer* repeat_;
};
