#pragma once
// A captioned group frame holding round radio items laid out in columns, top to bottom and
// then left to right. A click on an item or the arrow keys select; OnChange reports every
// change of ItemIndex, OnChangeUser only those made by a click.

#include "instruments/framework/ti_vcl_component.h"

#include <QStringList>

class TiRadioGroup : public TiCustomComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(TiFontProperty Font READ GetFontProperty WRITE SetFontProperty)
    Q_PROPERTY(QStringList Items READ GetItems WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ GetItemIndex WRITE SetItemIndex STORED true)
    Q_PROPERTY(int Columns READ GetColumns WRITE SetColumns)
    Q_PROPERTY(bool TabStop READ GetTabStop WRITE SetTabStop)
    Q_PROPERTY(TColor BackGroundColor READ GetBackGroundColor WRITE SetBackGroundColor)
    Q_PROPERTY(int TabOrder READ GetTabOrder WRITE SetTabOrder)

public:
    Q_INVOKABLE explicit TiRadioGroup(QWidget* parent = nullptr);
    ~TiRadioGroup() override;

    const QString& GetCaption() const { return Caption; }
    void SetCaption(const QString& value);
    const TFont& GetFont() const { return Font; }
    void SetFont(const TFont& value);
    TiFontProperty GetFontProperty() const { return TiFontProperty(Font); }
    void SetFontProperty(const TiFontProperty& value) { SetFont(value.Font); }
    const QStringList& GetItems() const { return Items; }
    void SetItems(const QStringList& value);
    int GetItemIndex() const { return ItemIndex; }
    void SetItemIndex(int value);
    int GetColumns() const { return Columns; }
    void SetColumns(int value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeUser;

protected:
    virtual void DoChange();
    void SubObjectChange();
    // The item under a point by the layout of the last paint; -1 while there is none to go by.
    int ItemAt(int X, int Y) const;

    void iPaintTo(TCanvas& Canvas) override;
    void iWantSpecialKey(int& CharCode, int& Result) override;
    void iMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;
    void iMouseMove(TShiftState Shift, int X, int Y) override;
    void iMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;
    void iKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;
    void iKeyUp(int& Key, Qt::KeyboardModifiers Shift) override;
    void iDoSetFocus() override;
    void iDoKillFocus() override;

private:
    // ItemIndex's range: -1 .. count - 1, or -1 .. 0 before the items are first given.
    int ClampIndex(int value) const;
    TPoint ItemGlyph(int index) const;
    TRect ItemTextRect(TCanvas& Canvas, int index) const;
    void DrawItem(TCanvas& Canvas, int index);

    QString Caption = QStringLiteral("Radio Group");
    TFont Font;
    QStringList Items;
    bool ItemsGiven = false;
    int ItemIndex = 0;
    int Columns = 1;
    bool MouseDownFlag = false;
    bool KeyDownFlag = false;
    bool UserChange = false;
    int PressedItem = 0;
    // Layout of the last paint, which the mouse goes by.
    int FirstRowCenter = 0;
    double RowHeight = 0;
    int LeftMargin = 0;
    double ColumnWidth = 0;
    int Rows = 0;
};
