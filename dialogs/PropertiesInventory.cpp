/*
 * Describes the properties dialog as a flat list of control records and creates no window itself.
 * Constant tables hold the numeric boxes with their ranges and spin bindings, and the layout
 * functions turn those rows, together with fixed entries, into records through one collector.
 * PropertiesControlInventory runs the layout functions in a set order, because a record's place in
 * the list decides what is created first and what is drawn over what. The lookup functions read
 * the same tables, so a row's index ties together its label, its box, its spin bar and its page.
 * Nothing is kept between calls: each one builds a fresh list.
 */
#include "dialogs/PropertiesInventory.h"

#include "controls/ControlHelpers.h"

namespace ruvo {
namespace {

// clang-format off
constexpr std::array<FieldSpec, 55> kBurstFields = {{
  {0,  "Shells (1 - 99):",                     2, 1010, false, 1,    99,    false},
  {1,  "Sparks per Shell (10 - 9999):",        4, 1015, false, 10,   9999,  false},
  {2,  "Min. Spark Trail Length (1 - 99):",    2, 1020, false, 1,    99,    false},
  {3,  "Spark Burst Symmetry (0.0 - 1.0):",    5, 1030, true,  0,    1,     false},
  {4,  "Spark Emit Speed (0.1 - 99):",         5, 1035, true,  0.1f, 99.9f, true},
  {5,  "Spark Persistence (0.25 - 0.99):",     5, 1040, true,  0.25f, 0.99f, true},
  {6,  "Vertical Gravity (0.0 - 9.9):",        5, 1050, true,  0,    9.9f,  false},
  {7,  "Extent Magnitude (1 - 99):",           2, 1060, false, 1,    99,    false},
  {8,  "Atmospheric Damping (0.0 - 1.0):",     5, 1070, true,  0,    1,     true},
  {9,  "Burst Hue Wedge Angle (0 - 360):",     3, 265,  false, 0,    360,   false},
  {10, "Launch Display Percent (0 - 100):",    3, 1110, false, 0,    100,   true},
  {11, "Sparks per Launch (10 - 999):",        3, 1120, false, 10,   999,   true},
  {12, "Spark Emit Radius (0.25 - 99.9):",     5, 1130, true,  0.25f, 99.9f, true},
  {13, "Steps during Launch (1 - 999)",        3, 1140, false, 1,    999,   false},
  {14, "Persistence Start (0.01 - 0.99):",     5, 1150, true,  0.01f, 0.99f, false},
  {15, "Persistence End (0.01 - 0.99):",       5, 1151, true,  0.01f, 0.99f, false},
  {16, "Momentum Persist (0.5 - 0.999):",      5, 1152, true,  0.5f, 0.999f, false},
  {20, "Standard Burst Percent (0 - 100):",    3, 1205, false, 0,    100,   false},
  {21, "B-Spline Burst Percent (0 - 100):",    3, 1210, false, 0,    100,   false},
  {22, "B-Spline Controls Points (4 - 99):",   2, 1220, false, 4,    99,    false},
  {23, "Geometric Burst Percent (0 - 100):",   3, 1230, false, 0,    100,   false},
  {30, "Multi-Burst Percent (0 - 100):",       3, 1310, false, 0,    100,   false},
  {31, "Frame Age to Multi-Burst (5 - 99):",   2, 1320, false, 5,    99,    false},
  {32, "Shells per Multi-Burst (1 - 99):",     2, 1330, false, 1,    99,    false},
  {33, "Shell Size Magnitude (1 - 9999):",     4, 1331, false, 1,    9999,  false},
  {34, "Shell Brightness (0 - 100):",          3, 1332, false, 0,    100,   false},
  {40, "Jet-Burst Percent (0 - 100):",         3, 1410, false, 0,    100,   false},
  {41, "Min. Age to Decay (5 - 99):",          2, 1420, false, 5,    99,    false},
  {42, "Jets per Burst (1 - 99):",             2, 1430, false, 1,    99,    false},
  {43, "Spark Emit Radius (0.25 - 99.9):",     5, 1440, true,  0.25f, 99.9f, false},
  {44, "Spark Persistence (0.25 - 0.99):",     5, 1441, true,  0.25f, 0.99f, false},
  {45, "Spark Brightness (0 - 100):",          3, 1442, false, 0,    100,   false},
  {50, "Scintillator Percent (0 - 100):",      3, 1510, false, 0,    100,   false},
  {51, "Style:  Max. Pattern Size (1 - 9):",   1, 1520, false, 1,    9,     false},
  {52, "Star Size Magnitude (1 - 9999):",      4, 1521, false, 1,    9999,  false},
  {53, "Star Brightness (0 - 100):",           3, 1522, false, 0,    100,   false},
  {60, "Sparkle-Burst Percent (0 - 100):",     3, 1610, false, 0,    100,   false},
  {61, "Frame Age to Sparkle-Burst (5 - 99):", 2, 1620, false, 5,    99,    false},
  {62, "Pixels per Sparkle-Burst (1 - 30):",   2, 1630, false, 1,    30,    false},
  {63, "Spark Size Magnitude (1 - 9999):",     4, 1631, false, 1,    9999,  false},
  {64, "Spark Brightness (0 - 100):",          3, 1632, false, 0,    100,   false},
  {70, "Ring-Burst Percent (0 - 100):",        3, 1710, false, 0,    100,   false},
  {71, "Embedded Rings (1 - 99):",             2, 1711, false, 1,    99,    false},
  {72, "Band Width in Degrees (0 - 180):",     3, 1712, false, 0,    180,   false},
  {80, "Twister-Burst Percent (0 - 100):",     3, 1750, false, 0,    100,   false},
  {81, "Twister Spark Elements (1 - 99):",     2, 1751, false, 1,    99,    false},
  {82, "Spark Rotation Degrees (0 - 90):",     2, 1752, false, 0,    90,    false},
  {83, "Spark Burst Radius (0.1 - 99.9):",     5, 1753, true,  0.1f, 99.9f, false},
  {84, "Spark Rotation Radius (1 - 999):",     3, 1754, false, 1,    999,   false},
  {85, "Spark Persistence (0.25 - 0.99):",     5, 1755, true,  0.25f, 0.99f, false},
  {90, "Decaying Star Percent (0 - 100):",     3, 1760, false, 0,    100,   false},
  {91, "Decaying Stars (1 - 99):",             3, 1761, false, 1,    99,    false},
  {92, "Maximum Size (1 - 9999):",             4, 1762, false, 1,    9999,  false},
  {93, "Maximum Frames (1 - 999):",            3, 1763, false, 1,    999,   false},
  {94, "Decay Star Brightness (0 - 100):",     3, 1764, false, 0,    100,   false},
}};

// The tens digit of the index picks the page: 0 to 3 go to the hue cone page, 10 to 14 to the
// dynamics page, where index minus 10 is the row. Row 3 needs four characters for its three digits
// because the minus sign counts.
constexpr std::array<FieldSpec, 9> kColourFields = {{
  {0,  "Hue Cone Brightness (0 - 100):",  3, 250, false, 0,    100,   false},
  {1,  "Hue Darkness Fade (0 - 100):",    3, 251, false, 0,    100,   false},
  {2,  "Hue Brightness Bias (0 - 999):",  3, 252, false, 0,    999,   false},
  {3,  "Hue Twist Angle (-999 - 999):",   4, 253, false, -999, 999,   false},
  {10, "Minimum Hue Wedge (0-360):",      3, 260, false, 0,    360,   false},
  {11, "Maximum Hue Wedge (0-360):",      3, 261, false, 0,    360,   false},
  {12, "Hue Wedge Frames (1-99999):",     5, 262, false, 1,    99999, false},
  {13, "Hue Cycle Frames (1.0-99999):",   7, 263, true,  1,    99999, false},
  {14, "Hue Wheel Start Angle (0-360):",  3, 264, false, 0,    360,   false},
}};

// Low, high and length repeat those of the same index in kBurstFields, so a changed range has to
// be changed in both tables. A row here also makes AddBurstFrame add the spin bar and narrow the
// box for it.
constexpr std::array<SpinFieldSpec, 5> kBurstSpinFields = {{
  {0, 1, 99, 2, 0, 1},
  {1, 10, 9999, 4, 0, 10},
  {2, 1, 99, 2, 0, 1},
  {7, 1, 99, 2, 0, 1},
  {9, 0, 360, 3, 5, 5},
}};

// AddColourFrame gives a spin bar to each colour field below index 10 without looking here, so
// these rows must keep matching the cone rows 0 to 3. The members are int16_t: a limit such as the
// 99999 of the hue cycle field would not fit.
constexpr std::array<SpinFieldSpec, 4> kColourSpinFields = {{
  {0, 0, 100, 3, 0, 1},
  {1, 0, 100, 3, 0, 1},
  {2, 0, 999, 3, 0, 10},
  {3, -999, 999, 4, 5, 5},
}};

// clang-format on

constexpr int32_t kRowHeight = 285;

// Fills in what each control has. Maximum length, help topic, tool tip, flags and line style keep
// their defaults from ControlSpec until the caller sets them.
ControlSpec MakeControlSpec(std::string name, ControlKind kind, std::string container,
                            std::string caption, int32_t left, int32_t top, int32_t width,
                            int32_t height) {
  ControlSpec s;
  s.name = std::move(name);
  s.kind = kind;
  s.container = std::move(container);
  s.caption = std::move(caption);
  s.left = left;
  s.top = top;
  s.width = width;
  s.height = height;
  return s;
}

// Collects the records of one inventory. The order of the calls is the order of the result, so a
// frame must be added before its contents, and a control before one that is to cover it.
struct Inventory {
  std::vector<ControlSpec> controls;

  // Returns the stored record so that a caller can set the rarer members, such as maxLength or
  // toolTip. The reference points into the vector and holds only until the next Add, which may
  // move the records; use it at once and do not keep it.
  ControlSpec& Add(std::string name, ControlKind kind, std::string container, std::string caption,
                   int32_t left, int32_t top, int32_t width, int32_t height, int32_t topic = 0,
                   uint16_t flags = 0) {
    ControlSpec s = MakeControlSpec(std::move(name), kind, std::move(container), std::move(caption),
                                    left, top, width, height);
    s.topic = topic;
    s.flags = flags;
    controls.push_back(std::move(s));
    return controls.back();
  }
  // A line from (x1, y1) to (x2, y2), kept in the rectangle's fields.
  void Line(std::string name, std::string container, LineColour colour, int16_t width,
            uint16_t flags, int32_t x1 = 0, int32_t y1 = 0, int32_t x2 = 0, int32_t y2 = 0) {
    // The second end travels through the width and height parameters, so those two members are
    // coordinates here, not a size. The lower menu rule is stored as 0, 15, 24000, 15: a level
    // line at 15, not a box 15 twips high.
    ControlSpec& s =
        Add(std::move(name), ControlKind::kLine, std::move(container), "", x1, y1, x2, y2);
    s.lineColour = colour;
    s.lineWidth = width;
    s.flags = flags;
  }
  // A numeric box and its label; the label lies under the box.
  void Field(std::string_view array, const FieldSpec& f, const std::string& container,
             int32_t labelLeft, int32_t labelWidth, int32_t boxLeft, int32_t boxTop,
             int32_t boxWidth, int32_t boxHeight, int32_t labelTop) {
    // An array name other than txtFire gets its labels from lblColorProps. Label and box share the
    // index, so txtFire(20) belongs to lblFire(20).
    const std::string label = array == "txtFire" ? "lblFire" : "lblColorProps";
    // The underline goes on the label, since the box has no caption to carry it, and the help
    // topic goes on the box alone.
    Add(ControlName(label, f.index), ControlKind::kLabel, container, std::string(f.caption),
        labelLeft, labelTop, labelWidth, 240, 0, f.underlined ? kUnderlined : 0);
    // Taken after the label is in the list; a reference to the box obtained before another Add
    // could be left dangling.
    ControlSpec& box = Add(ControlName(array, f.index), ControlKind::kTextBox, container, "",
                           boxLeft, boxTop, boxWidth, boxHeight, f.topic);
    box.maxLength = f.maxLength;
  }
};

// The burst boxes of page p (1..9): indexes 10p .. 10p + 9.
std::vector<const FieldSpec*> PageFields(int page) {
  // Integer division groups the indexes: 20 to 23 all give 2. The pointers lead into the constant
  // table and stay valid for the whole run. Page 0 would return the ten boxes that AddBurstFrame
  // places itself, so it is not asked for.
  std::vector<const FieldSpec*> fields;
  for (const FieldSpec& f : kBurstFields) {
    if (f.index / 10 == page) fields.push_back(&f);
  }
  return fields;
}

// Lays out the two hue pages, the hue wheel with its wedge lines, and the buttons above them.
void AddColourFrame(Inventory& inv) {
  inv.Add("fraColorProps", ControlKind::kFrame, "", "", 60, 300, 5025, 2250);
  // The patch spans the frame's full width from 225 to 435 and so covers its upper edge at 300. It
  // has to follow the frame to hide that edge and precede the buttons, which reach down to 405 and
  // would otherwise be covered too.
  inv.Add("picFrameBlocker", ControlKind::kBlock, "", "", 60, 225, 5025, 210);
  inv.Add("picButtonBlock", ControlKind::kBlock, "", "", 195, 375, 1095, 90);
  inv.Add(ControlName("cmdHueProps", 0), ControlKind::kButton, "", "Hue Cone", 180, 90, 1125, 315,
          259, kBold);
  inv.Add(ControlName("cmdHueProps", 1), ControlKind::kButton, "", "Hue Dynamics", 1320, 90, 1560,
          315);

  const std::string frame = "fraColorProps";
  const std::string page0 = ControlName("fraHueProps", 0);
  const std::string page1 = ControlName("fraHueProps", 1);
  inv.Add(page0, ControlKind::kFrame, frame, "", 60, 120, 3180, 1815);
  // Both pages take the same rectangle, so the second starts hidden and the cone page is the one
  // seen first.
  inv.Add(page1, ControlKind::kFrame, frame, "", 60, 120, 3180, 1815, 0, kHidden);
  // One loop serves both pages. Index 12, for example, is not a cone field, so its row is 2, its
  // top 60 + 330 * 2 = 720 and its box starts at 2490.
  for (const FieldSpec& f : kColourFields) {
    const bool cone = f.index < 10;
    const int32_t row = cone ? f.index : f.index - 10;
    const int32_t top = 60 + 330 * row;
    // The label starts at 30 and is boxLeft - 45 wide, so it ends 15 twips before the box on
    // either page: at 2325 for a box at 2340, at 2475 for one at 2490.
    const int32_t boxLeft = cone ? 2340 : 2490;
    // The labels start nearer the page's edge than designed, so that the
    // longest one ends before its box.
    inv.Field("txtColorProps", f, cone ? page0 : page1, 30, boxLeft - 45, boxLeft, top,
              cone ? 615 : 675, kRowHeight, top + 45);
    // The dynamics boxes have no spin bar. On the cone page the bar ends at 2940 + 192 = 3132,
    // just inside the page width of 3180.
    if (cone) {
      inv.Add(ControlName("spnHue", f.index), ControlKind::kSpinBar, page0, "", 2940, top, 192,
              kRowHeight);
    }
  }
  inv.Add("imgHueWheel", ControlKind::kImage, frame, "", 3270, 180, 1650, 1650);
  // Begins where the image ends, 3270 + 1650 = 4920, and runs past the frame's width of 5025. It
  // starts hidden, so the overhang does not show.
  inv.Add("picHueWheel", ControlKind::kPicture, frame, "", 4920, 180, 1650, 1650, 0,
          kHidden | kBlack);
  inv.Add("lblHueWedgeLegend", ControlKind::kLabel, frame,
          "Black=Current angle; Blue/Red=min/max wedge", 120, 1950, 3660, 240);
  inv.Add("chkPlaySounds", ControlKind::kCheckBox, frame, "Play Sounds?", 3660, 1965, 1330, 195,
          451);
  // The current angle in black, the inner wedge in blue, the outer in red.
  const std::array<std::pair<LineColour, int16_t>, 5> wedgeLines = {{{LineColour::kBlack, 1},
                                                                     {LineColour::kBlue, 2},
                                                                     {LineColour::kBlue, 2},
                                                                     {LineColour::kRed, 3},
                                                                     {LineColour::kRed, 3}}};
  // The position in wedgeLines is the index of the line: 0 is black, 1 and 2 are blue, 3 and 4 are
  // red. Each line starts hidden with both ends at 0, so it needs ends as well as showing. Being
  // added after the wheel image, the lines lie over it.
  for (int i = 0; i < 5; ++i) {
    inv.Line(ControlName("linWedge", i), frame, wedgeLines[i].first, wedgeLines[i].second, kHidden);
  }
}

// Lays out the resolution, filter and blending controls. Its text boxes are in neither field
// table, so they get a maximum length here but no numeric range.
void AddDisplayFrame(Inventory& inv) {
  const std::string frame = "fraDirectX";
  inv.Add(frame, ControlKind::kFrame, "", "Saver Resolution", 60, 2580, 5025, 990);
  inv.Add("cboResolution", ControlKind::kList, frame, "", 120, 240, 1320, 315, 270);
  // The two captions on the frame's top line hide it, as the frame's own
  // caption does.
  inv.Add("lblFilteringEffect", ControlKind::kLabel, frame, "Filtering Effect:", 1530, 0, 1215, 195,
          0, kOpaque);
  // Shares help topic 275 with the three colour boxes beside it, which belong to the same setting
  // group.
  inv.Add("cboFilterEffect", ControlKind::kList, frame, "", 1530, 240, 1980, 315, 275);
  inv.Add("lblFilterRGB", ControlKind::kLabel, frame, "Red   Green  Blue", 3570, 0, 1405, 195, 0,
          kOpaque);
  // The boxes are 450 wide and stand edge to edge: 3570 + 450 = 4020 and 4020 + 450 = 4470. A new
  // width needs new left edges.
  const std::array<int32_t, 3> maskLefts = {3570, 4020, 4470};
  for (int i = 0; i < 3; ++i) {
    inv.Add(ControlName("txtFilterRGB", i), ControlKind::kTextBox, frame, "", maskLefts[i], 240,
            450, 315, 275)
        .maxLength = 3;
  }
  // The label reaches 120 + 2595 = 2715, under the box that starts at 2640. The box must therefore
  // be added after it, or the label would cover its left edge.
  inv.Add("lblDesktopPercent", ControlKind::kLabel, frame, "Desktop Percent / Blend Frames:", 120,
          660, 2595, 240);
  inv.Add(ControlName("txtDesktopBlend", 0), ControlKind::kTextBox, frame, "", 2640, 600, 405, 315,
          277)
      .maxLength = 2;
  inv.Add(ControlName("txtDesktopBlend", 1), ControlKind::kTextBox, frame, "", 3060, 600, 450, 315,
          277)
      .maxLength = 3;
  // This label too runs under its box, to 4515 against 4470, and so comes first.
  inv.Add("lblBlendingMult", ControlKind::kLabel, frame, "Blending:", 3570, 660, 945, 240, 0,
          kUnderlined);
  inv.Add("txtBlendMult", ControlKind::kTextBox, frame, "", 4470, 600, 450, 300, 271).maxLength = 3;
}

// Lays out the preview picture and the buttons along the frame's upper edge.
void AddPreviewFrame(Inventory& inv) {
  const std::string frame = "fraPreview";
  inv.Add(frame, ControlKind::kFrame, "", "", 60, 3600, 5025, 4170, 295);
  inv.Add("picPreview", ControlKind::kPreviewPicture, frame, "", 120, 300, 4800, 3780, 0, kBlack);
  // Lies across the upper right corner of the preview picture, which it follows in the list so
  // that it is drawn on top when shown.
  inv.Add("picScreenCapture", ControlKind::kPicture, frame, "", 4200, 180, 735, 675, 0, kHidden);
  inv.Add("cmdDispPreview", ControlKind::kButton, frame, "Preview", 120, 0, 1260, 300, 635)
      .toolTip = "Display effects in the Preview window for the current properties";
  // Occupies 1560 to 3495 on the same row as the hidden capture buttons, which start at 1620. If
  // both were visible they would overlap.
  inv.Add("cmdVideo", ControlKind::kButton, frame, "Create Video Files...", 1560, 0, 1935, 300);
  struct Capture {
    const char* caption;
    int32_t left, width;
    const char* tip;
  };
  const std::array<Capture, 3> captures = {{
      {"Set Clipboard", 1620, 1260, "Capture preview image to the Clipboard"},
      {"Set Desktop", 2880, 1140, "Set the Desktop Wallpaper to preview image"},
      {"Save File", 4020, 915, "Save preview image to Bitmap file in your Pictures folder"},
  }};
  // The position in captures becomes the index of the button in its control array, so reordering
  // the rows changes which index stands for which action. The buttons adjoin: 1620 + 1260 = 2880
  // and 2880 + 1140 = 4020.
  for (int i = 0; i < 3; ++i) {
    inv.Add(ControlName("cmdCaptureImage", i), ControlKind::kButton, frame, captures[i].caption,
            captures[i].left, 0, captures[i].width, 300, 0, kHidden)
        .toolTip = captures[i].tip;
  }
}

// Fills extras page 0. Everything below the check box starts disabled, and the check box itself
// does not, so that cycling can be switched on from here.
void AddCyclingPage(Inventory& inv, const std::string& page) {
  const std::string frame = "fraCycleProps";
  inv.Add(frame, ControlKind::kFrame, page, "", 120, 360, 3375, 1680);
  inv.Add("chkCycleProps", ControlKind::kCheckBox, frame, "Use Property Cycling", 120, 90, 3135,
          240, 1090);
  inv.Add("lblCycleProp", ControlKind::kLabel, frame, "Property:", 120, 450, 855, 240, 0,
          kDisabled);
  inv.Add("cboCycleProp", ControlKind::kList, frame, "", 1020, 390, 2235, 315, 1091, kDisabled);
  const std::array<const char*, 3> captions = {
      "Cyclic Low Point (0 - 100):", "Cycling High Point (0 - 100):",
      "Frames per Cycle (1 - 99999):"};
  // Matches the captions: three characters hold 100, five hold 99999.
  const std::array<int16_t, 3> lengths = {3, 3, 5};
  for (int i = 0; i < 3; ++i) {
    // The rows start at 750, 1065 and 1380; the last box ends at 1665, within the inner frame's
    // height of 1680. Help topics count up with the row, from 1092 to 1094.
    const int32_t top = 750 + 315 * i;
    inv.Add(ControlName("lblCycleProps", i), ControlKind::kLabel, frame, captions[i], 120, top + 45,
            2340, 240, 0, kDisabled);
    inv.Add(ControlName("txtCycleProps", i), ControlKind::kTextBox, frame, "", 2520, top, 735,
            kRowHeight, 1092 + i, kDisabled)
        .maxLength = lengths[i];
  }
}

// Fills one of the extras pages 1 to 9: first its numeric fields from the table, then the extra
// controls that some pages have below them.
void AddBurstPage(Inventory& inv, int page, const std::string& container) {
  // Rows 330 twips apart; on the pattern page the rows leave room between
  // the standard burst and the spline boxes and above the geometric one.
  const std::array<int32_t, 4> patternTops = {360, 750, 1080, 1470};
  // Counts the fields placed so far. On page 2 it indexes patternTops, which has one entry for
  // each of the fields 20 to 23; a further field in the twenties needs another entry there.
  int row = 0;
  for (const FieldSpec* f : PageFields(page)) {
    // On page 1 the seventh and last field starts at 360 + 330 * 6 = 2340 and ends at 2625, within
    // the page height of 2730. One more row would not fit.
    const int32_t top = page == 2 ? patternTops[row] : 360 + 330 * row;
    // The labels start 30 twips left of their design (in line with the
    // check boxes below them), so that the longest ones end before their
    // boxes; the spline label keeps its indent.
    const int32_t labelLeft = f->index == 22 ? 300 : 90;
    inv.Field("txtFire", *f, container, labelLeft, 3000, 2760, top, 735, kRowHeight, top + 45);
    ++row;
  }
  // The extra controls have fixed positions below the last field row. Page 3 has five fields,
  // ending at 1965, and its check box is at 2070; pages 4 and 8 have six, ending at 2295, with
  // check boxes at 2385. Adding a field to one of these pages means moving the control beneath.
  switch (page) {
    case 2:
      // Takes index 24 of the label array although no numeric field has it, so a new field in
      // kBurstFields must not use 24.
      inv.Add(ControlName("lblFire", 24), ControlKind::kLabel, container, "Burst Pattern:", 120,
              1920, 1260, 240);
      inv.Add("cboFirePattern", ControlKind::kList, container, "", 1440, 1860, 2070, 315, 1235);
      break;
    case 3:
      inv.Add("chkMultiMom", ControlKind::kCheckBox, container, "Preserve Burst Momentum:", 90,
              2070, 2910, 240, 1340, kTextLeftOfBox);
      break;
    case 4:
      inv.Add("chkJetBurst", ControlKind::kCheckBox, container,
              "Burst Shell on Trail Termination:", 90, 2385, 2910, 240, 1450, kTextLeftOfBox);
      break;
    case 8:
      inv.Add("chkTwistOrb", ControlKind::kCheckBox, container, "Display Twisters in Orbitals", 90,
              2385, 2910, 240, 1756, kTextLeftOfBox);
      break;
    default:
      break;
  }
}

// Lays out the ten main burst boxes, then the extras pages and the list above them.
void AddBurstFrame(Inventory& inv) {
  const std::string frame = "fraMainProps";
  inv.Add(frame, ControlKind::kFrame, "", "Zarurovev Properties", 5160, 810, 3855, 7380);
  for (int i = 0; i < 10; ++i) {
    // The result is dereferenced without a test, so indexes 0 to 9 must all remain in
    // kBurstFields.
    const FieldSpec& f = *FindBurstField(i);
    // With a spin bar the box is 660 wide and ends at 3540, where the bar of 192 begins; without
    // one it is 852 wide. Both ways the row ends at 3732, which keeps the right edges in line.
    const bool spin = FindSpinField(kBurstSpinFields, f.index) != nullptr;
    inv.Field("txtFire", f, frame, 120, 3300, 2880, 240 + 360 * i, spin ? 660 : 852, 315,
              300 + 360 * i);
    if (spin) {
      inv.Add(ControlName("spnFire", i), ControlKind::kSpinBar, frame, "", 3540, 240 + 360 * i, 192,
              315);
    }
  }
  // Index 18 of the label array is used up here in the same way as 24 on the pattern page, without
  // a row in kBurstFields.
  inv.Add(ControlName("lblFire", 18), ControlKind::kLabel, frame,
          "Vertical Particle Blending Gravity:", 120, 3900, 3300, 240);
  inv.Add("cboVertOffset", ControlKind::kList, frame, "", 2880, 3840, 855, 315, 272);
  // The pages share one rectangle, so just one can be seen at a time. The page number is the index
  // of fraExtras and also the position of its title in kExtrasPageItems.
  for (int page = 0; page < 10; ++page) {
    const std::string name = ControlName("fraExtras", page);
    inv.Add(name, ControlKind::kFrame, frame, "Extras:", 120, 4260, 3615, 2730);
    if (page == 0) {
      AddCyclingPage(inv, name);
    } else {
      AddBurstPage(inv, page, name);
    }
  }
  // Sits at 4200 to 4515 across the upper edge of the pages, which begin at 4260, to the right of
  // their caption. Added before the pages it would disappear behind them.
  inv.Add("cboExtras", ControlKind::kList, frame, "", 840, 4200, 2895, 315, 1081);
  inv.Add("lblPropCycleUnderscore", ControlKind::kLabel, frame,
          "Properties that are underscored can be Cycled.", 120, 7080, 3600, 225);
}

}  // namespace

// The four spans refer to constant tables, so callers may keep them, and pointers into them, for
// as long as the program runs.
std::span<const FieldSpec> BurstFields() { return kBurstFields; }
std::span<const FieldSpec> ColourFields() { return kColourFields; }
std::span<const SpinFieldSpec> BurstSpinFields() { return kBurstSpinFields; }
std::span<const SpinFieldSpec> ColourSpinFields() { return kColourSpinFields; }

// The same index can occur in both spin tables, with other limits: index 1 runs from 10 to 9999
// for the burst boxes and from 0 to 100 for the colour boxes. The caller has to pass the table
// that belongs to its control array.
const SpinFieldSpec* FindSpinField(std::span<const SpinFieldSpec> spins, int index) {
  for (const SpinFieldSpec& s : spins) {
    if (s.index == index) return &s;
  }
  return nullptr;
}

// The indexes have gaps, so position and index differ beyond 16 and the table must be searched. An
// index in a gap, such as 17, gives nullptr.
const FieldSpec* FindBurstField(int index) {
  for (const FieldSpec& f : kBurstFields) {
    if (f.index == index) return &f;
  }
  return nullptr;
}

std::vector<ControlSpec> PropertiesControlInventory() {
  Inventory inv;
  // An etched rule under the menu bar.
  inv.Line(ControlName("linMenuRule", 0), "", LineColour::kShadow, 1, 0, 0, 0, 24000, 0);
  inv.Line(ControlName("linMenuRule", 1), "", LineColour::kLight, 1, 0, 0, 15, 24000, 15);
  AddColourFrame(inv);
  // Overlaps the patch that AddColourFrame puts over the frame's edge, and therefore has to come
  // after that call.
  inv.Add("cmdSetThemes", ControlKind::kButton, "", "Advanced Settings...", 3060, 90, 2025, 315);
  AddDisplayFrame(inv);
  AddPreviewFrame(inv);
  inv.Add("cmdAccept", ControlKind::kButton, "", "&Accept Settings", 60, 7830, 1572, 360, 620,
          kDefaultButton);
  inv.Add("cmdDismiss", ControlKind::kButton, "", "Cancel", 4320, 7830, 780, 360, 630);
  inv.Add("chkCycleThemes", ControlKind::kCheckBox, "", "Cycle Themes (Turn off to set properties)",
          5220, 120, 3660, 240, 200);
  inv.Add("lblTheme", ControlKind::kLabel, "", "Theme:", 5220, 480, 735, 240);
  inv.Add("cboTheme", ControlKind::kList, "", "", 5880, 420, 3135, 315, 1080);
  AddBurstFrame(inv);
  // The move is needed: a member of a local object is not moved from by itself on return, and the
  // whole list of strings would be copied.
  return std::move(inv.controls);
}

// Item i is the title of page fraExtras(i), for example item 8, the twisters, for the fields 80 to
// 85. Reordering the items without the pages would show the wrong fields.
const std::array<std::string_view, 10> kExtrasPageItems = {
    "Cycle Property Settings",  "Launch",
    "Pixel Dispersion Pattern", "Burst Config:  Multi-Burst",
    "Burst Config:  Jet-Burst", "Burst Config:  Scintillators",
    "Burst Config:  Sparklers", "Burst Config:  Rings",
    "Burst Config:  Twisters",  "Burst Config:  Decaying Stars"};

// Names the six burst fields marked as underlined, in the order 10, 11, 12, 4, 5, 8 and not in
// that of their indexes.
const std::array<std::string_view, 6> kCycledPropertyItems = {
    "Launch Percentage", "Launch Sparks",     "Launch Emit Radius",
    "Spark Emit Speed",  "Spark Persistence", "Atmospheric Damping"};

const std::array<std::string_view, 11> kBurstPatternItems = {
    "Spherical Shell",   "Globe Points - 8",  "Globe Points - 12", "Globe Points - 16",
    "Globe Points - 24", "Globe Points - 32", "Globe Lines - 4",   "Globe Lines - 6",
    "Globe Lines - 10",  "Globe Lines - 16",  "Globe Lines - 24"};

}  // namespace ruvo
