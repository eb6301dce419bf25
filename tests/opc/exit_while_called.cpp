// A program that ends while a thread of the client library goes on calling back without end,
// as a library may that stops its threads late or never: it must end cleanly all the same.
// Run with the full stand-in; exits 0 when all went well.
#include "instruments/opc/i_opc_dll_loader.h"
#include "instruments/opc/quenlit_abi.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <cstdint>

namespace {

class Receiver : public IOPCSignalUpdate
{
public:
    ~Receiver() override { OPCDLLForgetCallback(this); }
    void NewData(std::int32_t) override
    {
        ++Calls;
        QCoreApplication::quit();
    }
    int Calls = 0;
};

} // namespace

int main(int argc, char** argv)
{
    {
        QCoreApplication app(argc, argv);
        Receiver receiver;
        const std::int32_t handle =
            OPCDLLSignalAdd(QStringLiteral("Local"), QStringLiteral("Srv"), QStringLiteral("Item"), QString(),
                            500, false, 0, &receiver);
        void* module = dlopen("libQuenlit.so", RTLD_NOW | RTLD_NOLOAD);
        if (!module) return 2;
        const auto callFromThread =
            reinterpret_cast<std::int32_t (*)(std::int32_t)>(dlsym(module, "QuenlitTest_CallFromThread"));
        dlclose(module); // drops only the reference taken here
        if (!callFromThread || callFromThread(handle) == 0) return 3;
        // Runs until the thread's first call has come through to this one.
        app.exec();
        if (receiver.Calls == 0) return 4;
    }
    // The item and the application are gone; the library's thread calls on while the
    // program's statics are destroyed.
    return 0;
}
