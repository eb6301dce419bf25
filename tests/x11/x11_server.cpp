/*
 * Reads and requests that go over a test's own xcb connection, kept apart from Qt's. Names become
 * atoms, and properties are read back as arrays of 32-bit words; the window manager's view of a
 * window is the first word of its WM_STATE. Waiting is polling: the condition is checked again
 * after Qt's events are handled, a short sleep on the connection, and a drain of whatever X events
 * arrived. Requests to the window manager go out as client messages sent to the root window.
 */
#include "tests/x11/x11_server.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <poll.h>

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name)
{
    Owned<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.c_str()), nullptr),
        &std::free);
    // `only_if_exists` is 0, so an unknown name is created rather than refused; only a failed
    // request gives XCB_ATOM_NONE.
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<uint32_t> Words(xcb_connection_t* connection, xcb_window_t window, const std::string& property)
{
    // Reads from offset 0 and at most 64 words, since long_length counts 32-bit units; anything
    // longer is cut short.
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, Atom(connection, property), XCB_ATOM_ANY, 0, 64),
            nullptr),
        &std::free);
    // A missing property (format 0) or one of 8- or 16-bit items gives an empty vector.
    if (!reply || reply->format != 32) return {};
    const auto* words = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by 4 gives the word count, e.g. 16 bytes give 4
    // words.
    return std::vector<uint32_t>(words, words + xcb_get_property_value_length(reply.get()) / 4);
}

uint32_t WmState(xcb_connection_t* connection, xcb_window_t window)
{
    const std::vector<uint32_t> state = Words(connection, window, "WM_STATE");
    // 0 means no WM_STATE yet, which matches neither kNormalState nor kIconicState.
    return state.empty() ? 0 : state.front();
}

bool WaitFor(xcb_connection_t* connection, xcb_window_t window, const std::function<bool()>& done)
{
    // Selecting these events on the window makes the poll below wake when its properties or its
    // mapping change; the events themselves are only drained, never read.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // Ten seconds in all, counted from before the first check of `done`.
        if (clock.hasExpired(10000)) return false;
        QApplication::processEvents();
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        // Each sleep lasts at most 20 ms, so Qt's events keep being handled even when the X server
        // sends nothing.
        poll(&fd, 1, 20);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
    }
    return true;
}

void AskWindowManager(xcb_connection_t* connection, xcb_window_t window, const std::string& type,
                      std::array<uint32_t, 5> data)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, type);
    // All five words are copied; with format 32 the receiver reads them as `data32`.
    std::copy(data.begin(), data.end(), message.data.data32);
    // Sent to the root window with the substructure masks and propagate 0, so it reaches the
    // client that selects SubstructureRedirect there, which is the window manager.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
