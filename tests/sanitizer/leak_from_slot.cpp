// Leaks on purpose from a slot that Qt's event loop calls, so that the leak test can show that
// LeakSanitizer still reports such a leak with the project's suppressions in force. A leak
// under an event handler has Qt's frames on its stack; a suppression by library would hide it.

#include <QCoreApplication>
#include <QMetaObject>

namespace {

int* volatile leaked = nullptr;

[[gnu::noinline]] void LeakFromQueuedSlot()
{
    leaked = new int[4];
    leaked = nullptr;
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QMetaObject::invokeMethod(&app, &LeakFromQueuedSlot, Qt::QueuedConnection);
    return app.exec();
}
