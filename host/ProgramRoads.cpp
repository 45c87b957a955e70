/*
 * Fills the callbacks that the command line's dispatch chooses from; building them starts nothing.
 * Plain functions serve directly where they fit, and lambdas adapt the template road and the X11
 * window calls.
 */
#include "host/ProgramRoads.h"

#include <cstdio>

#include "dialogs/PropertiesDialog.h"
#include "engine/ApplyTemplate.h"
#include "host/HostWindowRun.h"
#include "host/PreviewWindow.h"
#include "host/SaverRun.h"
#include "platform/X11Windows.h"

namespace ruvo {

StartupRoads ProgramRoads() {
  StartupRoads roads;
  roads.showProperties = ShowPropertiesDialog;
  roads.runSaver = RunSaver;
  roads.runHostPreview = RunHostPreview;
  roads.runInHostWindow = RunInHostWindow;
  // Captures a copy of runSaver, since the local roads is gone by the time this road is called and
  // a reference to it would dangle.
  roads.applyTemplateAndRunSaver = [runSaver = roads.runSaver](const std::string& path) {
    if (!ApplyTemplateFile(path, true)) {
      std::fprintf(stderr,
                   "zarurovev: the template file \"%s\" cannot be applied (it cannot be read, "
                   "it is no template, or the settings cannot be stored); the saver runs with "
                   "the stored settings.\n",
                   path.c_str());
    }
    return runSaver();
  };
  roads.windowExists = [](std::string_view caption) { return FindTopLevelWindow(caption) != 0; };
  roads.bringToFront = [](std::string_view caption) {
    BringWindowToFront(FindTopLevelWindow(caption));
  };
  roads.claimFullScreen = [] { return ClaimScreenSelection("_RUVO_ZARUROVEV_SHOW"); };
  return roads;
}

}  // namespace ruvo
