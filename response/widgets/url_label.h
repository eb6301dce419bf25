// A label that looks like a link (blue, underlined, hand cursor) and opens its address with the
// desktop's handler when clicked: a web or mail address, a file or a folder.
#pragma once

#include <QLabel>

class TUnlURLLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TUnlURLLabel(QWidget* owner = nullptr);

    // Stores the address and shows it as the caption; a later caption leaves the address alone.
    // An address longer than a screen is wide is refused (InstrumentError) as any caption is.
    void SetURL(const QString& url);
    const QString& GetURL() const { return URL; }

signals:
    void OnClick(TUnlURLLabel* sender);

protected:
    // OnClick first, then the address goes to the opener; whether it opened is not shown.
    virtual void Click();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString URL;
    bool pressed = false;
};
