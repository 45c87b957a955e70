/*
 * Keeps the pointer to the registered properties dialog in one function-local static, without
 * owning or deleting it.
 */
#include "engine/PropertiesDialogView.h"

namespace ruvo {
namespace {

PropertiesDialogView*& Instance() {
  static PropertiesDialogView* dialog = nullptr;
  return dialog;
}

}  // namespace

PropertiesDialogView* PropertiesDialogInstance() { return Instance(); }

void SetPropertiesDialogInstance(PropertiesDialogView* dialog) { Instance() = dialog; }

}  // namespace ruvo
