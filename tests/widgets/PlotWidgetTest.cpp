// The plot widget in real layouts: the picture follows the widget and the
// axes are laid out for it, the denser picture of a high-density screen,
// antialiased text beside exact one-pixel lines, the read-out, zooming and
// panning through the axes' range rule, and the output formats.
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <string>

#include <QTemporaryDir>

#include "DialogAnswers.h"
#include "WidgetTestSupport.h"
#include "graph/frame/ImageFrame.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "widgets/PlotWidget.h"

namespace korvane {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The mouse moved to At over Target, with Buttons held.
void MoveMouse(QWidget* Target, QPoint At, Qt::MouseButtons Buttons = Qt::NoButton) {
  QMouseEvent move(QEvent::MouseMove, QPointF(At), Target->mapToGlobal(QPointF(At)), Qt::NoButton, Buttons,
                   Qt::NoModifier);
  QApplication::sendEvent(Target, &move);
}

class PlotWidgetTest : public testing::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    auto* layout = new QVBoxLayout(Window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    Plot = new PlotWidget;
    Plot->setSpeedBarVisible(false);
    layout->addWidget(Plot);
  }
  TImageFrame& Frame() const { return *Plot->frame(); }
  const TGraphAxis& X() const { return *Frame().Axes[0]; }
  const TGraphAxis& Y() const { return *Frame().Axes[1]; }
  QWidget* Picture() const { return Frame().Image->Handle(); }
  // Sizes the window so that the plot gets Size, and lets Qt lay it out.
  void ShowPlot(QSize Size) {
    Show(Size.width(), Size.height());
    Window->resize(Size);
    QApplication::processEvents();
    ASSERT_EQ(Plot->size(), Size);
  }

  PlotWidget* Plot = nullptr;
};

TEST_F(PlotWidgetTest, ThePictureFollowsTheWidgetAndTheAxesEndAtItsNewEdges) {
  Plot->setPlotMargins(QMargins(50, 10, 20, 30));
  ShowPlot(QSize(300, 200));
  for (const QSize size : {QSize(300, 200), QSize(900, 700), QSize(400, 250)}) {
    Window->resize(size);
    QApplication::processEvents();
    const QImage picture = Plot->picture();
    ASSERT_EQ(picture.size(), size);
    // x axis along the bottom margin from the left margin to the right one,
    // y axis up the left margin to the top margin.
    EXPECT_EQ(X().StartPoint.X, 50);
    EXPECT_EQ(X().EndPoint.X, size.width() - 20) << size.width();
    EXPECT_EQ(X().StartPoint.Y, size.height() - 30);
    EXPECT_EQ(Y().EndPoint.Y, 10);
    // Drawn for the new size: the axis line reaches its end pixel, not
    // beyond (the end pixel itself stays unpainted).
    const int row = size.height() - 30;
    EXPECT_EQ(picture.pixel(size.width() - 21, row), kBlack);
    EXPECT_EQ(picture.pixel(size.width() - 10, row), kWhite);
    EXPECT_EQ(picture.pixel(50, 11), kBlack);
  }
}

TEST_F(PlotWidgetTest, ResizingKeepsTheRangesAndSettingsTheAxesHold) {
  ShowPlot(QSize(300, 200));
  Plot->setYRange(1, 10);
  Plot->setYLogScale(true);
  Plot->setXDivisions(4);
  Plot->setYTitle("Ln test ");
  Plot->setXData({1, 2, 3});
  Plot->addSeries({2, 4, 8}, Qt::red, "s");
  ASSERT_TRUE(Y().LogActive);
  Window->resize(900, 700);
  QApplication::processEvents();
  EXPECT_TRUE(Y().LogActive);
  EXPECT_EQ(Y().RangeMax, 10);
  EXPECT_EQ(X().Divisions, 5);
  EXPECT_EQ(Y().Title, "Ln test ");
  EXPECT_EQ(Frame().LastPoint, 2) << "the data stays drawn";
}

TEST_F(PlotWidgetTest, TextIsSmoothWhileLinesKeepTheirExactPixels) {
  Plot->setPlotMargins(QMargins(50, 10, 20, 30));
  ShowPlot(QSize(300, 200));
  auto greys = [](const QImage& P) {
    int n = 0;
    for (int y = 0; y < P.height(); ++y)
      for (int x = 0; x < P.width(); ++x)
        if (P.pixel(x, y) != kBlack && P.pixel(x, y) != kWhite) ++n;
    return n;
  };
  const QImage smooth = Plot->picture();
  EXPECT_GT(greys(smooth), 20) << "antialiased labels";
  // The x axis: one black row between the tick-free white above it and the
  // row below, which only the ticks cross.
  const int row = 170;
  for (int x = 51; x < 280; ++x) {
    ASSERT_EQ(smooth.pixel(x, row), kBlack) << x;
    ASSERT_EQ(smooth.pixel(x, row - 1), kWhite) << x;
  }
  Plot->setAntialiasedText(false);
  EXPECT_EQ(greys(Plot->picture()), 0);
}

// Run by widgets_ratio2_tests with QT_SCALE_FACTOR=2 as well.
TEST_F(PlotWidgetTest, DensePictureHasTheSameLayoutAndOnePixelLinesInLogicalPixels) {
  Plot->setPlotMargins(QMargins(50, 10, 20, 30));
  Plot->setYRange(1, 10);
  Plot->setYLogScale(true);
  ShowPlot(QSize(300, 200));
  const qreal ratio = Picture()->devicePixelRatioF();
  // Drawn again while the canvas records where the texts go.
  Frame().Image->Canvas()->SetRecording(true);
  Frame().Image->Canvas()->ClearRecording();
  Plot->replot();
  const QImage plain = Plot->picture();
  const QImage dense = Plot->screenPicture();
  const std::vector<TCanvasOp> ops = Frame().Image->Canvas()->Recorded();
  Frame().Image->Canvas()->SetRecording(false);

  ASSERT_EQ(plain.size(), QSize(300, 200)) << "the frame's own picture keeps its size";
  EXPECT_EQ(dense.devicePixelRatio(), ratio);
  EXPECT_EQ(dense.size(), QSize(300 * ratio, 200 * ratio));
  EXPECT_EQ(X().EndPoint.X, 280);
  EXPECT_EQ(Y().EndPoint.Y, 10);
  if (ratio == 1) {
    EXPECT_EQ(dense, plain);
    return;
  }
  // Outside the texts every picture pixel is ratio x ratio device pixels of
  // its own colour: the lines (end pixels left out) and the ticks where
  // they are on the plain picture.
  std::vector<QRect> texts;
  for (const TCanvasOp& op : ops)
    if (op.Kind == TCanvasOp::okText) texts.emplace_back(QPoint(op.From.X, op.From.Y), QPoint(op.To.X, op.From.Y + 20));
  int compared = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      bool inText = false;
      for (const QRect& t : texts) inText = inText || t.adjusted(-1, -1, 1, 1).contains(x, y);
      if (inText) continue;
      ++compared;
      for (int dy = 0; dy < ratio; ++dy)
        for (int dx = 0; dx < ratio; ++dx)
          ASSERT_EQ(dense.pixel(x * ratio + dx, y * ratio + dy), plain.pixel(x, y)) << x << ", " << y;
    }
  }
  EXPECT_GT(compared, 50000);
}

TEST_F(PlotWidgetTest, TheReadOutIsSignalledAndShownInTheStatusBarOrAsATooltip) {
  Plot->setYRange(1, 10);
  Plot->setYLogScale(true);
  ShowPlot(QSize(400, 300));
  QSignalSpy moved(Plot, &PlotWidget::cursorMoved);
  QSignalSpy readout(Plot, &PlotWidget::readoutChanged);
  const QPoint at(X().StartPoint.X, X().StartPoint.Y);  // where x = 0 and y = 1
  MoveMouse(Picture(), at);
  ASSERT_EQ(moved.count(), 1);
  EXPECT_DOUBLE_EQ(moved.at(0).at(0).toDouble(), 0);
  EXPECT_NEAR(moved.at(0).at(1).toDouble(), 1, 1e-12);
  const QString expected = QString("(%1, %2) : (0, 1)").arg(at.x()).arg(at.y());
  ASSERT_EQ(readout.count(), 1);
  EXPECT_EQ(readout.at(0).at(0).toString(), expected);
  EXPECT_EQ(QToolTip::text(), expected) << "no status bar: a tooltip";

  QMainWindow main;
  auto* plot = new PlotWidget;
  main.setCentralWidget(plot);
  main.statusBar();
  main.resize(400, 300);
  main.show();
  QApplication::setActiveWindow(&main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QSignalSpy shown(plot, &PlotWidget::readoutChanged);
  MoveMouse(plot->frame()->Image->Handle(), QPoint(100, 100));
  ASSERT_EQ(shown.count(), 1);
  EXPECT_TRUE(main.statusBar()->currentMessage().startsWith("(100, 100) : ("))
      << main.statusBar()->currentMessage().toStdString();
}

TEST_F(PlotWidgetTest, WheelDragAndDoubleClickChangeTheViewOnlyWhenInteractive) {
  ShowPlot(QSize(400, 300));
  Plot->setXRange(0, 10);
  Plot->setYRange(1, 1000);
  Plot->setYLogScale(true);
  Plot->replot();
  const QPoint centre((X().StartPoint.X + X().EndPoint.X) / 2, (Y().StartPoint.Y + Y().EndPoint.Y) / 2);
  auto wheel = [&](int delta) {
    // Sent to the picture under the mouse, as Qt does; the plot gets it from
    // there.
    const QPointF at(centre);
    QWheelEvent e(at, Picture()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Picture(), &e);
  };
  wheel(120);
  EXPECT_EQ(X().RangeMax, 10) << "not interactive: nothing moves";

  Plot->setInteractive(true);
  QSignalSpy view(Plot, &PlotWidget::viewChanged);
  const double underMouse = static_cast<double>(Frame().XValue(centre.x()));
  wheel(120);
  EXPECT_EQ(view.count(), 1);
  EXPECT_NEAR(static_cast<double>(X().RangeMax - X().RangeMin), 8, 0.1);
  EXPECT_NEAR(static_cast<double>(Frame().XValue(centre.x())), underMouse, 0.05);
  EXPECT_TRUE(Y().LogActive) << "the range rule keeps the axis logarithmic";
  EXPECT_NEAR(std::log10(static_cast<double>(Y().RangeMax / Y().RangeMin)), 3 * 0.8, 0.05);

  // Dragging 50 pixels right moves the graph with the mouse.
  const Extended before = X().RangeMin;
  const double perPixel = static_cast<double>(X().RangeMax - X().RangeMin) / (X().EndPoint.X - X().StartPoint.X);
  QTest::mousePress(Picture(), Qt::LeftButton, Qt::NoModifier, centre);
  MoveMouse(Picture(), centre + QPoint(50, 0), Qt::LeftButton);
  QTest::mouseRelease(Picture(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(50, 0));
  EXPECT_NEAR(static_cast<double>(before - X().RangeMin), 50 * perPixel, perPixel);

  QTest::mouseDClick(Picture(), Qt::LeftButton, Qt::NoModifier, centre);
  EXPECT_EQ(X().RangeMin, 0);
  EXPECT_EQ(X().RangeMax, 10);
  EXPECT_EQ(Y().RangeMax, 1000);
}

// Views far from 0: the data where it belongs, the value under the mouse
// kept through the notches of the wheel, and zooming that stops at the
// narrowest and the widest ranges the axes can show.
TEST_F(PlotWidgetTest, ViewsFarFromZeroZoomAndPanExactly) {
  ShowPlot(QSize(500, 300));
  Plot->setInteractive(true);
  Plot->setXRange(1.7e9, 1.7e9 + 1);  // one second of Unix time
  Plot->setXData({1.7e9, 1.7e9 + 0.25, 1.7e9 + 1});
  Plot->addSeries({0.25, 0.5, 0.75}, Qt::red);
  Plot->replot();
  const int left = X().StartPoint.X, right = X().EndPoint.X;
  EXPECT_EQ(Frame().XPixel(1.7e9L + 0.25L), left + (right - left) / 4);
  int reds = 0;
  const QImage picture = Plot->picture();
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      if (picture.pixel(x, y) == qRgb(255, 0, 0)) {
        ++reds;
        ASSERT_TRUE(x >= left && x <= right) << x;
      }
  EXPECT_GE(reds, right - left);

  Plot->setXRange(1e6, 1e6 + 1);
  Plot->replot();
  const QPointF at(left + (right - left) / 3, 100);
  const double under = static_cast<double>(Frame().XValue(at.x()));
  for (int notch = 1; notch <= 200; ++notch) {
    Plot->zoom(at, 0.8);
    const Extended perPixel = (X().RangeMax - X().RangeMin) / (right - left);
    ASSERT_LE(std::fabs(static_cast<double>(Frame().XValue(at.x())) - under),
              std::fmax(static_cast<double>(perPixel), 1e-9))
        << notch;
  }
  const Extended narrowest = X().RangeMax - X().RangeMin;
  EXPECT_GT(narrowest, 0);
  EXPECT_LT(narrowest, 1e-6L);
  Plot->pan(QPointF(-10, 0));
  EXPECT_NEAR(static_cast<double>((X().RangeMax - X().RangeMin) / narrowest), 1, 1e-3);

  for (int notch = 0; notch < 3000; ++notch) Plot->zoom(at, 1.25);  // 10^290
  EXPECT_NEAR(static_cast<double>(Frame().XValue(at.x())), under, 1e288);
  for (int step = 0; step < 20; ++step) Plot->zoom(at, 1e300);
  EXPECT_TRUE(std::isfinite(X().RangeMin) && std::isfinite(X().RangeMax));
  EXPECT_GT(X().RangeMax - X().RangeMin, 1e4931L);
  EXPECT_TRUE(std::isfinite(Frame().XValue(at.x())));
}

TEST_F(PlotWidgetTest, SavesEveryExportFormatAndOffersThemInTheContextMenu) {
  ShowPlot(QSize(300, 200));
  Plot->setXData({0, 0.5, 1});
  Plot->addSeries({0.2, 0.9, 0.4}, Qt::blue, "s");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString png = folder.filePath("plot.png");
  ASSERT_TRUE(Plot->savePng(png)) << Plot->errorString().toStdString();
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), Plot->picture());
  const QString eps = folder.filePath("plot.eps");
  ASSERT_TRUE(Plot->saveEps(eps));
  QFile written(eps);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().startsWith("%!PS-Adobe"));
  EXPECT_FALSE(Plot->savePng(folder.filePath("missing/plot.png")));
  EXPECT_FALSE(Plot->errorString().isEmpty());

  std::unique_ptr<QMenu> menu(Plot->createContextMenu());
  QStringList entries;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) entries << a->text();
  ASSERT_EQ(entries.size(), PlotWidget::exportFormats().size() + 1);
  EXPECT_EQ(entries.last(), QString("Print..."));
  // Each entry asks for the file with its own filter and writes the format.
  std::vector<std::string> filters;
  {
    testing::TFileAnswer answer([&](TFileDialogSession& S) {
      filters.push_back(S.Dialog().Filter());
      S.TypeFileName(folder.filePath("menu").toStdString());
      return true;
    });
    for (int i = 0; i < PlotWidget::exportFormats().size(); ++i) menu->actions().at(i)->trigger();
  }
  ASSERT_EQ(filters.size(), 6u);
  EXPECT_EQ(filters[0], "PNG image|*.png");
  for (const char* written : {"menu.png", "menu.eps", "menu.pdf", "menu.svg", "menu.bmp", "menu.jpg"})
    EXPECT_TRUE(QFile::exists(folder.filePath(written))) << written;
  EXPECT_EQ(Frame().SaveDialog->Filter(), "Picture Bitmap (BMP)|*.BMP|JPEG Image|*.JPG")
      << "the frame's own filter is back";
}

TEST_F(PlotWidgetTest, PrintingUsesTheFramesScalingDialogEveryTime) {
  ShowPlot(QSize(300, 200));
  int asked = 0;
  const TModalHandler saved = SetModalHandler([&](TCustomForm& Form) {
    ++asked;
    Form.SetModalResult(mrCancel);
  });
  Plot->print();
  Plot->print();
  SetModalHandler(saved);
  EXPECT_EQ(asked, 2) << "a cancelled print leaves the next one working";
}

}  // namespace
}  // namespace korvane
