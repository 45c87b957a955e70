/*
 * Works on dialog controls through their Qt object names: the predicates at the top sort controls
 * into frames, lines and menu arrays, and the two switching functions walk the widget tree and act
 * on that sorting. Numeric boxes pass through two stages: the key filters judge one character at a
 * time, and the clamping functions later bring the whole text into range. The list functions fill
 * a list and look entries up by text, answering 0 when nothing matches. The only state kept
 * between calls that changes is the beep hook.
 */
#include "controls/ControlHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "controls/DialogControls.h"
#include "controls/SpinButton.h"
#include "engine/PropertyCycling.h"
#include "engine/ThemeNames.h"
#include "platform/DesignFonts.h"
#include "platform/RegionalSettings.h"
#include "services/NumberText.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

constexpr int32_t kBackspace = 8;
constexpr int kClampingLength = 12;

// A text shorter than the prefix is safe here: substr returns what there is, and the comparison
// fails.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsDigitCode(int32_t code) { return code >= '0' && code <= '9'; }

// The character the user's locale writes between the whole part and the
// fraction; codes are the text's UTF-16 units, as a key press gives them.
bool IsRegionalDecimalSeparator(int32_t code) {
  // Codes outside 1 to 0xFFFF cannot be a single UTF-16 unit, so they are turned away before the
  // cast would cut them down. A separator of more than one unit never matches.
  if (code <= 0 || code > 0xFFFF) return false;
  return QString::fromStdString(RegionalNumberLocale().decimalSeparator) ==
         QString(QChar(static_cast<char16_t>(code)));
}

// A control of a dialog: a widget with a control name. Qt's own inner widgets
// (viewports, scroll bars of lists) have no name or a "qt_" name.
bool IsNamedControl(const QObject& object) {
  const std::string name = object.objectName().toStdString();
  return !name.empty() && !StartsWith(name, "qt_");
}

bool IsFrame(const QWidget& widget) {
  return qobject_cast<const QGroupBox*>(&widget) != nullptr ||
         StartsWith(widget.objectName().toStdString(), "fra");
}

bool IsLine(const QWidget& widget) { return StartsWith(widget.objectName().toStdString(), "lin"); }

bool IsMenuArrayItem(std::string_view name) {
  const std::string_view base = ControlBaseName(name);
  return base == "mnuFileArray" || base == "mnuEditArray" || base == "mnuHelpArray";
}

// Each name in the table must end with a tab, because text after the last tab is not added. A
// table "A\tB\tC\t" gives A, B, C, or B, C with skipNone; without the closing tab, C would be
// lost.
template <typename AddItem>
void AddThemeNames(bool skipNone, AddItem add) {
  const std::string_view table = ThemeNameTable;
  size_t start = 0;
  size_t tab = table.find('\t', start);
  if (skipNone && tab != std::string_view::npos) {
    start = tab + 1;
    tab = table.find('\t', start);
  }
  while (tab != std::string_view::npos) {
    const std::string_view name = table.substr(start, tab - start);
    add(ToQString(name));
    start = tab + 1;
    tab = table.find('\t', start);
  }
}

// The hook is created on first use, so it is valid however early a caller sets it.
std::function<void()>& BeepHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetBeepForTesting(std::function<void()> beep) { BeepHook() = std::move(beep); }

void Beep() {
  if (BeepHook()) {
    BeepHook()();
  } else {
    QApplication::beep();
  }
}

std::string TrimmedText(const QString& text) { return std::string(TrimBlanks(text.toStdString())); }

std::string ControlName(std::string_view base, int index) {
  return std::string(base) + "(" + std::to_string(index) + ")";
}

// The result is a view into the caller's name and must not outlive it. A name without a
// parenthesis comes back whole.
std::string_view ControlBaseName(std::string_view name) {
  const size_t open = name.find('(');
  return open == std::string_view::npos ? name : name.substr(0, open);
}

// The limits are inclusive: with step 0, an upper bound of 998 gives 5 and 999 gives 10.
int16_t SpinSmallChange(int16_t step, int16_t hi) {
  if (step >= 1) return step;
  if (hi <= 100) return 1;
  if (hi <= 998) return 5;
  if (hi <= 9997) return 10;
  return 50;
}

void SetupSpinBox(QLineEdit& box, SpinButton& bar, int16_t lo, int16_t hi, int16_t maxLen,
                  int16_t step) {
  LimitTypedLength(box, kClampingLength);
  int32_t value = 0;
  // On this exit the box keeps its text and the provisional limit of 12, and the bar keeps its old
  // range.
  if (!RoundToLong(LeadingNumber(box.text().toStdString()), value)) return;
  // If this changes the text, textChanged handlers already connected run now, before the bar has
  // its new range.
  box.setText(QString::number(ClampLong(value, lo, hi)));
  LimitTypedLength(box, maxLen);
  bar.SetMin(hi);
  bar.SetMax(lo);
  bar.SetSmallChange(SpinSmallChange(step, hi));
}

std::string ClampedText(std::string_view text, int32_t kind, float lo, float hi) {
  const double number = LeadingNumber(text);
  if (kind == kClampWhole || kind == kClampFrames) {
    // The bounds are rounded like the number, so hi = 2.5 becomes 2 and a text of "7" yields "2",
    // not "3".
    const double low = RoundHalfEven(lo);
    const double high = RoundHalfEven(hi);
    // Clamped before it becomes a whole number, so that a number beyond 32
    // bits takes the nearer bound like any other.
    double whole = RoundHalfEven(number);
    if (whole < low) {
      whole = low;
    } else if (whole > high) {
      whole = high;
    }
    return std::to_string(static_cast<int64_t>(whole));
  }
  if (kind == kClampDecimal) {
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Converting a double beyond the float range is undefined in C++, so such a number becomes an
    // infinity of the same sign first: 1e39 reaches ClampSingle as plus infinity.
    const float single = std::fabs(number) > kFloatMax
                             ? std::copysign(std::numeric_limits<float>::infinity(), number)
                             : static_cast<float>(number);
    return FormatDecimalDot(ClampSingle(single, lo, hi));
  }
  return std::string(text);
}

void ClampTextValue(QLineEdit& box, int32_t kind, float lo, float hi) {
  // Leaving before setText matters for the other kinds: even an unchanged text would lose its
  // cursor position and undo history.
  if (kind != kClampWhole && kind != kClampFrames && kind != kClampDecimal) return;
  box.setText(QString::fromStdString(ClampedText(box.text().toStdString(), kind, lo, hi)));
}

void DigitKeyFilter(int32_t& keyAscii) {
  // A minus sign is refused too, here and in the decimal filter, so neither lets a negative number
  // be typed.
  if (IsDigitCode(keyAscii) || keyAscii == kBackspace) return;
  keyAscii = 0;
  Beep();
}

void DecimalKeyFilter(const QLineEdit& box, int32_t& keyAscii) {
  // This comes before the tests so that a regional comma obeys the point's rules: in a box showing
  // "3.5" a typed comma becomes a second point and is refused.
  if (IsRegionalDecimalSeparator(keyAscii)) keyAscii = '.';
  if (!IsDigitCode(keyAscii) && keyAscii != kBackspace && keyAscii != '.') {
    keyAscii = 0;
    Beep();
    return;
  }
  // A point in the selection is replaced by the typed key, so it does not count.
  const qsizetype points = box.selectedText().contains('.') ? 0 : box.text().count('.');
  // With "1.5" in the box, a point is refused, but it passes when ".5" is selected, since the old
  // point is about to go.
  if (keyAscii == '.' && points >= 1) {
    keyAscii = 0;
    Beep();
  }
}

void SelectActiveText() {
  // Without a focused widget this is null, both casts give null, and nothing happens.
  QWidget* focused = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focused)) {
    if (!line->isReadOnly()) line->selectAll();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focused)) {
    if (!plain->isReadOnly()) plain->selectAll();
  }
}

void EnableFormControls(QWidget& window, bool disable, std::string_view keepName) {
  auto keeps = [keepName](std::string_view name) {
    const std::string_view base = ControlBaseName(name);
    // A keepName without an index keeps a whole control array, while "base(1)" keeps that element
    // alone.
    return base == "cmdCaptureImage" || name == keepName || base == keepName;
  };
  for (QWidget* control : window.findChildren<QWidget*>()) {
    // The menu bar is passed over because disabling it would also block the menus that must stay
    // usable.
    if (!IsNamedControl(*control) || IsLine(*control) || qobject_cast<QMenuBar*>(control)) {
      continue;
    }
    const std::string name = control->objectName().toStdString();
    if (auto* menu = qobject_cast<QMenu*>(control)) {
      if (!IsMenuArrayItem(name)) menu->menuAction()->setEnabled(!disable || keeps(name));
      continue;
    }
    // Frames stay on because Qt disables everything inside a disabled widget, which would take a
    // kept control down with its frame.
    control->setEnabled(IsFrame(*control) || !disable || keeps(name));
  }
  // Menu items are actions, not widgets, so the loop above does not reach them.
  for (QAction* action : window.findChildren<QAction*>()) {
    if (!IsNamedControl(*action)) continue;
    const std::string name = action->objectName().toStdString();
    if (!IsMenuArrayItem(name)) action->setEnabled(!disable || keeps(name));
  }
}

void EnableContainerControls(QWidget& container, bool enabled) {
  container.setEnabled(enabled);
  // Unnamed widgets between the frame and its controls (pages, layout
  // holders) belong to the frame itself; their controls are the frame's.
  std::function<void(QWidget&)> visit = [&](QWidget& holder) {
    for (QWidget* child : holder.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!IsNamedControl(*child)) {
        // Only widgets with an empty name are searched further; those named "qt_..." are Qt's own
        // and are left alone with their contents.
        if (child->objectName().isEmpty()) visit(*child);
        continue;
      }
      if (IsLine(*child) || qobject_cast<QMenu*>(child)) continue;
      // Setting each child, not just the frame, matters when switching on: Qt keeps a child that
      // was disabled by itself disabled when its parent is enabled.
      child->setEnabled(enabled);
      if (IsFrame(*child)) EnableContainerControls(*child, enabled);
    }
  };
  visit(container);
}

void FillFontList(QComboBox& list) {
  // Clearing and refilling moves the current index, so handlers of the selection change can run
  // during this function.
  list.clear();
  // A family made by several foundries is listed once per foundry, as
  // "Family [foundry]"; the family name alone draws with the best of them.
  static const QRegularExpression foundry(QStringLiteral(R"( \[[^\[\]]*\]$)"));
  QStringList families;
  for (QString family : QFontDatabase::families()) {
    family.remove(foundry);
    if (!families.contains(family)) families << family;
  }
  // Families whose names differ only in case are separate entries, and the stable sort keeps them
  // in the order they were found.
  std::stable_sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  list.addItems(families);
}

int FindFontListIndex(const QComboBox& list, std::string_view name) {
  const QString family = ToQString(name);
  QStringList candidates = FontStandIns(family);
  candidates.prepend(family);
  for (const QString& candidate : candidates) {
    const int index = list.findText(candidate, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) return index;
  }
  // A caller cannot tell this 0 from a match at the first entry, and in an empty list it is no
  // valid index.
  return 0;
}

// Skipping the first name shifts the rest: row 0 then holds the table's second name, so row
// numbers differ between the two forms.
void FillThemeList(QComboBox& list, bool skipNone) {
  AddThemeNames(skipNone, [&list](const QString& name) { list.addItem(name); });
}

void FillThemeList(QListWidget& list, bool skipNone) {
  AddThemeNames(skipNone, [&list](const QString& name) { list.addItem(name); });
}

int FindListIndex(const QComboBox& list, std::string_view text) {
  const QString wanted = ToQString(text);
  for (int i = 0; i < list.count(); ++i) {
    if (list.itemText(i) == wanted) return i;
  }
  return 0;
}

int FindListIndex(const QListWidget& list, std::string_view text) {
  const QString wanted = ToQString(text);
  for (int i = 0; i < list.count(); ++i) {
    if (list.item(i)->text() == wanted) return i;
  }
  return 0;
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  // The error_code form reports a missing file through error instead of throwing. An empty file
  // has length 0 and counts as existing.
  const auto length = std::filesystem::file_size(path, error);
  return !error && length != static_cast<std::uintmax_t>(-1);
}

}  // namespace ruvo
