// The X server as the x11 tests read it: over a connection of the test's own, apart from Qt's,
// so that what they see is what the server and the window manager hold.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name);

// A property of 32-bit words; empty when the window has none.
std::vector<uint32_t> Words(xcb_connection_t* connection, xcb_window_t window, const std::string& property);

constexpr uint32_t kNormalState = 1, kIconicState = 3; // WM_STATE (ICCCM 4.1.3.1)

uint32_t WmState(xcb_connection_t* connection, xcb_window_t window);

// Waits until `done` holds, checking at each property or structure change on `window` and while
// Qt's own events are handled; false after ten seconds.
bool WaitFor(xcb_connection_t* connection, xcb_window_t window, const std::function<bool()>& done);

// A request to the window manager about `window` (EWMH, "Root Window Messages").
void AskWindowManager(xcb_connection_t* connection, xcb_window_t window, const std::string& type,
                      std::array<uint32_t, 5> data);
