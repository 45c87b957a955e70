/*
 * Shows the greeting as two shadowed texts with one button over a backdrop. The constructor sets
 * up the controls at their design positions; Load then sets the texts, measures the wrapped body
 * and fits button and window height to it. Load must therefore run before the window is shown, and
 * its steps depend on each other: text, label height, button position, window height, and last the
 * stacking.
 */
#include "info/WelcomeWindow.h"

#include <QStringList>

#include "controls/HelpAndLinks.h"
#include "controls/HelpTopics.h"
#include "controls/Twips.h"
#include "controls/WindowPlacement.h"
#include "info/ShadowedLabels.h"
#include "services/RunState.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

const QColor kHeadingFront(96, 255, 176);
const QColor kHeadingShadow(32, 192, 64);
const QColor kTextFront(128, 224, 255);
const QColor kTextShadow(32, 176, 192);

QString ProductAndVersion() {
  return QString::fromLatin1(kProductTitle) + QLatin1Char(' ') + kProductVersion;
}

}  // namespace

QString WelcomeHeading() {
  return QStringLiteral("Welcome to ") + ProductAndVersion() + QLatin1Char('.');
}

// An empty entry becomes a blank line, and the leading blanks indent the list. Load takes the
// window's height from this text, so adding a line needs no change to the layout.
QString WelcomeText() {
  const QStringList lines = {
      QStringLiteral("Thank you for installing ") + ProductAndVersion() +
          QStringLiteral(".  It simulates a real-time fireworks show with several different "
                         "kinds of burst."),
      QString(),
      QStringLiteral("Please consider the following:"),
      QStringLiteral("*   The Factory settings have been optimized for a 1.7 GHz CPU."),
      QStringLiteral("*   Disable mouse-move sensitivity from menu:  Edit-> Advanced Settings."),
      QStringLiteral("*   This product is provided 'as is' without warranty of any kind."),
      QString(),
      QStringLiteral("*   Features in Ruvo Zarurovev 3.2:"),
      QStringLiteral("      -  Capture Video Files from Animation."),
      QStringLiteral("      -  Set Custom Color Filtering Effects."),
      QStringLiteral("      -  Blend Animation with the Desktop"),
      QStringLiteral("      -  Select from various display resolutions."),
      QStringLiteral("      -  Specify Hue Cone properties including colors and intensity."),
      QStringLiteral("      -  Capture images to the Clipboard and Image Files."),
      QStringLiteral("      -  Set the Desktop Wallpaper to displayed graphic effects."),
      QStringLiteral("      -  Cycle through Template / Themes in a Folder."),
      QStringLiteral("      -  Major Performance Enhancement in True Color - 32 bpp Mode."),
      QStringLiteral("      -  International / Regional Settings supported."),
      QStringLiteral("      -  Play 3D-Stereo sound effects with the bursts."),
      QStringLiteral("      -  Set the Brightness level for many burst components."),
      QStringLiteral("      -  Cycle through preselected Themes in various orders."),
      QStringLiteral("      -  Define Variable Burst configurations and Smoke Effects."),
      QString(),
      QStringLiteral("Cheers."),
  };
  return lines.join(QLatin1Char('\n'));
}

WelcomeWindow::WelcomeWindow(QWidget* parent) : BackdropDialog(parent) {
  setObjectName(QStringLiteral("frmWelcome"));
  InstallHelpKey(*this, HelpPlace{std::string(kAboutHelpPage), "welcome"});
  resize(PixelsFromTwipsX(7470), PixelsFromTwipsY(6795));
  const QFont heading = DesignFont("Arial", 18, true);
  const QFont body = DesignFont("MS Sans Serif", 9.75, false);
  // Element 1 of each pair is made first, so that it starts behind element 0.
  lblProduct_[1] =
      MakeArrayLabel(this, "lblProduct", 1, RectFromTwips(270, 210, 7020, 570), heading);
  lblProduct_[0] =
      MakeArrayLabel(this, "lblProduct", 0, RectFromTwips(240, 180, 7020, 570), heading);
  lblSmall_[1] = MakeArrayLabel(this, "lblSmall", 1, RectFromTwips(240, 645, 7020, 240), body);
  lblSmall_[0] = MakeArrayLabel(this, "lblSmall", 0, RectFromTwips(240, 630, 7020, 240), body);
  // Both labels wrap, because text and shadow must break at the same places to lie over each
  // other.
  for (QLabel* label : lblSmall_) label->setWordWrap(true);
  cmdDismiss_ = new QPushButton(QStringLiteral("Close"), this);
  cmdDismiss_->setObjectName(QStringLiteral("cmdDismiss"));
  cmdDismiss_->setGeometry(RectFromTwips(6360, 6300, 870, 360));
  cmdDismiss_->setFont(DesignFont("MS Sans Serif", 8.25, false));
  cmdDismiss_->setDefault(true);
  connect(cmdDismiss_, &QPushButton::clicked, this, &WelcomeWindow::cmdDismiss_Click);
}

void WelcomeWindow::Load() {
  CenterForm(*this);
  // The labels keep their width and grow to hold the wrapped text.
  for (QLabel* label : lblSmall_) {
    label->setText(WelcomeText());
    // Font, text and width are the same for both labels, so they come out equally high and the
    // shadow matches its front label line by line.
    label->resize(label->width(), label->heightForWidth(label->width()));
  }
  cmdDismiss_->setText(QStringLiteral("OK"));
  // The button's bottom edge is level with the last text line; 0.4 button
  // heights of backdrop remain below it.
  QLabel* text = lblSmall_[0];
  // At 15 twips to the pixel the text starts at 42 and the button is 24 high. A text 400 high ends
  // at 442, which puts the button at 418 and makes the window 418 + 33.6, rounded to 452.
  cmdDismiss_->move(cmdDismiss_->x(), text->y() + text->height() - cmdDismiss_->height());
  int32_t height = 0;
  // If the rounded height does not fit the 32-bit result, the window keeps the height from the
  // constructor.
  if (RoundToLong(cmdDismiss_->y() + 1.4 * cmdDismiss_->height(), height)) {
    resize(width(), height);
  }
  SetTextColour(lblSmall_[0], kTextFront);
  SetTextColour(lblSmall_[1], kTextShadow);
  StackShadow(lblSmall_[0], lblSmall_[1], 1, 1);
  for (QLabel* label : lblProduct_) label->setText(WelcomeHeading());
  // The heading's shadow lies two pixels to the right instead of one. The offset replaces the
  // shadow's design position from the constructor.
  StackShadow(lblProduct_[0], lblProduct_[1], 2, 1);
  SetTextColour(lblProduct_[0], kHeadingFront);
  SetTextColour(lblProduct_[1], kHeadingShadow);
  // The body labels span the button's area, and StackShadow brings labels to the front. Raising
  // the button after both calls keeps it visible and lets it receive clicks.
  cmdDismiss_->raise();
}

// ShowWelcomeWindow runs Load before exec, so the window already has its fitted height by the time
// it is shown and activated.
void WelcomeWindow::FirstActivation() { PaintBackdrop(); }

void WelcomeWindow::cmdDismiss_Click() { done(QDialog::Accepted); }

// Escape and the title bar's close button arrive here in Qt. Passing them on gives the same
// Accepted result as the OK button.
void WelcomeWindow::reject() { cmdDismiss_Click(); }

// The window has no parent, so nothing else would release it; deleteLater does so once exec has
// returned.
void ShowWelcomeWindow() {
  auto* window = new WelcomeWindow();
  window->Load();
  window->exec();
  window->deleteLater();
}

}  // namespace ruvo
