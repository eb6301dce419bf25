// The keyboard's modifier keys as they are held down now, whatever event is being handled.
#pragma once

bool GetShiftDown();
bool GetCtrlDown();
bool GetAltDown();
