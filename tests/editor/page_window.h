#pragma once

// The channel pages of one build in the main window's frame, on a settings model whose window
// records every command the pages send: the set-up of the tests that work the pages without
// the rest of the main window around them.

#include "editor/channel_pages.h"
#include "editor/control_fill.h"
#include "editor/response_pages.h"
#include "editor/window_keys.h"
#include "tests/unit/test_unit_window_recorder.h"
#include "unit/model_params.h"
#include "unit/unit_control.h"

#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// The settings model's window as the pages see it: records every command it is handed, is
// filling while its ControlFill is, and answers to id 1.
class SendRecorder : public RecordingWindow
{
public:
    SendRecorder() { deviceId = 1; }
    bool GetUpdating() const override { return fill.Active(); }

    // The command bytes sent, in turn.
    std::vector<uint8_t> Commands() const;
    // Each command sent with the address bytes that say which channel, output or band it is for.
    std::vector<std::vector<uint8_t>> Addressed() const;

    ControlFill fill;
};

// The pages are built on areas of the main window's size, with the response displays or
// without; nothing is filled or shown yet.
struct PageWindow
{
    enum class Displays
    {
        Without,
        With
    };

    explicit PageWindow(const ModelParams& m, Displays displays = Displays::With);

    // Shows the page area as the active window with no control holding the focus (activating a
    // window hands the focus to its first control).
    void ShowActive();

    template <typename T>
    T* Get(const char* name) const
    {
        T* control = pages->Find<T>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The page a control stands on.
    QWidget* PageOf(QWidget* control) const;
    // The control by name, on its page brought to the front; null when there is none.
    QWidget* Show(const char* name);

    ModelParams model;
    SendRecorder window;
    LUnitControl unit;
    // The main window's frame, with the two areas in it.
    EditorWindow frame;
    QStackedWidget pageArea;
    QWidget blockArea;
    std::unique_ptr<ChannelPages> pages;
    std::unique_ptr<ResponsePages> response;
};
