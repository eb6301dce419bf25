// Where the focus of a window goes while the control that has it is disabled, and after.
#pragma once

class QWidget;

// A control disabled while it has the focus (the window itself greyed for an upload or a
// download; Store, Recall and the ID list while a transfer or the read-back after a reconnect
// or an unlock runs) gives the focus back when it is enabled again: the user's next key goes
// where the user left it. Meanwhile the focus rests on
// the window itself, which changes nothing on the unit: Qt would hand it to the next control of
// the chain, or to the first one when the window is activated again, a fader or a list whose
// next arrow changes the unit. A place the user chooses meanwhile (a click, Tab) is kept.
void ReturnFocusAfterDisabling(QWidget& window);
