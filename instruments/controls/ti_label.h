#pragma once
// A text label with alignment, word wrap, automatic sizing, outer margins, a drop shadow, a
// border of its own and an accelerator that focuses another control. The editor's block
// diagram is made of these: the selected block is drawn lowered on lime.

#include "instruments/framework/put_off_while_reading.h"
#include "instruments/framework/ti_vcl_component.h"

#include <QPointer>

class QShortcut;

class TiLabel : public TiCustomComponent
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ GetAutoSize WRITE iSetAutoSize)
    Q_PROPERTY(TiAlignmentHorizontal Alignment READ GetAlignment WRITE SetAlignment)
    Q_PROPERTY(TiLabelBorderStyle BorderStyle READ GetBorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(TiFontProperty Font READ GetFontProperty WRITE SetFontProperty)
    Q_PROPERTY(int OuterMarginLeft READ GetOuterMarginLeft WRITE SetOuterMarginLeft)
    Q_PROPERTY(int OuterMarginTop READ GetOuterMarginTop WRITE SetOuterMarginTop)
    Q_PROPERTY(int OuterMarginRight READ GetOuterMarginRight WRITE SetOuterMarginRight)
    Q_PROPERTY(int OuterMarginBottom READ GetOuterMarginBottom WRITE SetOuterMarginBottom)
    Q_PROPERTY(bool ShadowShow READ GetShadowShow WRITE SetShadowShow)
    Q_PROPERTY(int ShadowXOffset READ GetShadowXOffset WRITE SetShadowXOffset)
    Q_PROPERTY(int ShadowYOffset READ GetShadowYOffset WRITE SetShadowYOffset)
    Q_PROPERTY(int ShadowColor READ GetShadowColor WRITE SetShawdowColor)
    Q_PROPERTY(QWidget* FocusControl READ GetFocusControl WRITE SetFocusControl)
    Q_PROPERTY(bool WordWrap READ GetWordWrap WRITE SetWordWrap)
    Q_PROPERTY(int BackGroundColor READ GetBackGroundColor WRITE SetBackGroundColor)
    Q_PROPERTY(bool Transparent READ GetTransparent WRITE SetTransparent)

public:
    Q_INVOKABLE explicit TiLabel(QWidget* parent = nullptr);
    ~TiLabel() override;

    const QString& GetCaption() const { return Caption; }
    void SetCaption(const QString& value);
    TiAlignmentHorizontal GetAlignment() const { return Alignment; }
    void SetAlignment(TiAlignmentHorizontal value);
    const TFont& GetFont() const { return Font; }
    void SetFont(const TFont& font);
    TiFontProperty GetFontProperty() const { return TiFontProperty(Font); }
    void SetFontProperty(const TiFontProperty& value) { SetFont(value.Font); }
    bool GetAutoSize() const { return AutoSize; }
    void iSetAutoSize(bool value);
    bool GetWordWrap() const { return WordWrap; }
    void SetWordWrap(bool value);
    // The label's own border; the framework's frame stays off on a label.
    TiLabelBorderStyle GetBorderStyle() const { return BorderStyle; }
    void SetBorderStyle(TiLabelBorderStyle value);
    // The framework's frame stays off on a label, so its setter does nothing here.
    void SetBorderStyle(TiBevelStyle) override {}
    int GetBorderMargin() const override;

    int GetOuterMarginLeft() const { return OuterMarginLeft; }
    int GetOuterMarginTop() const { return OuterMarginTop; }
    int GetOuterMarginRight() const { return OuterMarginRight; }
    int GetOuterMarginBottom() const { return OuterMarginBottom; }
    void SetOuterMarginLeft(int value);
    void SetOuterMarginTop(int value);
    void SetOuterMarginRight(int value);
    void SetOuterMarginBottom(int value);

    bool GetShadowShow() const { return ShadowShow; }
    void SetShadowShow(bool value);
    int GetShadowXOffset() const { return ShadowXOffset; }
    int GetShadowYOffset() const { return ShadowYOffset; }
    void SetShadowXOffset(int value);
    void SetShadowYOffset(int value);
    TColor GetShadowColor() const { return ShadowColor; }
    void SetShawdowColor(TColor value);
    void SetShadowColor(TColor value) { SetShawdowColor(value); }

    // The control that the caption's accelerator (an ampersand before a letter) focuses. Not
    // owned; forgotten when it is destroyed.
    QWidget* GetFocusControl() const { return FocusControl.data(); }
    void SetFocusControl(QWidget* control);

    TiTextFlags GetFlags() const;
    // The accelerator key pressed (Alt + letter): focuses the focus control when the key is
    // the caption's accelerator. True when the key was taken.
    bool DialogChar(QChar key);

    TNotifyEvent OnAfterAutoSize;

protected:
    void iPaintTo(TCanvas& Canvas) override;
    void DoAutoSize();
    // A file's lines and a theme's alike end with the size the final caption, font and
    // margins give, whatever size a line set after them; lines that change none of these
    // leave the size as it was.
    void Loaded() override;

private:
    void FontChange();
    void UpdateAccelerator();
    template <typename T>
    void SetSizingProperty(T value, T& field);

    TiAlignmentHorizontal Alignment = iahLeft;
    TFont Font;
    QString Caption = QStringLiteral("iLabel");
    bool AutoSize = true;
    bool InAutoSize = false;
    PutOffWhileReading AutoSizeLater;
    int OuterMarginTop = 0;
    int OuterMarginLeft = 0;
    int OuterMarginRight = 0;
    int OuterMarginBottom = 0;
    bool WordWrap = false;
    TiLabelBorderStyle BorderStyle = ilbsNone;
    bool ShadowShow = false;
    int ShadowXOffset = 1;
    int ShadowYOffset = 1;
    TColor ShadowColor = clGray;
    QPointer<QWidget> FocusControl;
    QMetaObject::Connection FocusControlGone;
    QShortcut* Accelerator = nullptr;
};
