// What users do to a plot and what it tells them: the wheel, dragging,
// the box zoom, the view history and the keys, each through the axes' own
// range rule; the fitted ranges' ends on labels; the read-out in graph
// coordinates while the mouse is over the plot.
#include <QMainWindow>
#include <QStatusBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <limits>

#include "PlotTestSupport.h"
#include "widgets/PlotFit.h"

namespace korvane {
namespace {

using testing::PlotTest;

// The mouse moved to At over Target, with Buttons held.
void MoveMouse(QWidget* Target, QPoint At, Qt::MouseButtons Buttons = Qt::NoButton) {
  // The event is built by hand because QTest::mouseMove takes no buttons, and a drag needs them
  // held during the move. sendEvent delivers it at once, so callers can check the result straight
  // away.
  QMouseEvent move(QEvent::MouseMove, QPointF(At), Target->mapToGlobal(QPointF(At)), Qt::NoButton,
                   Buttons, Qt::NoModifier);
  QApplication::sendEvent(Target, &move);
}

void Wheel(QWidget* Target, QPoint At, int Delta) {
  // Only the angle delta is filled and the pixel delta stays empty, as with a plain wheel. Qt
  // counts 120 for one notch, and positive values turn away from the user.
  QWheelEvent e(QPointF(At), Target->mapToGlobal(QPointF(At)), QPoint(), QPoint(0, Delta),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Target, &e);
}

class PlotViewTest : public PlotTest {
 protected:
  // Each test starts from x 0 to 10 on a linear axis and y 1 to 1000, three decades, on a
  // logarithmic one; the expected numbers below build on these ranges.
  void SetUp() override {
    PlotTest::SetUp();
    Plot->setXRange(0, 10);
    Plot->setYRange(1, 1000);
    Plot->setYLogScale(true);
    // The plot is shown last and at a fixed size, since the tests compute mouse positions from the
    // pixel ends of the axes.
    ShowPlot(QSize(400, 300));
  }
  QPoint Centre() const {
    return QPoint((X().StartPoint.X + X().EndPoint.X) / 2, (Y().StartPoint.Y + Y().EndPoint.Y) / 2);
  }
  double XWidth() const { return static_cast<double>(X().RangeMax - X().RangeMin); }
};

TEST_F(PlotViewTest, WheelDragAndDoubleClickChangeTheViewThroughTheAxesRules) {
  QSignalSpy view(Plot, &PlotWidget::viewChanged);
  // The value is read before the zoom and compared at the same pixel after it, because a wheel
  // zoom must hold the point under the mouse.
  const double underMouse = static_cast<double>(Plot->frame()->XValue(Centre().x()));
  // One notch forward shrinks the view to 0.8 of its width, so x goes from 10 to 8.
  Wheel(Plot, Centre(), 120);
  EXPECT_EQ(view.count(), 1);
  EXPECT_NEAR(XWidth(), 8, 0.1);
  EXPECT_NEAR(static_cast<double>(Plot->frame()->XValue(Centre().x())), underMouse, 0.05);
  EXPECT_TRUE(Y().LogActive) << "the range rule keeps the axis logarithmic";
  // The logarithmic axis shrinks in decades and not in values: log10(1000 / 1) is 3, and 3 * 0.8
  // leaves 2.4.
  EXPECT_NEAR(std::log10(static_cast<double>(Y().RangeMax / Y().RangeMin)), 3 * 0.8, 0.05);

  // Dragging 50 pixels right moves the graph with the mouse.
  const Extended before = X().RangeMin;
  // Taken after the zoom, so it is the scale the drag really works with. Moving the graph right
  // lowers the range's start by 50 of these steps, give or take one pixel.
  const double perPixel = XWidth() / (X().EndPoint.X - X().StartPoint.X);
  QTest::mousePress(Plot, Qt::LeftButton, Qt::NoModifier, Centre());
  MoveMouse(Plot, Centre() + QPoint(50, 0), Qt::LeftButton);
  QTest::mouseRelease(Plot, Qt::LeftButton, Qt::NoModifier, Centre() + QPoint(50, 0));
  EXPECT_NEAR(static_cast<double>(before - X().RangeMin), 50 * perPixel, perPixel);

  // A double click returns to the set ranges themselves, so the checks below are exact and need no
  // tolerance.
  QTest::mouseDClick(Plot, Qt::LeftButton, Qt::NoModifier, Centre());
  EXPECT_EQ(X().RangeMin, 0);
  EXPECT_EQ(X().RangeMax, 10);
  EXPECT_EQ(Y().RangeMax, 1000);

  Plot->setInteractive(false);
  Wheel(Plot, Centre(), 120);
  EXPECT_EQ(X().RangeMax, 10) << "not interactive: nothing moves";
}

TEST_F(PlotViewTest, ABoxZoomShowsTheRectangleAndTheHistoryWalksBackAndForth) {
  // The pixels are computed before the gesture, as Column and Row answer for the current ranges.
  // Rows grow downwards, so the larger value 100 gives the upper edge.
  const int x0 = Column(2), x1 = Column(4), yTop = Row(100), yBottom = Row(10);
  // Control makes this drag draw a box; without it the same drag would move the graph, as in the
  // test above.
  QTest::mousePress(Plot, Qt::LeftButton, Qt::ControlModifier, QPoint(x0, yTop));
  MoveMouse(Plot, QPoint(x1, yBottom), Qt::LeftButton);
  QTest::mouseRelease(Plot, Qt::LeftButton, Qt::ControlModifier, QPoint(x1, yBottom));
  // The tolerances allow for corners that lie on whole pixels.
  EXPECT_NEAR(static_cast<double>(X().RangeMin), 2, 0.05);
  EXPECT_NEAR(static_cast<double>(X().RangeMax), 4, 0.05);
  EXPECT_NEAR(static_cast<double>(Y().RangeMin), 10, 0.5);
  EXPECT_NEAR(static_cast<double>(Y().RangeMax), 100, 5);

  // A run of wheel notches is one step back.
  for (int i = 0; i < 3; ++i) Wheel(Plot, Centre(), -120);
  ASSERT_TRUE(Plot->canGoBack());
  // The history now holds the start, the box and the wheel's view, the last being current.
  // Backspace and Alt+Left each go back one step, so two of them reach the start.
  QTest::keyClick(Plot, Qt::Key_Backspace);
  EXPECT_NEAR(static_cast<double>(X().RangeMax), 4, 0.05) << "back to the box";
  QTest::keyClick(Plot, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(X().RangeMax, 10) << "back to the start";
  EXPECT_FALSE(Plot->canGoBack());
  QTest::keyClick(Plot, Qt::Key_Right, Qt::AltModifier);
  EXPECT_NEAR(static_cast<double>(X().RangeMax), 4, 0.05);
  Plot->forward();
  // The box was 2 wide, so a larger width shows that the second step forward went past it.
  EXPECT_GT(XWidth(), 2.5) << "forward to the wheel's view";
  EXPECT_FALSE(Plot->canGoForward());
}

TEST_F(PlotViewTest, KeysZoomPanAndReset) {
  Plot->setFocus();
  QTest::keyClick(Plot, Qt::Key_Plus);
  // The plus key zooms by the same 0.8 as a wheel notch.
  EXPECT_NEAR(XWidth(), 8, 0.1);
  const Extended start = X().RangeMin;
  QTest::keyClick(Plot, Qt::Key_Right);
  // The step follows the current view and not the full range: a tenth of 8 is 0.8.
  EXPECT_NEAR(static_cast<double>(X().RangeMin - start), 0.8, 0.05) << "a tenth of the view";
  QTest::keyClick(Plot, Qt::Key_Minus);
  // Minus undoes the factor, 8 / 0.8 = 10, but not the shift by the arrow key, so only the width
  // is compared; Home then restores the range itself.
  EXPECT_NEAR(XWidth(), 10, 0.1);
  QTest::keyClick(Plot, Qt::Key_Home);
  EXPECT_EQ(X().RangeMin, 0);
  EXPECT_EQ(X().RangeMax, 10);
  EXPECT_EQ(Plot->focusPolicy(), Qt::StrongFocus);
}

TEST_F(PlotViewTest, TheReadOutIsInTheLabelFormatAndOnlyOverThePlot) {
  // The read-out goes to a status bar, which the fixture's plain window lacks, so this test builds
  // its own main window and plot and leaves the fixture's Plot aside.
  QMainWindow main;
  auto* plot = new PlotWidget;
  main.setCentralWidget(plot);
  main.statusBar()->showMessage("Ready");
  plot->setXRange(0, 10);
  plot->setYRange(0, 1);
  main.resize(400, 300);
  main.show();
  QApplication::setActiveWindow(&main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  const TGraphAxis& x = *plot->frame()->Axes[0];
  QSignalSpy moved(plot, &PlotWidget::cursorMoved);
  QSignalSpy text(plot, &PlotWidget::readoutChanged);

  // A point in the widget's corner, over the plot but outside its axes, must give neither a signal
  // nor a message.
  MoveMouse(plot, QPoint(2, 2));
  EXPECT_EQ(moved.count(), 0) << "outside the axes";
  EXPECT_EQ(main.statusBar()->currentMessage(), QString("Ready")) << "the status bar's own message";

  // The start of the x axis is the graph's origin, so both coordinates are 0 and only the number
  // of decimals depends on the scale.
  MoveMouse(plot, QPoint(x.StartPoint.X, x.StartPoint.Y));
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved.at(0).at(0).toDouble(), 0);
  // Labels of one decimal; x about 0.03 a pixel, y about 0.004: two and
  // three decimals.
  EXPECT_EQ(text.last().at(0).toString(), QString("(0.00, 0.000)"));
  EXPECT_EQ(main.statusBar()->currentMessage(), QString("(0.00, 0.000)"));
  // Leaving is sent as an event of its own, because no real pointer crosses the widget's edge
  // here.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(plot, &leave);
  EXPECT_TRUE(text.last().at(0).toString().isEmpty());
  EXPECT_EQ(main.statusBar()->currentMessage(), QString("Ready")) << "the window's message back";
  // A message the program shows meanwhile stays when the mouse leaves.
  MoveMouse(plot, QPoint(x.StartPoint.X + 5, x.StartPoint.Y - 5));
  main.statusBar()->showMessage("Saved");
  // The plot may take back only its own read-out. By now the bar shows another message, so going
  // outside the axes must not clear it.
  MoveMouse(plot, QPoint(2, 2));
  EXPECT_EQ(main.statusBar()->currentMessage(), QString("Saved"));
}

// The fitted range of each extent: ends on labels, decades on a
// logarithmic axis, a range around a single value.
struct FitCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* Name;
  std::vector<double> Values;
  bool Log;
  double Start, End;
};

class FitRangeTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitRangeTest, EndsLieOnLabels) {
  // The result is empty when nothing can be fitted, so it is asserted before being read.
  const auto r = FitRange(ScanValues(GetParam().Values), GetParam().Log, 6);
  ASSERT_TRUE(r.has_value());
  EXPECT_DOUBLE_EQ(static_cast<double>(r->first), GetParam().Start);
  EXPECT_DOUBLE_EQ(static_cast<double>(r->second), GetParam().End);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Ends move outwards to the next label: -0.013 and 0.021 give -0.02 and 0.03, and on a logarithmic
// axis 0.5 and 420 give 0.1 and 1000. Values of mixed sign there count only if positive, so 2 and
// 40 give 1 to 100. If all are negative, the decades are mirrored. A single value that is itself a
// decade gets one decade on each side.
INSTANTIATE_TEST_SUITE_P(
    Fit, FitRangeTest,
    ::testing::Values(FitCase{"Linear", {0.3, 7.2}, false, 0, 8},
                      FitCase{"AroundZero", {-0.013, 0.021}, false, -0.02, 0.03},
                      FitCase{"NotFiniteLeftOut", {1, kNaN, 3, kInf, -kInf}, false, 1, 3},
                      FitCase{"Constant", {5, 5}, false, 4.4, 5.6},
                      FitCase{"Zero", {0}, false, -1, 1},
                      FitCase{"LogDecades", {0.5, 3, 420}, true, 0.1, 1000},
                      FitCase{"LogPositiveOnly", {-3, 0, 2, 40}, true, 1, 100},
                      FitCase{"LogNegative", {-0.02, -7}, true, -10, -0.01},
                      FitCase{"LogSingleDecade", {10}, true, 1, 100},
                      FitCase{"LogWithinADecade", {2, 3}, true, 1, 10}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// With no finite value there is no range at all, not some default one.
TEST(FitRange, NothingToFit) {
  EXPECT_FALSE(FitRange(ScanValues(std::vector<double>{kNaN, kInf}), false, 6).has_value());
}

}  // namespace
}  // namespace korvane
