// The mouse wheel on a live control (a fader, a list of slopes or band types): a page is
// scrolled with the wheel, and a control that changed under a passing pointer would send a
// setting to the unit that nobody chose. Such a control therefore takes the wheel only while it
// has the focus, which the user gives it by a click or by Tab; otherwise the wheel goes on to
// the page behind it.
#pragma once

class QWidget;

// Lets `control` act on the wheel only while it has the focus, and keeps the wheel from giving
// it the focus. Every such control is handled by one shared filter.
void TakeWheelOnlyWithFocus(QWidget* control);
