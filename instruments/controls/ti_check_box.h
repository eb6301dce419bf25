/*
 * Each setter returns early when the value is unchanged. Setters that change what the size follows
 * from (caption, font, auto-size) also call DoAutoSize, which measures the caption and sets the
 * bounds. While properties are being read, DoAutoSize instead leaves a request in AutoSizeLater
 * for Loaded to carry out. A left press or the space key only marks the control as held. Release
 * inside the control, or space key up, calls ToggleByUser, which goes through SetChecked. So the
 * edit request, repaint, change events and OPC output all follow one path.
 */
#pragma once
// An owner-drawn check box with a caption on either side of the box. A click or the space bar
// toggles it; OnChange reports every change, OnChangeUser only those the user made.

#include "instruments/framework/put_off_while_reading.h"
#include "instruments/framework/ti_vcl_component.h"

class TiCheckBox : public TiCustomComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ GetChecked WRITE SetChecked)
    Q_PROPERTY(TLeftRight Alignment READ GetAlignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE iSetAutoSize)
    Q_PROPERTY(TiFontProperty Font READ GetFontProperty WRITE SetFontProperty)
    Q_PROPERTY(bool TabStop READ GetTabStop WRITE SetTabStop)
    Q_PROPERTY(TColor BackGroundColor READ GetBackGroundColor WRITE SetBackGroundColor)
    Q_PROPERTY(int TabOrder READ GetTabOrder WRITE SetTabOrder)

public:
    Q_INVOKABLE explicit TiCheckBox(QWidget* parent = nullptr);
    ~TiCheckBox() override;

    const QString& GetCaption() const { return Caption; }
    void SetCaption(const QString& value);
    bool GetChecked() const { return Checked; }
    void SetChecked(bool value);
    TLeftRight GetAlignment() const { return Alignment; }
    void SetAlignment(TLeftRight value);
    bool GetAutoSize() const { return AutoSize; }
    void iSetAutoSize(bool value);
    const TFont& GetFont() const { return Font; }
    void SetFont(const TFont& value);
    TiFontProperty GetFontProperty() const { return TiFontProperty(Font); }
    void SetFontProperty(const TiFontProperty& value) { SetFont(value.Font); }

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeUser;

protected:
    virtual void DoChange();
    void DoAutoSize();
    void FontChange();
    void Loaded() override;

    void iPaintTo(TCanvas& Canvas) override;
    void iMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;
    void iMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;
    void iKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void iKeyUp(int& Key, Qt::KeyboardModifiers Shift) override;
    void iDoSetFocus() override;
    void iDoKillFocus() override;

private:
    void ToggleByUser();

    QString Caption = QStringLiteral("Caption");
    bool Checked = false;
    // taRightJustify puts the caption on the right. iPaintTo then draws the box at the left edge
    // and the text from x = 18.
    TLeftRight Alignment = taRightJustify;
    bool AutoSize = true;
    TFont Font;
    bool MouseDownFlag = false;
    bool KeyDownFlag = false;
    // Set only for the length of ToggleByUser, so OnChangeUser fires for clicks and space presses
    // but not for SetChecked called from code.
    bool UserChange = false;
    bool InAutoSize = false;
    PutOffWhileReading AutoSizeLater;
};
