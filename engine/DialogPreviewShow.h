// The show with the values typed into the properties dialog: its burst,
// blend, desktop-blend, cycling, filter and colour values are read from the
// controls, bounded and converted as a show run does it, and one show runs
// on the current render surface without storing anything. The dialog
// preview and the recording of a video without theme cycling use it.
#pragma once

#include "engine/PropertiesDialogView.h"
#include "engine/PropertySet.h"

namespace ruvo {

// Reads the dialog's burst values (in the order of the property table,
// each bounded at once), the blend level and the cycling switch into set,
// the desktop-blend values and the filter into the filter state and the
// colour boxes into the colour cone. A control that cannot be read leaves
// its value as it was.
void ReadDialogShowValues(PropertiesDialogView& dialog, FireworksPropertySet& set);

// The copy of a set read from the dialog that the show hands to the library:
// converted as the show run converts, but with the magnitudes and the decay
// star size taken as typed (not rounded to whole numbers), and the sparks
// capped for the number of shells.
FireworksPropertySet DialogShowCopy(const FireworksPropertySet& set);

// Reads the open properties dialog into the engine's set and runs one show
// with it until the library ends it or the stop flag is set; the dialog's
// hue wheel and wedge follow the colours every frame. Nothing happens while
// no properties dialog is open.
void RunDialogPreview();

}  // namespace ruvo
