/*
 * Shows the product's identity window and keeps a live fireworks picture running in it. The
 * constructor creates shadowed label pairs and buttons from a design table in twips, Load fills in
 * texts and colours, and the first activation paints the backdrop and enters the animation loop.
 * That loop holds the call stack until the shared stop flag is set, so closing the window and
 * opening the credits both work through this flag. Mouse events of the labels come in through an
 * event filter, which turns them into links and prompts. Callers run FormLet and Load before exec,
 * as ShowAboutBox does.
 */
#include "info/AboutWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>

#include "controls/ControlHelpers.h"
#include "controls/HelpAndLinks.h"
#include "controls/HelpTopics.h"
#include "controls/Twips.h"
#include "controls/WindowPlacement.h"
#include "engine/PerfStats.h"
#include "engine/RenderSurfaceSetup.h"
#include "engine/ShowLoop.h"
#include "engine/ThemeCycling.h"
#include "info/PerformancePrompts.h"
#include "info/ProductIdentity.h"
#include "info/ShadowedLabels.h"
#include "info/WebLinks.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"

namespace ruvo {

namespace {

// The people credited in the roll; the two books are credited to their
// authors without naming them.
constexpr const char* kSoftwareEngineer = "Ruvo Studio";
constexpr const char* kGraphicsBookAuthors = "its authors";
constexpr const char* kPhysicsBookAuthors = "its authors";
constexpr const char* kSoundEffectsAuthor = "Ruvo Studio";

// Front and shadow colours of the label groups.
const QColor kTitleFront(96, 255, 176);
const QColor kTitleShadow(32, 192, 64);
const QColor kTextFront(0, 255, 255);
const QColor kAddressFront(32, 255, 192);
const QColor kCopyFront(128, 224, 255);
const QColor kTextShadow(32, 176, 192);

// The contact rows are one-line boxes of these widths (twips), 240 high.
constexpr int32_t kEmailRowWidth = 4500;
constexpr int32_t kWebRowWidth = 5100;
constexpr int32_t kRowHeight = 240;

enum class LabelFont { Window, Product, Maker, Version, Address, AddressLink };

// Window leaves the switch and takes the font at the end, which also serves as the fallback, so
// every path returns a font.
QFont FontOf(LabelFont kind) {
  switch (kind) {
    case LabelFont::Product:
      return DesignFont("Arial", 24, true);
    case LabelFont::Maker:
      return DesignFont("Arial", 14.25, true);
    case LabelFont::Version:
      return DesignFont("MS Sans Serif", 9.75, true);
    case LabelFont::Address:
      return DesignFont("Courier New", 9, true);
    case LabelFont::AddressLink: {
      QFont font = DesignFont("Courier New", 9, true);
      font.setUnderline(true);
      return font;
    }
    case LabelFont::Window:
      break;
  }
  return DesignFont("MS Sans Serif", 8.25, true);
}

// The label pairs of the design: front index, position (twips), the front's
// font and the shadow's.
struct LabelPairDesign {
  // A pair takes two neighbouring indexes of its array: the front label has the one given here and
  // the shadow the next. {"lblWeb", 6} thus stands for labels 6 and 7. Both start in the same box;
  // Load moves them apart.
  const char* array;
  int front;
  int32_t left, top, width, height;
  LabelFont frontFont;
  LabelFont shadowFont;
};
constexpr LabelPairDesign kLabelPairs[] = {
    // The product's name is wider than its designed box: the box reaches as
    // far right as the maker's name under it.
    {"lblProduct", 0, 2460, 150, 6000, 555, LabelFont::Product, LabelFont::Product},
    {"lblRuvo", 0, 2475, 720, 6000, 390, LabelFont::Maker, LabelFont::Maker},
    {"lblVersion", 0, 2505, 1080, 6000, 300, LabelFont::Version, LabelFont::Version},
    {"lblContact", 0, 2505, 1380, 4500, 300, LabelFont::Window, LabelFont::Window},
    {"lblEmail", 0, 2640, 1650, 660, 240, LabelFont::Window, LabelFont::Window},
    {"lblEmail", 2, 3240, 1620, 4800, 240, LabelFont::AddressLink, LabelFont::Address},
    {"lblWeb", 0, 2640, 1890, 720, 240, LabelFont::Window, LabelFont::Window},
    {"lblWeb", 2, 2640, 2130, 720, 240, LabelFont::Window, LabelFont::Window},
    {"lblWeb", 4, 3240, 1860, 4200, 240, LabelFont::AddressLink, LabelFont::Address},
    {"lblWeb", 6, 3240, 2100, 4800, 240, LabelFont::AddressLink, LabelFont::Address},
    {"lblSmall", 0, 240, 2400, 8660, 960, LabelFont::Window, LabelFont::Window},
    {"lblCopy", 0, 240, 3255, 5595, 540, LabelFont::Version, LabelFont::Version},
};

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry, const QFont& font) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  button->setFont(font);
  // Enter clicks the focused button, or the default button OK.
  button->setAutoDefault(true);
  return button;
}

// The primary screen's size in twips and its top-left corner on the desktop.
QRect PrimaryScreenTwips() {
  // The result mixes units: the corner is in desktop pixels, while width and height are in twips.
  // A caller must convert the size but add the corner as it stands.
  const ScreenMetricsRecord& metrics = ScreenMetrics();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QPoint origin = primary ? primary->geometry().topLeft() : QPoint();
  // The recorded metrics win when both are positive; otherwise the size is worked out from Qt's
  // primary screen. With neither at hand the rectangle is empty.
  if (metrics.ScreenWidthTwips > 0 && metrics.ScreenHeightTwips > 0) {
    return QRect(origin.x(), origin.y(), metrics.ScreenWidthTwips, metrics.ScreenHeightTwips);
  }
  if (!primary) return {};
  return QRect(origin.x(), origin.y(), TwipsFromPixelsX(primary->geometry().width()),
               TwipsFromPixelsY(primary->geometry().height()));
}

}  // namespace

CreditLines BuildCreditLines() {
  return {
      QStringLiteral("Software Engineer:"),
      QStringLiteral("     ") + kSoftwareEngineer,
      QStringLiteral("Algorithms:"),
      QStringLiteral("     B-Splines, World Rotation"),
      QStringLiteral("     and Perspective Transforms:"),
      QStringLiteral("     >  Fund. of Comp. Graphics"),
      QStringLiteral("     -   ") + kGraphicsBookAuthors,
      QStringLiteral("     Gravitational Attractors:"),
      QStringLiteral("     >  College Physics 4th Ed."),
      QStringLiteral("     -   ") + kPhysicsBookAuthors,
      QStringLiteral("Sound Effects:"),
      QStringLiteral("    Created by ") + kSoundEffectsAuthor,
      QStringLiteral("Dedication:"),
      QStringLiteral("     This product is dedicated to the "),
      QStringLiteral("     memory of a cup of coffee enjoyed "),
      QStringLiteral("     just 15 minutes ago..."),
      QStringLiteral(" "),
      CopyrightNotice(),
  };
}

// The address part before "?" is empty, so the user picks the recipient in the mail program. The
// text is percent-encoded by hand (%20 a blank, %0D%0A a line break) and goes to OpenUrl in that
// form; a bare "&" in the body would start a new mail field.
QString RecommendationMailLink() {
  return QStringLiteral(
             "mailto:?Subject=I%20Recommend%20Ruvo%20Studio%20Screen%20Savers%20(Ruvo)") +
         QStringLiteral("&Body=Greetings%20-%0D%0A%0D%0A") +
         QStringLiteral("I%20am%20writing%20to%20recommend%20that%20you%20check%20out%20") +
         QStringLiteral("Ruvo%20Studio%20Screen%20Savers%20%28Ruvo%29.%20%20") +
         QStringLiteral(
             "They%20are%20effective%20real-time%20particle%20animation%20graphics%20products."
             "%0D%0A%0D%0A") +
         QStringLiteral("Here%20is%20the%20website%3A%20%20") + HomePageAddress() +
         QStringLiteral("%0D%0A%0D%0A") + QStringLiteral("Cheers.");
}

AboutWindow::AboutWindow(QWidget* parent)
    : BackdropDialog(parent),
      picRADU_(new FrameView(this)),
      cmdCredits_(nullptr),
      cmdTellFriend_(nullptr),
      cmdDismiss_(nullptr) {
  setObjectName(QStringLiteral("frmAbout"));
  InstallHelpKey(*this, HelpPlace{std::string(kAboutHelpPage), "about"});
  setFont(FontOf(LabelFont::Window));
  setFixedSize(PixelsFromTwipsX(9180), PixelsFromTwipsY(3945));

  picRADU_->setObjectName(QStringLiteral("picRADU"));
  picRADU_->setGeometry(RectFromTwips(240, 240, 2100, 2040));

  // Shadows first, so that every front label starts above its shadow.
  for (const bool front : {false, true}) {
    // Qt puts a new child above its older siblings, so two passes over the 12 pairs give 12
    // shadows with 12 fronts over them. For {"lblWeb", 4} the first pass makes label 5 in the
    // plain address font and the second makes label 4 with the underline.
    for (const LabelPairDesign& d : kLabelPairs) {
      AddLabel(d.array, front ? d.front : d.front + 1, d.left, d.top, d.width, d.height,
               FontOf(front ? d.frontFont : d.shadowFont));
    }
  }
  Label("lblRuvo", 0)->setText(QStringLiteral("Ruvo Studio Screen Savers"));
  Label("lblRuvo", 1)->setText(QStringLiteral("Ruvo Studio Screen Savers"));
  Label("lblSmall", 0)->setWordWrap(true);
  Label("lblSmall", 1)->setWordWrap(true);
  for (const auto& [array, index] :
       {std::pair<const char*, int>{"lblEmail", 2}, {"lblWeb", 4}, {"lblWeb", 6}}) {
    // Front and shadow both get the link cursor because LabelClick accepts a click on either of
    // them.
    Label(array, index)->setCursor(Qt::WhatsThisCursor);
    Label(array, index + 1)->setCursor(Qt::WhatsThisCursor);
  }

  cmdCredits_ =
      MakeButton(this, "cmdCredits", QString::fromUtf8("\u00A9"),
                 RectFromTwips(4560, 3360, 390, 360), DesignFont("MS Sans Serif", 12, true));
  cmdTellFriend_ =
      MakeButton(this, "cmdTellFriend", QStringLiteral("&Email a Friend..."),
                 RectFromTwips(6660, 3360, 1515, 375), DesignFont("MS Sans Serif", 8.25, false));
  cmdDismiss_ =
      MakeButton(this, "cmdDismiss", QStringLiteral("OK"), RectFromTwips(8280, 3360, 660, 360),
                 DesignFont("MS Sans Serif", 8.25, false));
  cmdDismiss_->setDefault(true);
  connect(cmdCredits_, &QPushButton::clicked, this, &AboutWindow::cmdCredits_Click);
  connect(cmdTellFriend_, &QPushButton::clicked, this, &AboutWindow::cmdTellFriend_Click);
  connect(cmdDismiss_, &QPushButton::clicked, this, &AboutWindow::cmdDismiss_Click);
}

// Enters each label in two maps: by object name for Label, and by pointer so that eventFilter can
// tell which array and index an event belongs to. A label made without this method would get no
// click handling.
QLabel* AboutWindow::AddLabel(const char* array, int index, int32_t left, int32_t top,
                              int32_t width, int32_t height, const QFont& font) {
  QLabel* label = MakeArrayLabel(this, array, index, RectFromTwips(left, top, width, height), font);
  labels_[label->objectName().toStdString()] = label;
  labelIds_[label] = {array, index};
  label->installEventFilter(this);
  return label;
}

// Gives nullptr for a pair that was never added. Load uses the result without a test, so every
// array and index it names has to stay in kLabelPairs.
QLabel* AboutWindow::Label(const std::string& array, int index) const {
  const auto found = labels_.find(ControlName(array, index));
  return found == labels_.end() ? nullptr : found->second;
}

void AboutWindow::FormLet(const CreditLines& credits) { creditLines_ = credits; }

// Replaces the size from the design table, then puts the shadow one pixel right of and below the
// front. At 15 twips a pixel, a row of 4500 by 240 twips becomes 300 by 16 pixels.
void AboutWindow::RowBox(QLabel* front, QLabel* shadow, int32_t widthTwips) {
  const QSize box(PixelsFromTwipsX(widthTwips), PixelsFromTwipsY(kRowHeight));
  front->resize(box);
  shadow->setGeometry(QRect(front->pos() + QPoint(1, 1), box));
}

// Needs the labels and buttons of the constructor and runs before the window is shown. It sets the
// content only; the backdrop and the picture wait for the first activation.
void AboutWindow::Load() {
  CenterForm(*this);
  Label("lblProduct", 0)->setText(QString::fromLatin1(kProductTitle));
  Label("lblProduct", 1)->setText(QString::fromLatin1(kProductTitle));

  auto pair = [this](const char* array, int front, const QString& text, const QColor& frontColour,
                     const QColor& shadowColour) {
    SetLabelPair(Label(array, front), Label(array, front + 1), text, frontColour, shadowColour);
  };
  pair("lblVersion", 0,
       QStringLiteral("Version ") + kProductVersion + QStringLiteral("    Build: ") +
           ProgramBuild() + QStringLiteral(" for Linux"),
       kTitleFront, kTitleShadow);
  pair("lblContact", 0, QStringLiteral("Contact the Product Author for Information:"), kTextFront,
       kTextShadow);

  struct Row {
    const char* array;
    int front;
    QString text;
    QColor frontColour;
    int32_t width;
  };
  const Row rows[] = {
      {"lblEmail", 0, QStringLiteral("Email: "), kTextFront, kEmailRowWidth},
      {"lblEmail", 2, SupportMailAddress(), kAddressFront, kEmailRowWidth},
      {"lblWeb", 0, QStringLiteral("Web:   "), kTextFront, kWebRowWidth},
      {"lblWeb", 2, QStringLiteral("FAQ:   "), kTextFront, kWebRowWidth},
      {"lblWeb", 4, HomePageAddress(), kAddressFront, kWebRowWidth},
      {"lblWeb", 6, FaqPageAddress(), kAddressFront, kWebRowWidth},
  };
  for (const Row& row : rows) {
    pair(row.array, row.front, row.text, row.frontColour, kTextShadow);
    // Comes after pair, so that this box is the one that stays.
    RowBox(Label(row.array, row.front), Label(row.array, row.front + 1), row.width);
  }

  pair("lblSmall", 0,
       QStringLiteral("Complete documentation can be found in the online Help.  ") +
           QStringLiteral("Send your questions and suggestions via email to the author.  ") +
           QStringLiteral("Cheers."),
       kTextFront, kTextShadow);

  QLabel* copyFront = Label("lblCopy", 0);
  QLabel* copyShadow = Label("lblCopy", 1);
  copyFront->setText(CopyrightNotice() + QLatin1Char('\n') + RightsLine());
  // Copied from the front label, so that the two-line notice and its shadow cannot differ.
  copyShadow->setText(copyFront->text());
  StackShadow(copyFront, copyShadow, 1, 1);

  StackShadow(Label("lblRuvo", 0), Label("lblRuvo", 1), 1, 1);
  StackShadow(Label("lblProduct", 0), Label("lblProduct", 1), 2, 1);

  SetTextColour(copyFront, kCopyFront);
  SetTextColour(Label("lblRuvo", 0), kTitleFront);
  SetTextColour(Label("lblProduct", 0), kTitleFront);
  SetTextColour(copyShadow, kTextShadow);
  SetTextColour(Label("lblRuvo", 1), kTitleShadow);
  SetTextColour(Label("lblProduct", 1), kTitleShadow);

  // The picture and the buttons stay above the labels, as controls with a
  // window of their own lie above windowless labels.
  picRADU_->raise();
  cmdCredits_->raise();
  cmdTellFriend_->raise();
  cmdDismiss_->raise();
}

void AboutWindow::FirstActivation() {
  // The flag is shared and stays set after a window has closed, so it must be cleared or the loop
  // would end before its first show. Clearing it ahead of processEvents matters too: an OK clicked
  // during that call sets it again and is not lost.
  StopFlag() = false;
  PaintBackdrop();
  // Lets the waiting events, paints among them, be handled before the animation takes over the
  // thread.
  QCoreApplication::processEvents();
  RunAboutAnimation();
}

// Points the renderer at this window's picture on each entry, because the credits window directs
// it to its own field in between. The loop tests the flag between shows, so it ends only after
// RunFireworksShow has returned.
void AboutWindow::RunAboutAnimation() {
  LoadDisplayProps(picRADU_, true, 1.0f);
  LoadPropsInitDX();
  while (!StopFlag()) {
    ThemeFrameCount() = 0;
    CycleToNextTheme();
    RunFireworksShow();
  }
}

void AboutWindow::cmdCredits_Click() { OpenCreditsWindow(); }

// Runs the credits as a nested modal window, then starts the picture again from here. A click
// arrives while an earlier RunAboutAnimation is still on the call stack, so the restarted loop
// runs inside the older one. When OK sets the flag, the inner loop ends first, and the outer one
// then finds the flag still set and ends as well.
void AboutWindow::OpenCreditsWindow() {
  auto* credits = new CreditsWindow(this);
  credits_ = credits;
  // At 0.005 of depth per frame, a star needs 200 frames to cross the full depth of 1. The roll
  // moves up one pixel per frame.
  credits->FormLet(1200, 0.005f, 1.0f, creditLines_);
  credits->Load();
  // 5 % wider than this window, a quarter higher than its own design, and
  // centred on the primary screen.
  const QRect screen = PrimaryScreenTwips();
  // With 15 twips a pixel and a window 9180 twips wide, the credits become 9639 twips wide. On a
  // screen of 1920 pixels, or 28800 twips, the left edge then lies at (28800 - 9639) * 0.5 =
  // 9580.5 twips, and the screen's corner is added after the conversion to pixels.
  const double width = 1.05 * TwipsFromPixelsX(frameGeometry().width());
  const double height = 1.25 * TwipsFromPixelsY(credits->frameGeometry().height());
  const double left = (screen.width() - width) * 0.5;
  const double top = (screen.height() - height) * 0.5;
  credits->SetPlacement(QRect(screen.x() + PixelsFromTwipsX(left),
                              screen.y() + PixelsFromTwipsY(top), PixelsFromTwipsX(width),
                              PixelsFromTwipsY(height)));
  // Follows SetPlacement, which lays the window out at once, so the renderer is set up on a field
  // that already has its final size.
  LoadDisplayProps(credits->picField(), true, 1.0f);
  credits->exec();
  // Cleared before the window is released, so that OpenCredits no longer hands it out.
  credits_ = nullptr;
  // The credits window's own loop has returned; it goes once the events
  // that still name it have been handled.
  credits->hide();
  credits->deleteLater();
  // Closed while its credits were still unwinding: nothing is left to animate,
  // and a resumed loop would have no window to end it.
  if (!isVisible()) return;
  // Closing the credits has set the flag; left so, the picture would not start again.
  StopFlag() = false;
  PaintBackdrop();
  RunAboutAnimation();
}

void AboutWindow::cmdTellFriend_Click() { OpenUrl(RecommendationMailLink().toStdString()); }

// Both steps are needed: done hides the window and tells the modal loop to end, but exec cannot
// return while the animation is still running inside it, and the flag is what ends that.
void AboutWindow::cmdDismiss_Click() {
  StopFlag() = true;
  done(QDialog::Accepted);
}

// Qt calls this for Esc and for a close request. Without the override the dialog would close with
// the flag unset; this way the result is Accepted on every road.
void AboutWindow::reject() { cmdDismiss_Click(); }

// Each link answers on its front index and on its shadow's, so a click on the visible edge of the
// shadow counts. Captions such as lblWeb 0 match nothing and do nothing.
void AboutWindow::LabelClick(const std::string& array, int index) {
  if (array == "lblEmail" && (index == 2 || index == 3)) {
    OpenUrl((QStringLiteral("mailto:") + SupportMailAddress() +
             QStringLiteral("?Subject=Regarding%20Ruvo%20Studio%20Screen%20Savers%20(Ruvo)"))
                .toStdString());
  } else if (array == "lblWeb" && (index == 4 || index == 5)) {
    OpenUrl(HomePageAddress().toStdString());
  } else if (array == "lblWeb" && (index == 6 || index == 7)) {
    OpenUrl(FaqPageAddress().toStdString());
  }
}

// The index is not needed, as front and shadow act alike.
void AboutWindow::LabelDoubleClick(const std::string& array) {
  if (array == "lblCopy") PromptPerformanceLog(this);
  if (array == "lblSmall") PromptFrameRateDisplay(this);
}

// Qt reports a double-click as press, release, double-click, release. The first release therefore
// counts as a click and the second is swallowed by the flag, so a double-click on a link opens it
// once.
bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto id = labelIds_.find(watched);
  if (id == labelIds_.end()) return BackdropDialog::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonDblClick) {
    // The release that ends a double-click is no second click.
    releaseEndsDoubleClick_ = true;
    LabelDoubleClick(id->second.array);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (releaseEndsDoubleClick_) {
      releaseEndsDoubleClick_ = false;
    } else if (mouse->button() == Qt::LeftButton &&
               static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
      LabelClick(id->second.array, id->second.index);
    }
  }
  // The event is passed on even when it was acted upon, so the label keeps its normal handling.
  return BackdropDialog::eventFilter(watched, event);
}

// Makes a new window each time because the base class starts the activation only on a window's
// first showing; a reused one would show no running picture. exec blocks until the window closes,
// and deleteLater leaves the object alive for events still under way.
void ShowAboutBox() {
  // Modal over the window that opens it, the properties dialog.
  auto* window = new AboutWindow(QApplication::activeWindow());
  window->FormLet(BuildCreditLines());
  window->Load();
  window->exec();
  window->hide();
  window->deleteLater();
}

}  // namespace ruvo
