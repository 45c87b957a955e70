/*
 * Builds the properties dialog from a table of control specifications and runs it as the program's
 * main window. The constructor creates the controls, then the menus, then the connections; Load()
 * must follow before show() to size the window and fill in the values. Controls are found by name
 * in one map, which the typed lookups share, so the names in the table and in the code must agree.
 * Every size change goes through PlaceClientArea(), which calls LayoutPropsForm(). OK stores the
 * settings before closing, Cancel just closes, and both pass through closeEvent(), where the
 * placement is saved.
 */
#include "dialogs/PropertiesDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "controls/ControlHelpers.h"
#include "controls/DialogControls.h"
#include "controls/HelpAndLinks.h"
#include "controls/HelpTopics.h"
#include "controls/NumericBox.h"
#include "controls/SpinButton.h"
#include "controls/Twips.h"
#include "controls/WindowPlacement.h"
#include "dialogs/DialogTransfers.h"
#include "dialogs/PropertiesInventory.h"
#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "engine/LibraryBinding.h"
#include "platform/MessageBox.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"

namespace ruvo {
namespace {

// The index goes into the action's object name and to the menu's handler; the caption "-" makes a
// separator.
struct MenuItemSpec {
  int index;
  const char* caption;
};

// The numbers must match the cases of DoFileMenu(); separators take a number too, so the commands
// are 0, 2, 3 and 5.
constexpr std::array<MenuItemSpec, 6> kFileMenu = {{{0, "&Open Template..."},
                                                    {1, "-"},
                                                    {2, "&Save Template"},
                                                    {3, "Save Template &As..."},
                                                    {4, "-"},
                                                    {5, "E&xit"}}};
constexpr std::array<MenuItemSpec, 5> kEditMenu = {{{0, "&Sounds..."},
                                                    {1, "-"},
                                                    {2, "&Reset Properties"},
                                                    {3, "-"},
                                                    {4, "&Advanced Settings..."}}};
// Index and position differ here: after the separator 4 comes 7, so the item at position 5 reaches
// DoHelpMenu() as 7.
constexpr std::array<MenuItemSpec, 10> kHelpMenu = {
    {{0, "&Contents..."},
     {1, "&Search..."},
     {2, "-"},
     {3, "&Diagnostics..."},
     {4, "-"},
     {7, "Ruvo &Feedback..."},
     {8, "&Ruvo Home Page..."},
     {9, "Ruvo &Frequently Asked Questions (FAQ)..."},
     {10, "-"},
     {11, "&About Ruvo Zarurovev..."}}};
constexpr int32_t kResetPropertiesTopic = 610;

// A negative index stands for a single control, which is listed under its plain name; from 0 up
// the name is that of an array element.
std::string NameOf(std::string_view name, int index) {
  return index < 0 ? std::string(name) : ControlName(name, index);
}

QColor LineColourOf(LineColour colour, const QPalette& palette) {
  switch (colour) {
    case LineColour::kBlue:
      return Qt::blue;
    case LineColour::kRed:
      return Qt::red;
    case LineColour::kShadow:
      return palette.color(QPalette::Dark);
    case LineColour::kLight:
      return palette.color(QPalette::Light);
    // Leaves the switch for the return below it, which also serves a value outside the
    // enumeration.
    case LineColour::kBlack:
      break;
  }
  return Qt::black;
}

void PaintBackground(QWidget& widget, QColor colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  // Without this a plain child widget would not fill its area with the palette's colour.
  widget.setAutoFillBackground(true);
}

// Only makes the control, owned by its Qt parent; name, place, flags and help topic are applied by
// BuildControls(). That method uses the result without a null check, so a new ControlKind needs a
// case here.
QWidget* CreateControl(const ControlSpec& s, QWidget& parent) {
  const QString caption = QString::fromStdString(s.caption);
  switch (s.kind) {
    case ControlKind::kFrame: {
      auto* frame = new QGroupBox(caption, &parent);
      // Stacked pages hide the ones behind them.
      frame->setAutoFillBackground(true);
      return frame;
    }
    case ControlKind::kButton: {
      // Enter clicks the focused button, or the default button while the
      // focus is on any other control.
      auto* button = new QPushButton(caption, &parent);
      button->setAutoDefault(true);
      button->setDefault((s.flags & kDefaultButton) != 0);
      return button;
    }
    case ControlKind::kCheckBox: {
      auto* box = new QCheckBox(caption, &parent);
      // Reversing the layout direction puts the box to the right of its text.
      if (s.flags & kTextLeftOfBox) box->setLayoutDirection(Qt::RightToLeft);
      // The user's click turns a greyed box on or off.
      QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
      return box;
    }
    case ControlKind::kLabel:
      return new QLabel(caption, &parent);
    case ControlKind::kTextBox: {
      auto* box = new QLineEdit(&parent);
      // A maxLength of 0 means no limit.
      if (s.maxLength > 0) LimitTypedLength(*box, s.maxLength);
      return box;
    }
    case ControlKind::kList:
      return new QComboBox(&parent);
    case ControlKind::kSpinBar:
      return new SpinButton(&parent);
    case ControlKind::kPicture:
      return new QLabel(&parent);
    case ControlKind::kImage:
      return new ImageControl(&parent);
    case ControlKind::kPreviewPicture:
      // PreviewPicture() dereferences the cast of "picPreview" to this type, so the table must
      // give that control this kind.
      return new FrameView(&parent);
    case ControlKind::kBlock: {
      auto* block = new QWidget(&parent);
      // Filled with the parent's own window colour, so the block covers what lies behind it
      // without standing out.
      PaintBackground(*block, parent.palette().color(QPalette::Window));
      return block;
    }
    case ControlKind::kLine:
      return new LineControl(parent, LineColourOf(s.lineColour, parent.palette()), s.lineWidth);
  }
  return nullptr;
}

}  // namespace

PropertiesDialog::PropertiesDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmProps");
  setWindowTitle(PropertiesWindowCaption());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
  menuBar_ = new QMenuBar(this);
  client_ = new QWidget(this);
  // Must come before ConnectHandlers(), which dereferences controls found in the map that this
  // call fills.
  BuildControls();
  BuildMenus();
  ConnectHandlers();
  InstallHelpKey(*this, HelpPlace{std::string(kPropertiesHelpPage), "window"});
  SetPropertiesDialogInstance(this);
}

PropertiesDialog::~PropertiesDialog() {
  // Clears the registration only while it still names this dialog; one made since by another
  // dialog stays.
  if (PropertiesDialogInstance() == this) SetPropertiesDialogInstance(nullptr);
}

void PropertiesDialog::BuildControls() {
  for (const ControlSpec& s : PropertiesControlInventory()) {
    // The container is looked up among the controls made so far, so a frame must stand in the
    // table before its contents; an entry whose container is not found is left out.
    QWidget* parent = s.container.empty() ? client_ : Control(s.container);
    if (!parent) continue;
    QWidget* control = CreateControl(s, *parent);
    control->setObjectName(QString::fromStdString(s.name));
    if (auto* line = qobject_cast<LineControl*>(control)) {
      // For a line, width and height hold its second end rather than a size: 100, 50, 300, 50 runs
      // from (100, 50) to (300, 50), the order PlaceWedgeLine() uses too.
      line->SetEnds(s.left, s.top, s.width, s.height);
    } else {
      PlaceInTwips(*control, s.left, s.top, s.width, s.height);
    }
    if (s.flags & (kBold | kUnderlined)) {
      // Both attributes are set when either flag is present, so a control that is only underlined
      // does not take over bold type from its parent.
      QFont font = control->font();
      font.setBold((s.flags & kBold) != 0);
      font.setUnderline((s.flags & kUnderlined) != 0);
      control->setFont(font);
    }
    if (s.flags & kBlack) PaintBackground(*control, Qt::black);
    if (s.flags & kOpaque) control->setAutoFillBackground(true);
    // Hidden explicitly, because Qt shows all other children together with the window.
    if (s.flags & kHidden) control->setVisible(false);
    if (s.flags & kDisabled) control->setEnabled(false);
    if (!s.toolTip.empty()) control->setToolTip(QString::fromStdString(s.toolTip));
    if (s.topic != 0) SetHelpContextId(*control, s.topic);
    // The map does not own the controls. emplace() keeps the first entry of a name, so a duplicate
    // would exist on screen but not be found here.
    controls_.emplace(s.name, control);
  }
}

void PropertiesDialog::BuildMenus() {
  struct MenuSpec {
    const char* name;
    const char* caption;
    const char* array;
    std::span<const MenuItemSpec> items;
    void (PropertiesDialog::*handler)(int);
  };
  const std::array<MenuSpec, 3> menus = {{
      {"mnuFile", "&File", "mnuFileArray", kFileMenu, &PropertiesDialog::DoFileMenu},
      {"mnuEdit", "&Edit", "mnuEditArray", kEditMenu, &PropertiesDialog::DoEditMenu},
      {"mnuHelp", "&Help", "mnuHelpArray", kHelpMenu, &PropertiesDialog::DoHelpMenu},
  }};
  for (const MenuSpec& m : menus) {
    QMenu* menu = menuBar_->addMenu(m.caption);
    menu->setObjectName(m.name);
    for (const MenuItemSpec& item : m.items) {
      QAction* action = std::string_view(item.caption) == "-" ? menu->addSeparator()
                                                              : menu->addAction(item.caption);
      // MenuItem() finds the action again by this name.
      action->setObjectName(QString::fromStdString(ControlName(m.array, item.index)));
      // Handler and index are copied into the lambda, since the local table they come from is gone
      // when the item is chosen.
      connect(action, &QAction::triggered, this,
              [this, handler = m.handler, index = item.index] { (this->*handler)(index); });
    }
  }
  if (QAction* reset = MenuItem("mnuEditArray", 2)) {
    SetHelpContextId(*reset, kResetPropertiesTopic);
  }
}

// Runs in the constructor, so the handlers are already connected when Load() sets the first
// values. The controls named here must be in the table with the right type; the lists are
// dereferenced without a check.
void PropertiesDialog::ConnectHandlers() {
  connect(Button("cmdAccept"), &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
  connect(Button("cmdDismiss"), &QPushButton::clicked, this, [this] { cmdDismiss_Click(); });
  OnListClick(*List("cboExtras"), [this] { ShowExtrasPage(0); });
  connect(Button("cmdDispPreview"), &QPushButton::clicked, this,
          [this] { cmdDispPreview_Click(); });
  connect(Button("cmdVideo"), &QPushButton::clicked, this, [this] { cmdVideo_Click(); });
  for (int i = 0; i < 3; ++i) {
    connect(Button("cmdCaptureImage", i), &QPushButton::clicked, this,
            [this, i] { cmdCaptureImage_Click(i); });
  }
  for (int i = 0; i < 2; ++i) {
    connect(Button("cmdHueProps", i), &QPushButton::clicked, this,
            [this, i] { cmdHueProps_Click(i); });
  }
  // Unlike clicked, stateChanged is also emitted when code changes the box.
  connect(CheckBox("chkPlaySounds"), &QCheckBox::stateChanged, this,
          [this] { chkPlaySounds_Click(); });
  OnListClick(*List("cboTheme"), [this] { cboTheme_Click(); });
  connect(CheckBox("chkCycleThemes"), &QCheckBox::stateChanged, this,
          [this] { UpdateThemeCyclingControls(); });
  connect(Button("cmdSetThemes"), &QPushButton::clicked, this, [this] { cmdSetThemes_Click(); });
  ConnectBurstFields();
  ConnectColourFields();
  ConnectDisplayFields();
}

// Typing and leaving the box obey the field's own range, while the arrows use the step and range
// of the matching spin entry. A field without such an entry keeps the rule's default arrow values
// and is bound without a spin button.
NumericBox& PropertiesDialog::BindField(std::string_view array, std::string_view spinArray,
                                        const FieldSpec& field,
                                        std::span<const SpinFieldSpec> spins) {
  NumericBoxRule rule;
  rule.keys = field.decimal ? KeyFilter::Decimal : KeyFilter::Digits;
  rule.clampKind = field.decimal ? kClampDecimal : kClampWhole;
  rule.low = field.low;
  rule.high = field.high;
  const SpinFieldSpec* spin = FindSpinField(spins, field.index);
  if (spin) {
    rule.arrowStep = spin->arrowStep;
    rule.arrowFloor = spin->low;
    rule.arrowCap = spin->high;
  }
  return BindNumericBox(*TextBox(array, field.index), rule,
                        spin ? Spin(spinArray, field.index) : nullptr);
}

void PropertiesDialog::Load() {
  // The smallest client area holds the burst frame beside the colour frame
  // and the preview frame above the bottom buttons.
  const QWidget* mainProps = Control("fraMainProps");
  const QWidget* colourProps = Control("fraColorProps");
  const QWidget* preview = Control("fraPreview");
  const QWidget* accept = Button("cmdAccept");
  const QWidget* dismiss = Button("cmdDismiss");
  // Measured in pixels but kept in twips, the unit of the control table; the users of these two
  // members convert back.
  minClientWidth_ = TwipsFromPixelsX(mainProps->width() + colourProps->width() + 20);
  minClientHeight_ = TwipsFromPixelsY(preview->y() + preview->height() + accept->height() + 8);
  setMinimumSize(PixelsFromTwipsX(minClientWidth_),
                 MenuBarHeight() + PixelsFromTwipsY(minClientHeight_));
  // The designed height down to the bottom buttons; the layout then widens
  // the window to its smallest client area.
  resize(PixelsFromTwipsX(8250), MenuBarHeight() + dismiss->y() + dismiss->height() + 3);
  // Qt holds back the resize event of a hidden window until it is shown, so the layout is run by
  // hand.
  PlaceClientArea();

  InitDisplayControls();
  if (QComboBox* themes = List("cboTheme")) {
    {
      // Filled without a selection, as every list the program fills.
      const QSignalBlocker quiet(themes);
      FillThemeList(*themes, false);
      themes->setCurrentIndex(-1);
    }
    // The blocker has gone out of scope, so this selection is signalled, unlike the filling above.
    SetListIndex(*themes, 0);
  }
  if (QCheckBox* sounds = CheckBox("chkPlaySounds")) {
    // Only the exact text "1" ticks the box; a missing value counts as "0".
    SetCheckValue(*sounds, ReadSettingString("SoundFX", "SoundFX_ON", "0") == "1" ? 1 : 0);
  }
  if (QComboBox* extras = List("cboExtras")) {
    for (std::string_view item : kExtrasPageItems) AddListItem(*extras, QString::fromUtf8(item));
    SetListIndex(*extras, 0);
  }
  if (QComboBox* cycled = List("cboCycleProp")) {
    for (std::string_view item : kCycledPropertyItems) {
      AddListItem(*cycled, QString::fromUtf8(item));
    }
  }
  if (QComboBox* patterns = List("cboFirePattern")) {
    for (std::string_view item : kBurstPatternItems) {
      AddListItem(*patterns, QString::fromUtf8(item));
    }
  }
  // Gives each burst box and its spin button the same range, length limit and step, all from one
  // table entry.
  for (const SpinFieldSpec& s : BurstSpinFields()) {
    SetupSpinBox(*TextBox("txtFire", s.index), *Spin("spnFire", s.index), s.low, s.high,
                 s.maxLength, s.step);
  }
  InitPropsForm(*this);
  // Laid out again in case InitPropsForm() changed the size; the window is still hidden, so no
  // resize event would have done it.
  PlaceClientArea();
}

// The preferred height, not the present one: PlaceClientArea() sets the bar's height from this
// value, and Load() needs it before the bar has been placed.
int PropertiesDialog::MenuBarHeight() const { return menuBar_->sizeHint().height(); }

void PropertiesDialog::PlaceClientArea() {
  const int menuHeight = MenuBarHeight();
  menuBar_->setGeometry(0, 0, width(), menuHeight);
  // The client area gets all that lies below the menu bar; a window lower than the bar gives it
  // height 0 instead of a negative one.
  client_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
  LayoutPropsForm();
}

void PropertiesDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceClientArea();
}

void PropertiesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceClientArea();
}

void PropertiesDialog::LayoutPropsForm() {
  const int width = client_->width();
  const int height = client_->height();
  const int minWidth = PixelsFromTwipsX(minClientWidth_);
  const int minHeight = PixelsFromTwipsY(minClientHeight_);
  if (minWidth > width || minHeight > height) {
    // Grown instead of laid out, unless the size is refused.
    const QSize before = size();
    // Adds just the shortfall: with a minimum width of 560 and a client 500 wide the window grows
    // by 60, and a side that is large enough gains 0.
    resize(this->width() + std::max(0, minWidth - width),
           this->height() + std::max(0, minHeight - height));
    // A changed size starts the layout over with the new client area. If the size did not change,
    // the method goes on with what it has; without this test it would call itself without end.
    if (size() != before) {
      PlaceClientArea();
      return;
    }
  }
  QWidget* preview = Control("fraPreview");
  QWidget* picture = Control("picPreview");
  QWidget* mainProps = Control("fraMainProps");
  QWidget* accept = Button("cmdAccept");
  QWidget* dismiss = Button("cmdDismiss");
  QWidget* video = Button("cmdVideo");
  QWidget* theme = Control("lblTheme");
  // All in pixels: the designed twips are whole pixels apart at every step.
  preview->resize(width - preview->x() - mainProps->width() - 15,
                  client_->height() - preview->y() - accept->height() - 8);
  // The picture keeps its left margin on the right as well, and 5 pixels below it.
  picture->resize(preview->width() - 2 * picture->x(), preview->height() - picture->y() - 5);
  // Leaves 10 pixels between the frames and 5 at the right edge. In a client 600 wide, with the
  // preview at 8 and this frame 200 wide, the preview gets 600 - 8 - 200 - 15 = 377, and this
  // frame runs from 395 to 595.
  mainProps->move(preview->x() + preview->width() + 10, mainProps->y());
  Control("chkCycleThemes")->move(mainProps->x(), Control("chkCycleThemes")->y());
  theme->move(mainProps->x(), theme->y());
  Control("cboTheme")->move(theme->x() + theme->width(), Control("cboTheme")->y());
  video->move(preview->width() - video->width() - 10, video->y());
  // The preview gave up the button's height plus 8 pixels; 5 of them lie above the button, which
  // leaves 3 below it, the margin Load() also adds to the designed height.
  accept->move(accept->x(), preview->y() + preview->height() + 5);
  // Lines up with the right edge of the preview frame, so it has to be placed after that frame is
  // resized.
  dismiss->move(preview->x() + preview->width() - dismiss->width(), accept->y());
}

// The page shown comes from the list's selection; the argument only names the page on which the
// cycle list gets its first entry.
void PropertiesDialog::ShowExtrasPage(int page) {
  const int selected = List("cboExtras")->currentIndex();
  for (int i = 0; i < static_cast<int>(kExtrasPageItems.size()); ++i) {
    QWidget* frame = Control("fraExtras", i);
    if (!frame) continue;
    // The frames lie on top of each other. Lowering all but the selected one leaves it in front,
    // and disabling the others keeps the keyboard focus out of controls that are covered.
    frame->setEnabled(selected == i);
    if (selected != i) frame->lower();
  }
  QComboBox* cycled = List("cboCycleProp");
  // A choice already made in the cycle list is kept.
  if (selected == page && cycled->currentIndex() == -1) SetListIndex(*cycled, 0);
}

void PropertiesDialog::cmdAccept_Click() {
  // The box being edited runs its leave check before anything is stored.
  MoveFocusRunningLeaveCheck(*Button("cmdAccept"));
  // Lets events that are already queued be handled before the values are read and stored.
  QCoreApplication::processEvents();
  // A working copy that could not be stored stays open, so that nothing
  // typed is lost; the user has been told why.
  if (!SaveFormSettings(*this)) return;
  UnloadByCode();
}

void PropertiesDialog::cmdDismiss_Click() { UnloadByCode(); }

// close() calls closeEvent() before it returns, so the mark is up exactly while that handler runs
// and a later close by the user is not taken for the program's own.
void PropertiesDialog::UnloadByCode() {
  closingByCode_ = true;
  close();
  closingByCode_ = false;
}

void PropertiesDialog::closeEvent(QCloseEvent* event) {
  event->accept();
  // Qt sends a close event to a hidden window too; the test keeps FormUnload() from running a
  // second time for a window that is already closed.
  if (!isVisible()) return;
  // Closing from outside the program's code (the close box, the window
  // manager, the session ending) ends a running preview.
  if (!closingByCode_) StopFlag() = true;
  FormUnload();
}

// Runs inside closeEvent(), before Qt hides the window, so the placement saved is that of the
// window as the user last saw it.
void PropertiesDialog::FormUnload() {
  RestoreCursor();
  SaveFormPlacement(*this, kPlacementMain);
  QuitHelp();
}

// QDialog would answer Escape with reject(), which hides the window without a close event and so
// would pass by FormUnload(). Clicking the button instead takes the normal way out, or stops the
// preview.
void PropertiesDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // The cancel button: the preview button while the preview runs.
    QPushButton* cancel = Button(PreviewRunning() ? "cmdDispPreview" : "cmdDismiss");
    // When the button is hidden or disabled, Escape does nothing, yet the key still counts as
    // handled.
    if (cancel && cancel->isEnabled() && cancel->isVisible()) cancel->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Gives null for an unknown name. The typed lookups below pass the result through qobject_cast, so
// they give null for a control of another type as well.
QWidget* PropertiesDialog::Control(std::string_view name, int index) const {
  const auto found = controls_.find(NameOf(name, index));
  return found == controls_.end() ? nullptr : found->second;
}

QLineEdit* PropertiesDialog::TextBox(std::string_view name, int index) const {
  return qobject_cast<QLineEdit*>(Control(name, index));
}

QCheckBox* PropertiesDialog::CheckBox(std::string_view name) const {
  return qobject_cast<QCheckBox*>(Control(name));
}

QComboBox* PropertiesDialog::List(std::string_view name) const {
  return qobject_cast<QComboBox*>(Control(name));
}

QPushButton* PropertiesDialog::Button(std::string_view name, int index) const {
  return qobject_cast<QPushButton*>(Control(name, index));
}

SpinButton* PropertiesDialog::Spin(std::string_view name, int index) const {
  return qobject_cast<SpinButton*>(Control(name, index));
}

QMenu* PropertiesDialog::Menu(std::string_view name) const {
  return menuBar_->findChild<QMenu*>(QString::fromUtf8(name.data(), name.size()));
}

// findChild() searches all levels, so the action is found inside its menu; the number is the one
// from the menu table, not the position.
QAction* PropertiesDialog::MenuItem(std::string_view array, int index) const {
  return menuBar_->findChild<QAction*>(QString::fromStdString(ControlName(array, index)));
}

// Returns a reference without a check, so it may be called only after BuildControls() has made the
// picture.
FrameView& PropertiesDialog::PreviewPicture() const {
  return *qobject_cast<FrameView*>(Control("picPreview"));
}

LineControl* PropertiesDialog::WedgeLine(int line) const {
  return qobject_cast<LineControl*>(Control("linWedge", line));
}

bool PropertiesDialog::SetText(std::string_view name, int index, std::string_view text) {
  QLineEdit* box = TextBox(name, index);
  if (!box) return false;
  box->setText(ToQString(text));
  return true;
}

// A missing box and an empty one both give the empty text; ControlText() tells them apart.
std::string PropertiesDialog::Text(std::string_view name, int index) const {
  const QLineEdit* box = TextBox(name, index);
  return box ? box->text().toStdString() : std::string();
}

// No value means that there is no such text box; a box without text gives an empty string.
std::optional<std::string> PropertiesDialog::ControlText(std::string_view name, int index) const {
  const QLineEdit* box = TextBox(name, index);
  if (!box) return std::nullopt;
  return box->text().toStdString();
}

// A check box gives its check value and a list its row, -1 with nothing selected; any other
// control, or none, gives no value.
std::optional<int32_t> PropertiesDialog::ControlValue(std::string_view name) const {
  if (const QCheckBox* box = CheckBox(name)) return CheckValue(*box);
  if (const QComboBox* list = List(name)) return list->currentIndex();
  return std::nullopt;
}

QLabel& PropertiesDialog::HueWheelPicture() {
  return *qobject_cast<QLabel*>(Control("picHueWheel"));
}

QLabel& PropertiesDialog::HueWheelImage() { return *qobject_cast<QLabel*>(Control("imgHueWheel")); }

// Relative to the image's parent, converted from pixels to twips.
QRectF PropertiesDialog::HueWheelImageRect() const {
  const QRect r = Control("imgHueWheel")->geometry();
  return QRectF(TwipsFromPixelsX(r.x()), TwipsFromPixelsY(r.y()), TwipsFromPixelsX(r.width()),
                TwipsFromPixelsY(r.height()));
}

void PropertiesDialog::PlaceWedgeLine(int line, const LineEnds& ends) {
  if (LineControl* l = WedgeLine(line)) l->SetEnds(ends.x1, ends.y1, ends.x2, ends.y2);
}

void PropertiesDialog::ShowWedgeLine(int line, bool visible) {
  if (LineControl* l = WedgeLine(line)) l->setVisible(visible);
}

// The bold caption of the second tab is itself the record of the open page, so changing that font
// elsewhere would change the answer.
bool PropertiesDialog::WedgePageSelected() const {
  const QPushButton* tab = Button("cmdHueProps", 1);
  return tab && tab->font().bold();
}

std::string PropertiesDialog::MaskText(int box) const { return Text("txtFilterRGB", box); }

void PropertiesDialog::SetMaskText(int box, const std::string& text) {
  SetText("txtFilterRGB", box, text);
}

int ShowPropertiesDialog() {
  // Deleted only after the event loop has ended: no loop that uses it is
  // on the stack then.
  auto* dialog = new PropertiesDialog;
  // Before show(), so that the window appears at its final size with its values in place.
  dialog->Load();
  dialog->show();
  // Without the rendering library the preview stays black: say why, once.
  QTimer::singleShot(0, dialog, [] {
    // The timer fires only once the event loop runs, after show(), and it is tied to the dialog,
    // so it is dropped if the dialog is gone by then.
    if (!RuvoLibrary()) {
      ShowMessageBox(kProductTitle, RuvoLibraryMissingText(), MessageIcon::Warning);
    }
  });
  // By Qt's default the loop ends when the last visible window is closed, so closing this dialog
  // ends the program's run.
  const int status = QApplication::exec();
  delete dialog;
  return status;
}

}  // namespace ruvo
