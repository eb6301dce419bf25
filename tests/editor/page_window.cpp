/*
 * Turns the recorder's list of sent frames into plain command bytes or command-plus-address keys,
 * and sets up the page window the page tests work in. PageWindow hangs both areas on the editor
 * frame before building the channel pages on them, and by default also the response displays,
 * which share the recorder's fill scope. Show finds a control by name and brings its page to the
 * front.
 */
#include "tests/editor/page_window.h"

#include "editor/window_keys.h"
#include "link/commands.h"

#include <QApplication>

#include <algorithm>
#include <cstddef>

std::vector<uint8_t> SendRecorder::Commands() const
{
    std::vector<uint8_t> commands;
    for (const SentCommand& frame : sent)
        commands.push_back(frame.command);
    return commands;
}

std::vector<std::vector<uint8_t>> SendRecorder::Addressed() const
{
    std::vector<std::vector<uint8_t>> keys;
    for (const SentCommand& frame : sent) {
        std::vector<uint8_t> key{frame.command};
        // The min keeps a payload shorter than the command's address from running the copy past
        // its end; such a frame gives a key of the command and the whole payload.
        const std::size_t address = std::min(mcs::AddressBytes(frame.command), frame.payload.size());
        key.insert(key.end(), frame.payload.begin(),
                   frame.payload.begin() + static_cast<std::ptrdiff_t>(address));
        keys.push_back(key);
    }
    return keys;
}

PageWindow::PageWindow(const ModelParams& m, Displays displays) : model(m), unit(model, window)
{
    // In the main window's own frame, which brings the keyboard rule of every main window.
    blockArea.setParent(&frame);
    pageArea.setParent(&frame);
    blockArea.setGeometry(0, 0, 815, 170);
    pageArea.setGeometry(0, 170, 815, 440);
    frame.resize(815, 610);
    pages = std::make_unique<ChannelPages>(model, unit, &pageArea, &blockArea);
    if (displays == Displays::With)
        response = std::make_unique<ResponsePages>(model, unit, *pages, window.fill);
}

void PageWindow::ShowActive()
{
    frame.show();
    QApplication::setActiveWindow(&frame);
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
}

QWidget* PageWindow::PageOf(QWidget* control) const
{
    QWidget* page = control;
    // Climbs the parents to the widget whose parent is the stacked area, which is the page; a
    // control outside the area climbs to null.
    while (page && page->parentWidget() != &pageArea)
        page = page->parentWidget();
    return page;
}

QWidget* PageWindow::Show(const char* name)
{
    QWidget* control = pages->Find<QWidget>(QLatin1String(name));
    // Falls back to a plain child search of the page area when the pages' own lookup does not know
    // the name.
    if (!control) control = pageArea.findChild<QWidget*>(QLatin1String(name));
    if (!control) return nullptr;
    if (QWidget* page = PageOf(control)) pageArea.setCurrentWidget(page);
    return control;
}
