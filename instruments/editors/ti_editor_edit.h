// The editors' typed line edit and the up-down that steps it.
#pragma once

#include "instruments/editors/ti_editor_form.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cstdint>

class TiComponentEditorEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TiComponentEditorEdit(QWidget* parent = nullptr);

    QString GetAsString() const { return text(); }
    std::int32_t GetAsInteger() const;
    double GetAsFloat() const;
    // Raises InstrumentError for text that is no date and time.
    double GetAsDateTime() const;
    void SetAsString(const QString& value);
    void SetAsInteger(std::int64_t value);
    void SetAsFloat(double value);
    void SetAsDateTime(double value);
    // Set as the user would, then report.
    void SetStringWithEvent(const QString& value);
    void SetIntegerWithEvent(std::int64_t value);
    void SetDoubleWithEvent(double value);

    // The text differs from the last update: remember it, OnUpdate, and UserChange on the form
    // unless the code changes it.
    void DoUpdate();
    void Disable();
    void DisableNoClear();
    void Enable();
    void SetEnabled(bool value);
    const QString& GetLastValue() const { return LastValue; }

    TNotifyEvent OnUpdate;
    TNotifyEvent OnChange;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void SetTextSilently(const QString& value);
    QString LastValue;
    bool ChangingFromCode = false;
};

// Two drawn arrow buttons beside an edit; holding one steps at once, again after 500 ms, then
// every 50 ms while the pointer stays on a button.
class TiUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TiUpDown(QWidget* parent = nullptr);

    TiComponentEditorEdit* GetAssociate() const { return Associate; }
    // Stands right of the edit, as high as it.
    void SetAssociate(TiComponentEditorEdit* edit);
    std::int32_t GetPosition() const;
    // Limited to Min..Max unless both are 0.
    void SetPosition(std::int64_t value);
    std::int16_t Min = 0;
    std::int16_t Max = 100;
    std::int32_t Increment = 1;

    void Disable();
    void Enable();
    const QTimer& GetRepeatTimer() const { return RepeatTimer; }
    // One repeat of the held button (the repeat timer's work).
    void TimerTick();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void UpdateButtons();
    void Step();
    QPointer<TiComponentEditorEdit> Associate;
    QTimer RepeatTimer;
    bool Pressed = false;
    QPoint MousePos;
    TRect UpRect;
    TRect DownRect;
    bool UpPressed = false;
    bool DownPressed = false;
    bool FirstTick = false;
    bool UserStep = false;
};
