// The settings transfers of the properties dialog: the dialog's controls are
// the working copy of the show settings, filled from the settings store, a
// template file or the factory values, and written back to the store on
// Accept or into a template file. Setting a control runs its change handling
// as typing would, so every transfer fills the controls in a fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/TemplateKeys.h"

namespace ruvo {

class PropertiesDialog;

// The end of the dialog's load: binds the hue spin buttons, fills the filter
// list and fills the controls: on the first use after the welcome window;
// when the dialog was never accepted, from the store with factory values for
// the settings not stored yet, all of them then stored in full at once; else
// from the store. Then draws the hue wheel and its wedge.
void InitPropsForm(PropertiesDialog& form);
// The first use: marks it, shows the welcome window, then puts the factory
// values (or the stored ones when a set exists already) into the controls.
void FirstRunSetup(PropertiesDialog& form);

// Fills the controls and the cycle ranges from the settings store.
void LoadSettingsIntoForm(PropertiesDialog& form);

// Stores the factory values of the advanced, sound, render-size, filter-index
// and cycling settings at once and puts the factory values of every setting
// the dialog holds into its controls (stored on Accept).
void ResetFactorySettings(PropertiesDialog& form);
// Stores the factory values that the reset stores at once, but only for the
// settings not stored yet: a value that a window stored is kept.
void StoreMissingFactorySettings();

// Writes the dialog's working copy into the store, in one update, when the
// store is writable (TestSettingsWritable tells the user when it is not).
// False when nothing could be stored.
bool SaveFormSettings(PropertiesDialog& form);

// Writes the template file at CurrentTemplatePath from the dialog's controls
// and the stored advanced and sound settings. The file is replaced whole or
// not at all; a failure is reported to the user and returns false.
bool SaveTemplateFile(PropertiesDialog& form);

// Loads the template file at CurrentTemplatePath into the controls (the
// working copy) and its advanced and sound settings into the store. A file
// that cannot be read changes nothing; the user is told and it returns false.
// A store that cannot take the advanced and sound settings is told to the
// user too; the controls take the template's values all the same.
bool LoadTemplateIntoForm(PropertiesDialog& form);

// The dialog's controls of the [GenColor] and [Zarurovev] keys, shared by
// the transfers.

// The txtColorProps boxes of the [GenColor] keys, in key order.
inline constexpr std::array<int, 9> kColorPropsBoxes = {0, 1, 2, 3, 10, 11, 12, 13, 14};
// Every [GenColor] key with the text of its box, in key order.
void ForEachColourText(const PropertiesDialog& form,
                       const std::function<void(const TemplateKey&, const std::string&)>& use);
// Puts text(key) into the box of every [GenColor] key, in key order.
void PutColourTexts(PropertiesDialog& form,
                    const std::function<std::string(const TemplateKey&)>& text);

// The value of the control that holds a [Zarurovev] key: a box's text, a
// check box's value or a list's index as decimal text.
std::string FireControlText(const PropertiesDialog& form, const TemplateFireKey& key);
// Every [Zarurovev] key with its control's value, in key order.
void ForEachFireText(const PropertiesDialog& form,
                     const std::function<void(const TemplateFireKey&, const std::string&)>& use);
// Fills the controls of the [Zarurovev] keys in the loading order: the burst
// boxes in ascending index order, then the three burst check boxes, the
// burst pattern, the blend box and the cycling switch. text gives a box's
// text; number a check box's value or the list's index (nullopt, or a value
// the control refuses, leaves the control as it was).
void PutFireControls(PropertiesDialog& form,
                     const std::function<std::string(const TemplateFireKey&)>& text,
                     const std::function<std::optional<int32_t>(const TemplateFireKey&)>& number);

}  // namespace ruvo
