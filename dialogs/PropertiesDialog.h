// frmProps, the properties dialog: the program's main window for "/C" or no
// argument. While it is open its controls are the working copy of the burst,
// colour, cycling, display, filter and blend settings and of the theme-
// cycling switch; nothing typed into them is stored before Accept. The
// settings transfers (dialogs/DialogTransfers.h), the dialog preview and
// the hue-wheel drawing reach its controls by name.
//
// The class is split by role over several files: the window (this file's
// .cpp), its commands, the theme selection, the burst fields, the colour
// and cycling fields and the display fields.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/FilterPresets.h"
#include "engine/PropertiesDialogView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace ruvo {

class FrameView;
class NumericBox;
struct FieldSpec;
struct SpinFieldSpec;
struct TemplateActions;
class LineControl;
class SpinButton;

class PropertiesDialog : public QDialog, public PropertiesDialogView, public FilterMaskBoxes {
  Q_OBJECT
 public:
  explicit PropertiesDialog(QWidget* parent = nullptr);
  ~PropertiesDialog() override;

  // The load of the window before it is first shown: sizes it, fills its
  // lists, binds the spin buttons and puts the settings into the controls
  // (on the first use after the welcome window).
  void Load();

  // Controls by name; nullptr when there is none of that name and kind.
  QWidget* Control(std::string_view name, int index = -1) const;
  QLineEdit* TextBox(std::string_view name, int index = -1) const;
  QCheckBox* CheckBox(std::string_view name) const;
  QComboBox* List(std::string_view name) const;
  QPushButton* Button(std::string_view name, int index = -1) const;
  SpinButton* Spin(std::string_view name, int index) const;
  QMenu* Menu(std::string_view name) const;
  QAction* MenuItem(std::string_view array, int index) const;
  FrameView& PreviewPicture() const;
  QWidget& ClientArea() const { return *client_; }

  // Writes a text box's text (its change handling runs as for typing);
  // false when there is no such box.
  bool SetText(std::string_view name, int index, std::string_view text);
  std::string Text(std::string_view name, int index = -1) const;

  // Smallest client area, in twips.
  int32_t MinClientWidth() const { return minClientWidth_; }
  int32_t MinClientHeight() const { return minClientHeight_; }

  // The window (PropertiesDialog.cpp).
  void LayoutPropsForm();
  void ShowExtrasPage(int page);
  void cmdAccept_Click();
  void cmdDismiss_Click();
  // Closes the window from the program's own code (Accept, Cancel, Exit).
  void UnloadByCode();

  // Commands (PropertiesCommands.cpp).
  void DoFileMenu(int index);
  // What the file chooser does with a chosen template: load it into this
  // dialog or save this dialog into it.
  TemplateActions TemplateChoices();
  void DoEditMenu(int index);
  void DoHelpMenu(int index);
  void cmdDispPreview_Click();
  void cmdCaptureImage_Click(int index);
  void cmdVideo_Click();
  void chkPlaySounds_Click();
  void cboFilterEffect_Click();
  void cmdHueProps_Click(int index);
  // The preview state: caption, cancel button, video and capture buttons.
  void ShowPreviewState(bool running);
  bool PreviewRunning() const;

  // Theme selection (ThemeSelection.cpp).
  void cboTheme_Click();
  void ApplyThemeList(std::string_view row);
  void ApplyThemeColorFields(std::string_view row, int32_t first, int32_t flagField);
  void UpdateThemeCyclingControls();
  void cmdSetThemes_Click();

  // Burst fields (BurstFields.cpp).
  void txtFire_Change(int index);
  void LimitShellSparks(int changed, int other);
  void LimitPatternPercents(int changed, int other);
  void LimitBurstPercents(int changed);

  // Colour, hue-page and cycling fields (ColourFields.cpp).
  void ValidateColorPropText(int index);
  void SelectHuePropsPage(int page);
  void ShowCycleProp();
  void ValidateCyclePropText(int box, int k);
  void EnableCyclePropControls(bool on);
  void RefreshHueWheel();

  // Display fields (DisplayFields.cpp).
  void InitDisplayControls();
  // Moves the nine display values: 0 store into the dialog, 1 the current
  // template into the dialog, 2 the factory values (render size and filter
  // index also into the store), 3 the dialog into the store, 4 the dialog
  // into the template being written.
  void TransferDisplayProps(int32_t operation);
  // Selects an item of the vertical-offset list (item = offset + 9); an item
  // the list does not hold, as for an offset outside -9 .. 9, leaves the
  // selection as it was.
  void SelectVertOffsetItem(int64_t item);

  // PropertiesDialogView.
  std::optional<std::string> ControlText(std::string_view name, int index = -1) const override;
  std::optional<int32_t> ControlValue(std::string_view name) const override;
  FilterMaskBoxes& MaskBoxes() override { return *this; }
  QLabel& HueWheelPicture() override;
  QLabel& HueWheelImage() override;
  QRectF HueWheelImageRect() const override;
  void PlaceWedgeLine(int line, const LineEnds& ends) override;
  void ShowWedgeLine(int line, bool visible) override;
  bool WedgePageSelected() const override;

  // FilterMaskBoxes: txtFilterRGB(0..2).
  std::string MaskText(int box) const override;
  void SetMaskText(int box, const std::string& text) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void ConnectHandlers();
  // Binds a numeric box of the inventory to its editing rule and, where it
  // has one, to its spin button.
  NumericBox& BindField(std::string_view array, std::string_view spinArray, const FieldSpec& field,
                        std::span<const SpinFieldSpec> spins);
  void ConnectBurstFields();
  void ConnectColourFields();
  void ConnectDisplayFields();
  void FormUnload();
  int MenuBarHeight() const;
  // Places the menu bar and the client area below it, then lays out.
  void PlaceClientArea();
  LineControl* WedgeLine(int line) const;

  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  std::map<std::string, QWidget*, std::less<>> controls_;
  int32_t minClientWidth_ = 0;
  int32_t minClientHeight_ = 0;
  // Set by a linked limit of the burst boxes just before it rewrites another
  // box; the change handling of that box clears it and skips its own limit.
  bool skipFireChange_ = false;
  bool closingByCode_ = false;
};

// Shows the program's properties dialog without making it modal and runs
// until it has closed; the program's exit status.
int ShowPropertiesDialog();

}  // namespace ruvo
