// A letter held with Alt, Ctrl or Meta is a command to the window (a menu's mnemonic, a
// shortcut), never a value. A list that jumps to the item a typed letter starts, or an edit that
// takes the letter, would otherwise turn a mistyped or unbound command into a setting the unit
// receives: Alt+H on a band type list would choose "High Shelf".
#pragma once

class QWidget;

// Keeps such keys from `control`; the shortcuts of the window still see them first. Every such
// control is handled by one shared filter.
void TakeNoCommandKeys(QWidget* control);
