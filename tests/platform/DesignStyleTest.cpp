// The design style's drawing of controls in windows that set colours of
// their own: a window built again has its controls drawn with the palettes
// of its last building (so the pictures the base style cached of them are
// found again instead of added), and each control still in its own colours.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <set>
#include <vector>

#include "platform/DesignStyle.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

// What the style below the design style is asked to draw: each control
// with the palette it is drawn with.
struct DrawnControl {
  const QWidget* widget;
  QPalette palette;
  QStyle::ControlElement control = QStyle::CE_CustomBase;
  QStyle::ComplexControl complex = QStyle::CC_CustomBase;
};

class DrawRecorder : public QProxyStyle {
 public:
  DrawRecorder() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    drawn.push_back({widget, option->palette});
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    drawn.push_back({widget, option->palette, element});
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    drawn.push_back({widget, option->palette, CE_CustomBase, control});
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }

  mutable std::vector<DrawnControl> drawn;
};

// A window with a backdrop colour of its own, a button on it and a text box
// with a black ground and a scroll bar, as the credits and the advanced
// settings have: built, shown until it has painted, and closed.
class ColouredWindow {
 public:
  ColouredWindow() {
    QPalette backdrop = window_.palette();
    backdrop.setColor(QPalette::Window, QColor(0, 0, 96));
    window_.setPalette(backdrop);
    window_.resize(300, 200);
    button_ = new QPushButton("OK", &window_);
    button_->setGeometry(200, 160, 90, 30);
    box_ = new QPlainTextEdit(&window_);
    box_->setGeometry(10, 10, 200, 120);
    box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette black = box_->palette();
    black.setColor(QPalette::Base, Qt::black);
    black.setColor(QPalette::Text, QColor(255, 200, 0));
    box_->setPalette(black);
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.repaint();
  }

  const QPushButton& Button() const { return *button_; }
  const QScrollBar& Bar() const { return *box_->verticalScrollBar(); }

 private:
  QWidget window_;
  QPushButton* button_ = nullptr;
  QPlainTextEdit* box_ = nullptr;
};

class DesignStyleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::TestApplication();
    recorder_ = new DrawRecorder;
    QApplication::setStyle(new DesignStyle(recorder_));
  }
  static void TearDownTestSuite() { InstallDesignStyle(); }

  // The identities of the palettes drawn with while one window was built.
  static std::set<qint64> PalettesOfOneOpening() {
    recorder_->drawn.clear();
    { const ColouredWindow window; }
    std::set<qint64> keys;
    for (const DrawnControl& control : recorder_->drawn) keys.insert(control.palette.cacheKey());
    return keys;
  }

  static DrawRecorder* recorder_;
};

DrawRecorder* DesignStyleTest::recorder_ = nullptr;

TEST_F(DesignStyleTest, AWindowBuiltAgainDrawsItsControlsWithThePalettesOfItsLastBuilding) {
  const std::set<qint64> first = PalettesOfOneOpening();
  ASSERT_FALSE(first.empty());
  for (int opening = 2; opening <= 4; ++opening) {
    const std::set<qint64> again = PalettesOfOneOpening();
    std::vector<qint64> added;
    for (const qint64 key : again) {
      if (!first.count(key)) added.push_back(key);
    }
    EXPECT_TRUE(added.empty()) << "opening " << opening << " drew with " << added.size()
                               << " palettes that the first did not";
  }
}

TEST_F(DesignStyleTest, EveryControlIsDrawnInItsOwnColoursAndColourGroup) {
  recorder_->drawn.clear();
  const ColouredWindow window;
  int button = 0;
  int bar = 0;
  // The button's and the scroll bar's own drawing, not the parts that the
  // base style draws of them in colours of its choosing.
  for (const DrawnControl& control : recorder_->drawn) {
    const QWidget* widget = control.widget;
    const bool isButton = widget == &window.Button() && control.control == QStyle::CE_PushButton;
    const bool isBar = widget == &window.Bar() && control.complex == QStyle::CC_ScrollBar;
    if (!isButton && !isBar) continue;
    (isButton ? button : bar) += 1;
    EXPECT_EQ(control.palette, widget->palette()) << widget->metaObject()->className();
    EXPECT_EQ(control.palette.currentColorGroup(), widget->palette().currentColorGroup())
        << widget->metaObject()->className();
  }
  EXPECT_GT(button, 0);
  EXPECT_GT(bar, 0);
  EXPECT_EQ(window.Button().palette().color(QPalette::Window), QColor(0, 0, 96));
  EXPECT_EQ(window.Bar().palette().color(QPalette::Base), QColor(Qt::black));
}

}  // namespace
}  // namespace ruvo
