// Applying a template file to the settings store: its show settings replace
// the stored ones without touching any window, so that the next load of the
// stored settings shows the template.
#pragma once

#include <string>

namespace ruvo {

// full (the command line): also the render size, vertical offset, filter
// index with its three masks, animation type and every advanced setting. Not full (the theme
// cycles): the colour, sound switch, fireworks and cycling values only.
// A template that cannot be read changes nothing and returns false; so does
// a store that cannot take the values.
bool ApplyTemplateFile(const std::string& path, bool full);

}  // namespace ruvo
