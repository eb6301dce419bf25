// The editors' page control, button, panel, group box and paint box.
#pragma once

#include "instruments/editors/ti_editor_form.h"

#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

// Tab widget whose Tab and Shift+Tab move through the editor form's controls before QTabWidget
// sees those keys.
class TiComponentEditorPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TiComponentEditorPageControl(QWidget* parent = nullptr) : QTabWidget(parent) {}
    int TabIndex = 0; // stored only; the pages do not follow it

protected:
    bool event(QEvent* e) override;
};

// Push button that never takes default status and hands Tab to the form's focus chain.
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

// A widget painted only by OnPaint, through a TCanvas over the widget. Opaque paint events mean
// nothing is erased first, so whatever OnPaint leaves unpainted keeps its earlier contents.
class TiPaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit TiPaintBox(QWidget* parent = nullptr);
    TiPaintEvent OnPaint;

protected:
    void paintEvent(QPaintEvent* e) override;
};
