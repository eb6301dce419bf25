// The tests' view of the stand-in client library: its test hooks, reached in the copy that
// the binding loaded, and the environment the process runs in (OPC_TEST_MODE).
#pragma once

#include "instruments/opc/i_opc_dll_loader.h"
#include "instruments/opc/quenlit_abi.h"

#include <QString>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

inline std::string OpcTestMode()
{
    const char* mode = std::getenv("OPC_TEST_MODE");
    return mode ? mode : "";
}

// The environments the test program runs in, one process each (tests/opc/CMakeLists.txt).
inline bool IsKnownOpcTestMode(const std::string& mode)
{
    for (const char* known : {"full", "partial", "nodata", "none", "origin"})
        if (mode == known) return true;
    return false;
}

// Runs the test only in the named environment.
#define OPC_REQUIRE_MODE(mode)                                                                               \
    if (OpcTestMode() != mode) GTEST_SKIP() << "runs with OPC_TEST_MODE=" mode

struct StandIn
{
    void (*Reset)();
    const char* (*Log)();
    void (*ClearLog)();
    void (*FailNext)(const char* function, const char* text);
    void (*FailTopLevelEntry)(int32_t index, const char* text);
    void (*SetReading)(const QlVariant* value, double stamp, uint16_t quality);
    void (*LastSent)(QlVariant* value);
    const char* (*LastTexts)();
    int32_t (*LiveCount)();
    QlSignalUpdate* (*Callback)(int32_t handle);
    int32_t (*Fire)(int32_t handle);
    void (*ClaimTextBytes)(uint32_t bytes);
    void (*ClaimItems)(int32_t count);

    // The hooks of the library the binding loaded; fails the test when it is not loaded.
    static StandIn Get()
    {
        StandIn s{};
        EXPECT_FALSE(OPCDLLNotLoaded());
        void* module = dlopen("libQuenlit.so", RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(module, nullptr);
        if (!module) return s;
        s.Reset = reinterpret_cast<void (*)()>(dlsym(module, "QuenlitTest_Reset"));
        s.Log = reinterpret_cast<const char* (*)()>(dlsym(module, "QuenlitTest_Log"));
        s.ClearLog = reinterpret_cast<void (*)()>(dlsym(module, "QuenlitTest_ClearLog"));
        s.FailNext =
            reinterpret_cast<void (*)(const char*, const char*)>(dlsym(module, "QuenlitTest_FailNext"));
        s.FailTopLevelEntry =
            reinterpret_cast<void (*)(int32_t, const char*)>(dlsym(module, "QuenlitTest_FailTopLevelEntry"));
        s.SetReading = reinterpret_cast<void (*)(const QlVariant*, double, uint16_t)>(
            dlsym(module, "QuenlitTest_SetReading"));
        s.LastSent = reinterpret_cast<void (*)(QlVariant*)>(dlsym(module, "QuenlitTest_LastSent"));
        s.LastTexts = reinterpret_cast<const char* (*)()>(dlsym(module, "QuenlitTest_LastTexts"));
        s.LiveCount = reinterpret_cast<int32_t (*)()>(dlsym(module, "QuenlitTest_LiveCount"));
        s.Callback = reinterpret_cast<QlSignalUpdate* (*)(int32_t)>(dlsym(module, "QuenlitTest_Callback"));
        s.Fire = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(module, "QuenlitTest_Fire"));
        s.ClaimTextBytes = reinterpret_cast<void (*)(uint32_t)>(dlsym(module, "QuenlitTest_ClaimTextBytes"));
        s.ClaimItems = reinterpret_cast<void (*)(int32_t)>(dlsym(module, "QuenlitTest_ClaimItems"));
        dlclose(module); // drops only the reference taken here
        s.Reset();
        return s;
    }

    std::string TakeLog()
    {
        std::string log = Log();
        ClearLog();
        return log;
    }

    // A reading the stand-in hands out on the next fetch.
    void SetInt(QlVariant& v, uint16_t vt, int64_t value)
    {
        v = QlVariant{};
        v.vt = vt;
        v.value.i8 = value;
    }
};

// Fails the test when the expression does not raise InstrumentError with exactly text.
#define EXPECT_RAISES(expression, text)                                                                      \
    do {                                                                                                     \
        try {                                                                                                \
            expression;                                                                                      \
            ADD_FAILURE() << "no error raised";                                                              \
        } catch (const InstrumentError& e) {                                                                 \
            EXPECT_EQ(e.Message(), QString::fromUtf8(text));                                                 \
        }                                                                                                    \
    } while (false)
