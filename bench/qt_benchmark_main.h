#pragma once
// The main of a benchmark program that measures widgets: an offscreen Qt application (unless
// QT_QPA_PLATFORM names another platform) around Google Benchmark's run.
#include <benchmark/benchmark.h>

#include <QApplication>

#define HALVORN_QT_BENCHMARK_MAIN()                                                          \
  int main(int argc, char** argv) {                                                          \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QApplication application(argc, argv);                                                    \
    benchmark::Initialize(&argc, argv);                                                      \
    benchmark::RunSpecifiedBenchmarks();                                                     \
    benchmark::Shutdown();                                                                   \
    return 0;                                                                                \
  }
