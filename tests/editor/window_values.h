#pragma once

#include <vector>

class QWidget;

// Every value of the window's controls that a key or the wheel could change (positions, list
// choices, checks, texts), in the order the controls are found: equal lists mean nothing was
// changed.
std::vector<int> ControlValues(const QWidget& window);
