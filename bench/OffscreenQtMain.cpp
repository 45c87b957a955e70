// The main of the benchmarks that need a Qt application: their windows and
// frame views are offscreen, so no display is needed (QT_QPA_PLATFORM=xcb
// puts them on the X server), and have the program's design fonts and
// style, as the program's main gives its windows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/DesignFonts.h"
#include "platform/DesignStyle.h"
#include "platform/XlibRecordRelease.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ruvo::InstallDesignFonts();
  ruvo::InstallDesignStyle();
  ruvo::InstallXlibRecordRelease();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
