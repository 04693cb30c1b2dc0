#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The entry point of the model benchmarks: the model needs an application object for its
// signals and locale, not a window. A benchmark with needs of its own defines its own main().
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
