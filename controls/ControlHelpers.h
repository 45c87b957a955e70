// Operations that every dialog of the program shares: binding a numeric text
// box to its spin button, the key filters of numeric boxes, clamping a box's
// value, selecting a box's text on entry, switching a window's or a frame's
// controls on and off, font and theme lists, and a file test.
//
// Controls are found by their object names, which are the control names;
// element i of a control array is named "base(i)" (ControlName).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace ruvo {

class SpinButton;

// A text of the program as a Qt text, and a control's text without the
// blanks before and after it.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string TrimmedText(const QString& text);

// "base(index)": the object name of element index of a control array.
std::string ControlName(std::string_view base, int index);
// The name without its "(index)": the control array a control belongs to.
std::string_view ControlBaseName(std::string_view name);

// Binds a box to its spin button at window load: the box's text becomes its
// whole-number value clamped to lo..hi, the user can type at most maxLen
// characters (LimitTypedLength), the bar runs from hi at the top arrow to lo at the bottom one,
// and one click moves it by step (step 0 or less: 1 up to an upper bound of
// 100, 5 up to 998, 10 up to 9997, else 50). Stops at a value that is no
// 32-bit number, keeping what it changed before.
void SetupSpinBox(QLineEdit& box, SpinButton& bar, int16_t lo, int16_t hi, int16_t maxLen,
                  int16_t step);
// The small change SetupSpinBox gives a bar for a step and an upper bound.
int16_t SpinSmallChange(int16_t step, int16_t hi);

// Kinds of ClampTextValue.
constexpr int32_t kClampWhole = 0;
constexpr int32_t kClampDecimal = 1;
constexpr int32_t kClampFrames = 2;  // a whole number, as kClampWhole
constexpr int32_t kClampNone = -1;   // any other kind leaves the text alone

// Rewrites the box's text as its leading number clamped to lo..hi: for the
// whole kinds rounded (halves to even) and clamped to the rounded bounds, a
// number beyond 32 bits to the nearer bound; for the decimal kind as a 32-bit
// float written by FormatDecimalDot (services/NumberText.h).
void ClampTextValue(QLineEdit& box, int32_t kind, float lo, float hi);
// The clamped text itself, for callers that hold a text rather than a box.
std::string ClampedText(std::string_view text, int32_t kind, float lo, float hi);

// Key filters, given the character code of a typed key; a refused key
// becomes 0 and the system beeps. Digits and Backspace (8) pass; the decimal
// filter also passes one point per text (a point in the selection does not
// count, since typing replaces the selection). The decimal separator of the
// user's locale (the comma of a German desktop) is typed as that point: the
// code becomes "." and the box, which holds its numbers with a point, takes
// a point in its place.
void DigitKeyFilter(int32_t& keyAscii);
void DecimalKeyFilter(const QLineEdit& box, int32_t& keyAscii);

// The system beep of the key filters; tests put a counter in its place (an
// empty function brings the real beep back).
void Beep();
void SetBeepForTesting(std::function<void()> beep);

// Selects the whole text of the focused text box unless it is read-only.
void SelectActiveText();

// Switches every control of the window on (disable false) or off, except
// that frames (group boxes and widgets named "fra...") stay on, and so do
// the capture buttons "cmdCaptureImage(i)" and the control named keepName.
// Line controls ("lin...") and the items of the menu arrays mnuFileArray,
// mnuEditArray and mnuHelpArray (actions named "mnuFileArray(i)" ...) are
// left alone; top-level menus (QMenu widgets named "mnu...") are switched.
void EnableFormControls(QWidget& window, bool disable, std::string_view keepName);

// Switches a frame and every control inside it, nested frames included.
void EnableContainerControls(QWidget& container, bool enabled);

// Clears the list and adds the names of all screen fonts, sorted, each
// family once (whatever foundries make it).
void FillFontList(QComboBox& list);
// Index of the font entry equal to name (case-sensitive); for a Windows
// family that is not installed, the entry of its first installed stand-in
// (the family the name resolves to when drawn); 0 when there is neither.
int FindFontListIndex(const QComboBox& list, std::string_view name);
// Adds the built-in themes' display names, with or without "< NONE >"
// (25 or 24 items), without clearing the list first.
void FillThemeList(QComboBox& list, bool skipNone);
void FillThemeList(QListWidget& list, bool skipNone);

// Index of the first entry equal to text (case-sensitive); 0 when none is.
int FindListIndex(const QComboBox& list, std::string_view text);
int FindListIndex(const QListWidget& list, std::string_view text);

// True when the length of the file at path can be read: an existing file
// that is not a folder. Never fails.
bool FileExists(const std::string& path);

}  // namespace ruvo
