/*
 * Prints credit lines into one tall image and scrolls it through a panel over an animated star
 * field. FormLet stores the inputs, Load prints them with the title block, and the layout step
 * places the panel and parks the roll near its bottom edge. The first activation then runs a frame
 * loop that draws the stars through the rendering library, presents the frame and moves the roll
 * up. The loop shares the stop flag with the closing methods and the trail level with the mouse
 * handler. FormLet has to come before Load, because Load appends closing lines to the list that
 * FormLet replaces.
 */
#include "info/CreditsWindow.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

#include "controls/HelpAndLinks.h"
#include "controls/HelpTopics.h"
#include "controls/Twips.h"
#include "engine/FramePresentation.h"
#include "engine/HueWheel.h"
#include "engine/LibraryBinding.h"
#include "engine/PerfStats.h"
#include "engine/PropertySet.h"
#include "platform/ScreenPixels.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

const QColor kWindowBackground(0, 0, 64);
const QColor kFieldBackground(0, 0, 24);
// Lines of 9 points and more are centred in pale green over a darker green
// shadow; smaller lines are indented in pale blue over a teal shadow.
const QColor kLargeFront(96, 255, 176);
const QColor kLargeShadow(32, 192, 64);
const QColor kSmallFront(128, 224, 255);
const QColor kSmallShadow(32, 176, 192);

constexpr int32_t kMinStars = 10;
constexpr int32_t kMaxStars = 2000;
constexpr float kStartHuePosition = 43253.76f;  // hue 0.66 of the wheel, in table units
constexpr int32_t kStartStarColour = 43254;
// A quarter turn in radians (pi / 2).
constexpr float kStartDriftAngle = 1.5707964f;
constexpr int32_t kTrailLevel = 96;

// The result stays 0 if RoundToLong leaves its output untouched.
int32_t Rounded(double v) {
  int32_t out = 0;
  RoundToLong(v, out);
  return out;
}

// A plain child widget does not paint its palette's window colour by itself, so auto-fill has to
// be switched on as well.
void FillBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QFont RollFont(double points) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setBold(true);
  font.setPointSizeF(points);
  return font;
}

}  // namespace

// picCredits: a picture that keeps what is printed on it, also when it grows.
class CreditsRoll : public QWidget {
 public:
  explicit CreditsRoll(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picCredits"));
    // The widget is kept at the picture's size, so each paint covers it fully and Qt need not
    // erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  QImage& Picture() { return picture_; }

  // Resizes the picture to width x ceil(height) pixels, keeping its drawing.
  void Resize(int32_t width, float height) {
    // The unrounded height is kept, so the fractions of successive lines add up instead of being
    // lost to the rounding up of the image.
    height_ = height;
    const int32_t h = std::max(1, static_cast<int32_t>(std::ceil(height)));
    const int32_t w = std::max(1, width);
    if (picture_.width() != w || picture_.height() != h) {
      QImage grown(w, h, QImage::Format_RGB32);
      // Points convert to pixels at the screen's resolution.
      const int32_t dotsPerMeter = Rounded(1440.0 / TwipsPerPixelY() / 0.0254);
      grown.setDotsPerMeterX(dotsPerMeter);
      grown.setDotsPerMeterY(dotsPerMeter);
      grown.fill(kFieldBackground);
      if (!picture_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, picture_);
      }
      picture_ = grown;
    }
    resize(w, h);
  }
  float RollHeight() const { return height_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
  float height_ = 0;
};

CreditsWindow::CreditsWindow(QWidget* parent)
    : FirstActivationDialog(parent),
      picField_(new FrameView(this)),
      picFrame_(new QWidget(this)),
      roll_(nullptr),
      cmdDismiss_(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("frmCredits"));
  InstallHelpKey(*this, HelpPlace{std::string(kAboutHelpPage), "credits"});
  FillBackground(this, kWindowBackground);
  QFont windowFont(QStringLiteral("MS Sans Serif"));
  windowFont.setBold(true);
  setFont(windowFont);
  resize(PixelsFromTwipsX(6225), PixelsFromTwipsY(4665));

  picField_->setObjectName(QStringLiteral("picField"));
  picField_->setGeometry(RectFromTwips(0, 0, 6252, 4692));
  FillBackground(picField_, kFieldBackground);
  // Mouse presses on the star field reach this window through eventFilter.
  picField_->installEventFilter(this);

  picFrame_->setObjectName(QStringLiteral("picFrame"));
  picFrame_->setGeometry(RectFromTwips(1200, 540, 3900, 3552));
  FillBackground(picFrame_, kFieldBackground);

  // As a child of the panel the roll is clipped to it, which lets it slide in and out at the
  // edges.
  roll_ = new CreditsRoll(picFrame_);
  const QRect rollDesign = RectFromTwips(0, 360, 3900, 600);
  rollTop_ = static_cast<float>(rollDesign.top());
  roll_->move(rollDesign.topLeft());
  roll_->Resize(rollDesign.width(), static_cast<float>(rollDesign.height()));

  cmdDismiss_->setObjectName(QStringLiteral("cmdDismiss"));
  cmdDismiss_->setGeometry(RectFromTwips(2640, 4224, 960, 345));
  QFont buttonFont(QStringLiteral("MS Sans Serif"));
  buttonFont.setPointSizeF(8.25);
  cmdDismiss_->setFont(buttonFont);
  cmdDismiss_->setDefault(true);
  connect(cmdDismiss_, &QPushButton::clicked, this, &CreditsWindow::cmdDismiss_Click);
  picFrame_->raise();
  cmdDismiss_->raise();
}

CreditsWindow::~CreditsWindow() = default;

QWidget* CreditsWindow::picCredits() const { return roll_; }

void CreditsWindow::FormLet(int32_t stars, float speed, float scrollStep,
                            const CreditLines& credits) {
  starCount_ = stars;
  starSpeed_ = speed;
  scrollStep_ = scrollStep;
  credits_ = credits;
}

void CreditsWindow::Load() { BuildCredits(); }

// Meant to run once per window, as each run adds the three closing lines to credits_ again.
void CreditsWindow::BuildCredits() {
  LayoutCreditsFrame();
  // 12 twips per pixel means 120 dots per inch (1440 / 12); the first line is then printed at 20
  // points instead of 18.
  AddCreditLine(QStringLiteral("Ruvo Zarurovev"), TwipsPerPixelX() == 12 ? 20 : 18);
  AddCreditLine(QString(), 8);
  AddCreditLine(QStringLiteral("Ruvo Studio"), 14);
  AddCreditLine(QStringLiteral("Screen Savers"), 14);
  AddCreditLine(QString(), 8);
  AddCreditLine(QStringLiteral("Version ") + kProductVersion, 12);
  // The leading blanks make these detail lines; the first holds nothing else and leaves an empty
  // 8-point row.
  credits_ << QStringLiteral(" ") << QStringLiteral(" Product designed and developed")
           << QStringLiteral(" in the United States of America.");
  for (const QString& line : credits_) {
    // An empty line counts as a heading and prints as a blank row. The 40-character cut of a
    // detail line includes its leading blank, so at most 39 characters of its text remain.
    if (!line.startsWith(QLatin1Char(' '))) {
      AddCreditLine(QString(), 8);
      AddCreditLine(line.left(32).trimmed(), 10);
    } else {
      AddCreditLine(QStringLiteral("     ") + line.left(40).trimmed(), 8);
    }
  }
}

void CreditsWindow::LayoutCreditsFrame() {
  printPosition_ = 10;
  // The panel is as wide as the copyright notice, printed as a 10-point
  // heading, needs; never narrower than 260 pixels.
  const QFontMetricsF metrics(RollFont(10), &roll_->Picture());
  const double noticeWidth =
      metrics.horizontalAdvance(CopyrightNotice() + QStringLiteral("      "));
  // The cap at 32767 comes before the narrowing to 16 bits, which a larger width would not fit. A
  // notice 180 pixels wide gives 260, one of 315 pixels stays 315.
  const int32_t width = MaxInt(260, static_cast<int16_t>(std::min(Rounded(noticeWidth), 32767)));
  picFrame_->setGeometry(Rounded((this->width() - width) * 0.5), picFrame_->y(), width,
                         picFrame_->height());
  roll_->Resize(width, roll_->RollHeight());
}

// Lengthens the roll by 1.2 times the font height, then prints at the old end position. A font
// height of 20 adds 24 pixels: a roll 40 high with its print position at 10 becomes 64 high with
// the position at 34, so the margin below the last line stays 30.
void CreditsWindow::AddCreditLine(const QString& text, double points) {
  const QString line = text.isEmpty() ? QStringLiteral(" ") : text;
  const QFont font = RollFont(points);
  const bool large = font.pointSizeF() >= 9;
  QImage& picture = roll_->Picture();
  const QFontMetricsF metrics(font, &picture);
  const double advance = 1.2 * metrics.height();
  roll_->Resize(picture.width(), static_cast<float>(roll_->RollHeight() + advance));

  QImage& grown = roll_->Picture();
  // Opened only after Resize, which replaces the image this painter draws on.
  QPainter painter(&grown);
  painter.setFont(font);
  // Negative for a line wider than the roll, which is then cut at both sides.
  const double centred = (grown.width() - metrics.horizontalAdvance(line)) * 0.5;
  const double top = std::floor(printPosition_);
  // The text's top edge lies at the print position; drawText takes the baseline.
  const double ascent = metrics.ascent();
  // The shadow goes first, one pixel right and down, so that the front text covers it.
  painter.setPen(large ? kLargeShadow : kSmallShadow);
  painter.drawText(QPointF(large ? std::floor(centred + 1) : 6, top + 1 + ascent), line);
  painter.setPen(large ? kLargeFront : kSmallFront);
  painter.drawText(QPointF(large ? std::floor(centred) : 5, top + ascent), line);
  painter.end();
  roll_->update();
  printPosition_ = static_cast<float>(printPosition_ + advance);
}

void CreditsWindow::SetPlacement(const QRect& geometry) {
  setGeometry(geometry);
  // Qt holds back the resize event of a hidden widget until it is shown, so the layout is called
  // directly here.
  LayoutWindow();
}

void CreditsWindow::resizeEvent(QResizeEvent* event) {
  FirstActivationDialog::resizeEvent(event);
  LayoutWindow();
}

// Leaves 45 pixels above and below the panel and restarts the roll 10 pixels above the panel's
// bottom edge. A window 600 high gets a panel of 510 and a roll top of 500.
void CreditsWindow::LayoutWindow() {
  const int32_t w = width();
  const int32_t h = height();
  // A window too small for the panel and the button keeps its layout.
  if (w < 240 || h < 160) return;
  picField_->setGeometry(0, 0, w, h);
  picFrame_->setGeometry(Rounded((w - picFrame_->width()) * 0.5), 45, picFrame_->width(), h - 90);
  rollTop_ = static_cast<float>(picFrame_->height() - 10);
  roll_->move(0, Rounded(rollTop_));
  cmdDismiss_->move(Rounded((w - cmdDismiss_->width()) * 0.5),
                    Rounded(h - 1.25 * cmdDismiss_->height()));
}

void CreditsWindow::FirstActivation() {
  // Closing a window leaves the shared flag set, so it is cleared before the loop starts.
  StopFlag() = false;
  RunCreditsAnimation();
}

void CreditsWindow::RunCreditsAnimation() {
  // The lower bound also guarantees that stars_[0], whose address the library receives, exists.
  const int32_t count = ClampLong(starCount_, kMinStars, kMaxStars);
  const float speed = ClampSingle(starSpeed_, 0.0025f, 0.25f);
  const float scrollStep = ClampSingle(scrollStep_, 0.5f, 10.0f);
  stars_.assign(static_cast<size_t>(count), CreditStar{});
  starColours_.assign(static_cast<size_t>(count), 0);
  LoadPropsInitDX();
  FireworksProps().FireBlendMult = kTrailLevel;
  // The middle of the star field as it shows, in the frame's (device) pixels.
  const double ratio = picField_->devicePixelRatioF();
  // Computed once, so resizing the window during the animation does not move the centre. A field
  // 400 wide at a ratio of 1.5 has 600 device pixels and its centre at 300.
  const int32_t centreX = DevicePixelsOf(picField_->width(), ratio) / 2;
  const int32_t centreY = DevicePixelsOf(picField_->height(), ratio) / 2;
  driftAngle_ = kStartDriftAngle;
  huePosition_ = kStartHuePosition;
  for (size_t i = 0; i < stars_.size(); ++i) {
    CreditStar& star = stars_[i];
    star.x = static_cast<float>(2 * TableRandom() - 1);
    star.y = static_cast<float>(2 * TableRandom() - 1);
    // The offset keeps a star from starting at depth 0: a draw of 0 gives 0.1, a draw of 0.5 gives
    // 0.55.
    star.z = static_cast<float>(0.9 * TableRandom() + 0.1);
    star.dx = 0;
    star.dy = 0.005f;
    starColours_[i] = kStartStarColour;
  }
  // Without the library the loop still runs and the roll still scrolls, only no stars are drawn.
  const RuvoLibraryFunctions* library = RuvoLibrary();
  if (library) {
    library->CalcHueConeBrightness(HuePalette().data(), HueConeTable().data(), 1, 100, 0, 100, 90,
                                   0, 0, 0);
  }

  for (;;) {
    Pacing().FrameStartTick = TickCount();
    RenderSurface& surface = Surface();
    // The library draws only into a frame of the surface's full size.
    const bool frameReady =
        surface.RenderHeight > 0 && surface.RenderWidth <= surface.RowPitch &&
        surface.DrawMaxY <= surface.RenderHeight &&
        surface.FrameBuf.size() >=
            static_cast<size_t>(surface.RowPitch) * static_cast<size_t>(surface.RenderHeight);
    if (library && frameReady) {
      // The stars are passed as a flat run of floats, eight to a star, which is why CreditStar's
      // size is asserted. Hue position and drift angle go by address, so changes the library makes
      // carry over to the next frame.
      library->DisplayCreditsVelnor(centreX, centreY, surface.RenderWidth, surface.RowPitch,
                                    surface.DrawMaxY, surface.FrameBuf.data(),
                                    HueConeTable().data(), count, &stars_[0].x, starColours_.data(),
                                    speed, &huePosition_, &driftAngle_);
    }
    zDX8_BlendBlit_Surface(-1, -1);
    if (FrameDelay()) break;
    // The roll starts again from the bottom once it has left the panel.
    if (rollTop_ < -roll_->RollHeight()) {
      rollTop_ = static_cast<float>(picFrame_->height() - 10);
    } else {
      // The position stays fractional and only the widget's place is rounded, so a step of 0.5
      // still moves the roll.
      rollTop_ -= scrollStep;
    }
    roll_->move(0, Rounded(rollTop_));
  }
  // Emptied only after the loop, as each library call uses pointers into both arrays.
  stars_.clear();
  starColours_.clear();
}

bool CreditsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picField_ && event->type() == QEvent::MouseButtonPress) {
    picField_MouseDown(static_cast<QMouseEvent*>(event)->button());
  }
  // The press is only observed here and goes on to the base class's handling.
  return FirstActivationDialog::eventFilter(watched, event);
}

// Moves the shared trail level by one per press within 0 to 100; from the starting 96, four right
// presses reach the top.
void CreditsWindow::picField_MouseDown(Qt::MouseButton button) {
  int32_t& level = FireworksProps().FireBlendMult;
  if (button == Qt::LeftButton) level = MaxLong(level - 1, 0);
  if (button == Qt::RightButton) level = MinLong(level + 1, 100);
}

void CreditsWindow::cmdDismiss_Click() {
  // The animation runs inside the modal loop that done() ends, so it needs the flag to return and
  // let exec() finish.
  StopFlag() = true;
  done(QDialog::Accepted);
}

// QDialog sends Esc here; its own reject would hide the window without setting the stop flag. The
// dialog result is therefore Accepted for Esc too.
void CreditsWindow::reject() { cmdDismiss_Click(); }

}  // namespace ruvo
