// The main of the benchmarks that need a Qt application: their windows and
// frame views are offscreen, so no display is needed, and have the
// program's design fonts and style.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/DesignFonts.h"
#include "platform/DesignStyle.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ruvo::InstallDesignFonts();
  ruvo::InstallDesignStyle();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
