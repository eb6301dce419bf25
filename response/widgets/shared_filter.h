// One event filter object of a kind for every control that needs it.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

// The filter of kind Filter, made on first use. It lives with the application, so that no filter
// outlives it or is left without one.
template <typename Filter>
QObject* SharedFilter()
{
    static QPointer<QObject> filter;
    if (!filter) filter = new Filter(QCoreApplication::instance());
    return filter;
}
