#pragma once
// A container panel with a one-line title and an engraved line under it. The editor stacks
// its pages as panels and brings one to the front at a time.

#include "instruments/canvas/drawing_limits.h"
#include "instruments/framework/ti_vcl_component.h"
#include "instruments/persist/i_convert.h"

class TiPanel : public TiCustomComponent
{
    Q_OBJECT
    Q_PROPERTY(QString TitleText READ GetTitleText WRITE SetTitleText)
    Q_PROPERTY(TiFontProperty TitleFont READ GetTitleFontProperty WRITE SetTitleFontProperty)
    Q_PROPERTY(TiAlignmentHorizontal TitleAlignment READ GetTitleAlignment WRITE SetTitleAlignment)
    Q_PROPERTY(int TitleMarginLeft READ GetTitleMarginLeft WRITE SetTitleMarginLeft)
    Q_PROPERTY(int TitleMarginTop READ GetTitleMarginTop WRITE SetTitleMarginTop)
    Q_PROPERTY(int TitleBevelMarginTop READ GetTitleBevelMarginTop WRITE SetTitleBevelMarginTop)
    Q_PROPERTY(int TitleBevelMarginEnds READ GetTitleBevelMarginEnds WRITE SetTitleBevelMarginEnds)
    Q_PROPERTY(bool ShowTitleBevel READ GetShowTitleBevel WRITE SetShowTitleBevel)
    Q_PROPERTY(int BackGroundColor READ GetBackGroundColor WRITE SetBackGroundColor)
    Q_PROPERTY(TiBevelStyle BorderStyle READ GetBorderStyle WRITE SetBorderStyle)

public:
    Q_INVOKABLE explicit TiPanel(QWidget* parent = nullptr);
    ~TiPanel() override;

    const QString& GetTitleText() const { return TitleText; }
    void SetTitleText(const QString& value);
    const TFont& GetTitleFont() const { return TitleFont; }
    void SetTitleFont(const TFont& font);
    TiFontProperty GetTitleFontProperty() const { return TiFontProperty(TitleFont); }
    void SetTitleFontProperty(const TiFontProperty& value) { SetTitleFont(value.Font); }
    TiAlignmentHorizontal GetTitleAlignment() const { return TitleAlignment; }
    void SetTitleAlignment(TiAlignmentHorizontal value);
    int GetTitleMarginLeft() const { return TitleMarginLeft; }
    void SetTitleMarginLeft(int value);
    int GetTitleMarginTop() const { return TitleMarginTop; }
    void SetTitleMarginTop(int value);
    int GetTitleBevelMarginTop() const { return TitleBevelMarginTop; }
    void SetTitleBevelMarginTop(int value);
    int GetTitleBevelMarginEnds() const { return TitleBevelMarginEnds; }
    void SetTitleBevelMarginEnds(int value);
    bool GetShowTitleBevel() const { return ShowTitleBevel; }
    void SetShowTitleBevel(bool value);

    // The stored-form value "TitleText_2": it carries an empty title over the default one.
    // Reading it stores the text without a repaint, as a form being read does.
    void ReadTitleText(const QString& value) { TitleText = CheckedText(value); }
    QString WriteTitleText() const { return TitleText; }

protected:
    void iPaintTo(TCanvas& Canvas) override;

private:
    QString TitleText = QStringLiteral("Title");
    TFont TitleFont;
    int TitleMarginLeft = 5;
    int TitleMarginTop = 5;
    int TitleBevelMarginTop = 1;
    bool ShowTitleBevel = true;
    int TitleBevelMarginEnds = 5;
    TiAlignmentHorizontal TitleAlignment = iahLeft;
};
