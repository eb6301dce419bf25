#pragma once

// The Qt side the widget benchmarks share: their main, and waiting on the event loop.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>

// Runs the event loop until pred holds; false when timeoutMs passed first.
template <typename Pred>
bool SpinUntil(Pred pred, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// The main of a benchmark that needs widgets: offscreen unless the caller chose a platform.
// `reporter`, when given, takes the results in place of the console table; `beforeQuit` runs
// while the application object still exists, for widgets the benchmarks keep between runs.
inline int RunOffscreenBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr,
                                  const std::function<void()>& beforeQuit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    if (beforeQuit) beforeQuit();
    return 0;
}
