// The "..." picker buttons of the property editors. Each opens its dialog for one use and, on
// OK, takes the choice, reports UserChange to the form, repaints and calls OnChange; Cancel
// changes nothing and calls nothing.
#pragma once

#include "instruments/canvas/canvas_tools.h"
#include "instruments/editors/ti_editor_containers.h"
#include "instruments/editors/ti_editor_edit.h"
#include "instruments/editors/ti_value_converter_form.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class TiComponentEditorColorPicker : public QWidget
{
    Q_OBJECT
public:
    explicit TiComponentEditorColorPicker(QWidget* parent = nullptr);
    TColor GetColor() const { return Color; }
    void SetColor(TColor value);
    void Disable();
    void Enable();
    // Opens the colour dialog on the current colour.
    void Pick();
    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TColor Color = clRed;
    QPushButton* Button;
};

class TiComponentEditorFontPicker : public TiComponentEditorButton
{
    Q_OBJECT
public:
    explicit TiComponentEditorFontPicker(QWidget* parent = nullptr);
    const TFont& GetFont() const { return Font; }
    void SetFont(const TFont& value) { Font = value; }
    TNotifyEvent OnChange;

private:
    void Pick();
    TFont Font;
};

class TiComponentEditorOpenPicker : public TiComponentEditorButton
{
    Q_OBJECT
public:
    explicit TiComponentEditorOpenPicker(QWidget* parent = nullptr);
    QString FileName;
    QString Filter;
    QString DefaultExt;
    QString DefaultDir;
    bool FileMustExist = false;
    bool AllowMultiSelect = false;
    const QStringList& GetFileNames() const { return FileNames; }
    TNotifyEvent OnChange;

private:
    void Pick();
    QStringList FileNames;
};

class TiComponentEditorSavePicker : public TiComponentEditorButton
{
    Q_OBJECT
public:
    explicit TiComponentEditorSavePicker(QWidget* parent = nullptr);
    // Runs the save dialog; true after the user confirmed a name. The first run starts in
    // DefaultDir, later ones where the last file was.
    bool Execute();
    QString FileName;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString DefaultDir;
    TNotifyEvent OnChange;

private:
    bool DialogShown = false;
};

// Chooses a computer of the network for an OPC server through the computer selector.
class TiComponentEditorComputerPicker : public TiComponentEditorButton
{
    Q_OBJECT
public:
    explicit TiComponentEditorComputerPicker(QWidget* parent = nullptr);
    QString ComputerName;
    TNotifyEvent OnChange;

private:
    void Pick();
};

using TFormTranslationMethod = std::function<void(QWidget& Form)>;

class TiComponentEditorValueConverterPicker : public TiComponentEditorButton
{
    Q_OBJECT
public:
    explicit TiComponentEditorValueConverterPicker(QWidget* parent = nullptr);
    TiComponentEditorEdit* GetAssociate() const { return Associate; }
    // Stands right of the edit, as high as it.
    void SetAssociate(TiComponentEditorEdit* edit);
    double DateTime = 0;
    TiValueConverterPageType DefaultPage = ivcptInterval;
    TFormTranslationMethod TranslationMethod;
    TNotifyEvent OnChange;

private:
    void Pick();
    QPointer<TiComponentEditorEdit> Associate;
};

// A file name the dialogs can start on: a bare folder gets "Untitled".
QString iPickerStartName(const QString& fileName);
