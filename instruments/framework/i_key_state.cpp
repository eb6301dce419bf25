/*
 * Each function asks the windowing system for the live modifier state via queryKeyboardModifiers,
 * so it can differ from the modifiers an event carried.
 */
#include "instruments/framework/i_key_state.h"

#include <QGuiApplication>

bool GetShiftDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool GetCtrlDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

bool GetAltDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}
