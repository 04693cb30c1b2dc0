#include <QGuiApplication>

#include <benchmark/benchmark.h>

// The entry point of the application's benchmarks but the start-up's: the panel's lay out
// text documents, which need a GUI application (on the offscreen platform unless told
// otherwise); the model's need only its event loop and locale.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
