// Small widgets of the channel pages that the class library had and Qt lacks: a panel that
// reports clicks (the mute buttons), an edit that reports Enter and leaving it (the typed
// values), and the routing picture of the block diagram.
#pragma once

#include "response/widgets/limited_line_edit.h"

#include <QLabel>

#include <functional>

// A captioned panel with a raised or lowered bevel, used as a button: a left click, or Space or
// Enter while it has the focus, raises clicked(). It is a focus stop and shows the focus.
class ClickPanel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickPanel(const QString& caption, QWidget* parent = nullptr);
    // Lowered bevel and the colour given, or raised on the button face.
    void SetLowered(bool lowered, const QColor& colour);
    bool IsLowered() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed = false;
};

// An edit whose typed value counts when Enter is pressed, or when the focus leaves it after the
// user typed into it.
class EntryEdit : public LimitedLineEdit
{
    Q_OBJECT
public:
    explicit EntryEdit(QWidget* parent = nullptr);
    // The refused text's answer: the caret goes to the end of the text shown again.
    void ShowAgain(const QString& text);

signals:
    void entered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The routing picture: lines from the input rows at the left edge to the output rows at the
// right, drawn in the order the painter function gives.
class MatrixPicture : public QWidget
{
    Q_OBJECT
public:
    explicit MatrixPicture(QWidget* parent = nullptr);
    std::function<void(QPainter&)> draw;

protected:
    void paintEvent(QPaintEvent* event) override;
};
