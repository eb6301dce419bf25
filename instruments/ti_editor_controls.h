// The building blocks of the library's property editors: a base form and typed input
// controls that tell the user's edits from the code's. Values set through the accessors are
// silent (signals blocked and the changing-from-code flag raised); a change the user makes is
// reported to the owning TiCustomEditorForm through UserChange. Tab and Shift+Tab move to the
// next or previous control of the form, wrapping round; the keys a control handles itself
// never reach the dialog's default button or its Escape.
#pragma once

#include "instruments/canvas_tools.h"
#include "instruments/canvas_types.h"
#include "instruments/ti_check_box.h"
#include "instruments/ti_component.h"
#include "instruments/ti_radio_group.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <utility>

class TCanvas;

class TiCustomEditorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TiCustomEditorForm(QWidget* parent = nullptr);
    // Called after every change the user makes in one of the form's controls.
    virtual void UserChange() {}
    // Focus to the next (or previous) control of the form, wrapping round.
    void SelectNextControl(bool forward);
};

// The editor form up the parent chain of control; nullptr when there is none.
TiCustomEditorForm* iEditorFormOf(const QWidget* control);
void iEditorUserChange(const QWidget* control);

// Raises a control's changing-from-code flag and blocks its signals for one silent set.
class TiCodeChangeScope
{
public:
    TiCodeChangeScope(QObject& control, bool& flag) : blocker_(&control), flag_(flag), previous_(flag)
    {
        flag = true;
    }
    ~TiCodeChangeScope() { flag_ = previous_; }
    TiCodeChangeScope(const TiCodeChangeScope&) = delete;
    TiCodeChangeScope& operator=(const TiCodeChangeScope&) = delete;

private:
    QSignalBlocker blocker_;
    bool& flag_;
    bool previous_;
};

// Takes an event handler off for one silent set and puts it back after.
class TiEventDetach
{
public:
    explicit TiEventDetach(TNotifyEvent& event) : event_(event), saved_(std::move(event)) { event = nullptr; }
    ~TiEventDetach() { event_ = std::move(saved_); }
    TiEventDetach(const TiEventDetach&) = delete;
    TiEventDetach& operator=(const TiEventDetach&) = delete;

private:
    TNotifyEvent& event_;
    TNotifyEvent saved_;
};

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

class TiComponentEditorPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TiComponentEditorPageControl(QWidget* parent = nullptr) : QTabWidget(parent) {}
    int TabIndex = 0; // stored only; the pages do not follow it

protected:
    bool event(QEvent* e) override;
};

class TiComponentEditorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TiComponentEditorButton(const QString& caption = QString(), QWidget* parent = nullptr);
    void Disable() { setEnabled(false); }
    void Enable() { setEnabled(true); }

protected:
    bool event(QEvent* e) override;
};

class TiComponentEditorCheckBox : public TiCheckBox
{
    Q_OBJECT
public:
    explicit TiComponentEditorCheckBox(QWidget* parent = nullptr) : TiCheckBox(parent) {}
    bool GetAsBoolean() const { return GetChecked(); }
    void SetAsBoolean(bool value);
    void Disable();
    void Enable() { setEnabled(true); }

protected:
    void DoChange() override;

private:
    bool ChangingFromCode = false;
};

class TiComponentEditorRadioGroup : public TiRadioGroup
{
    Q_OBJECT
public:
    explicit TiComponentEditorRadioGroup(QWidget* parent = nullptr) : TiRadioGroup(parent) {}
    int GetAsInteger() const { return GetItemIndex(); }
    void SetAsInteger(int value);
    void Disable();
    void Enable() { setEnabled(true); }

protected:
    void DoChange() override;

private:
    bool ChangingFromCode = false;
};

class TiComponentEditorMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TiComponentEditorMemo(QWidget* parent = nullptr);
    QString GetAsString() const { return toPlainText(); }
    void SetAsString(const QString& value);
    void DoUpdate();
    void Disable();
    void Enable();
    // Return ends an entry (DoUpdate) unless the memo takes returns as text.
    bool WantReturns = true;
    TNotifyEvent OnUpdate;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString LastValue;
    bool ChangingFromCode = false;
};

class TiComponentEditorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TiComponentEditorComboBox(QWidget* parent = nullptr);
    int GetAsInteger() const { return currentIndex(); }
    void SetAsInteger(int value);
    QString GetAsString() const { return currentText(); }
    void SetAsString(const QString& value);
    void Disable();
    void Enable();

protected:
    bool event(QEvent* e) override;

private:
    bool ChangingFromCode = false;
};

// What a list box item shows: its text, and a colour box unless DrawColorBox is cleared.
using TiListBoxGetDataEvent =
    std::function<void(int Index, bool& DrawColorBox, TColor& AColor, QString& AText)>;

// A list whose items own a QObject each; the user reorders items by dragging them inside the
// list.
class TiComponentEditorListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TiComponentEditorListBox(QWidget* parent = nullptr);
    ~TiComponentEditorListBox() override;

    // Adds an item that owns object (which may be null).
    void AddItem(const QString& text, QObject* object);
    QObject* ObjectAt(int index) const;
    void SelectLast();
    // Deletes the selected item and its object; nothing without a selection.
    void DeleteSelectedObject();
    // Deletes the item holding object, which the caller keeps.
    void DeleteObjectIndex(QObject* object);
    // Moves the selected item to the row under y (in viewport coordinates).
    void DropAt(int y);

    TFont Font; // the items' text
    TiListBoxGetDataEvent OnGetData;
    TNotifyEvent OnItemMove;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void dropEvent(QDropEvent* e) override;
    bool event(QEvent* e) override;
};

class TiComponentEditorPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TiComponentEditorPanel(QWidget* parent = nullptr);
};

class TiComponentEditorGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit TiComponentEditorGroupBox(const QString& title = QString(), QWidget* parent = nullptr)
        : QGroupBox(title, parent)
    {
    }
};

using TiPaintEvent = std::function<void(QObject* Sender, TCanvas& Canvas)>;

class TiPaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit TiPaintBox(QWidget* parent = nullptr);
    TiPaintEvent OnPaint;

protected:
    void paintEvent(QPaintEvent* e) override;
};
