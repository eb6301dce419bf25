// Small helpers for the forms and controls that hold instrument controls: the owning window,
// the designing mark, alignment, focus and pages.
#pragma once

class QObject;
class QTabWidget;
class QWidget;

// The first window up the parent chain of component, or the last widget seen; nullptr for
// none.
QWidget* GetCustomFormOwner(QObject* component);
// Marks component as being designed (the object alone: its children keep their state), and
// asks for the mark. Nothing in the object's own properties changes.
void iSetDesigning(QObject* component);
bool iIsDesigning(const QObject* component);
void SwapIntegers(int& a, int& b);
void iAlignVCenterControl(const QWidget& reference, QWidget& control);
void iSetFocus(QWidget& control);
void SetActivePageIndex(QTabWidget& pages, int index);
int GetActivePageIndex(const QTabWidget& pages);
