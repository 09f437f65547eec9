// The plot widget on real pixels and in its files: series with their own x
// where they belong, clipping, the first data fitting the view, the
// palette, the pages' sizes, the properties' signals and checked values,
// the output formats and printing.
#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "DialogAnswers.h"
#include "Ghostscript.h"
#include "PlotTestSupport.h"
#include "SvgPdfReaders.h"
#include "vcl/Buttons.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"

namespace korvane {
namespace {

using testing::CountColor;
using testing::PlotTest;

// The tests find drawn lines by comparing pixels with these two colours for equality, so a blended
// or shaded pixel does not count as part of a line.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255);

// Exact colours: no antialiasing, one-pixel pens.
PlotSeries* Plain(PlotSeries* S, QColor Color) {
  // The new pen is solid and one pixel wide. Antialiasing belongs to the plot, not the series, so
  // a test that wants exact colours must also call setAntialiased(false). The series is returned
  // so that an addSeries call can be wrapped in place.
  S->setPen(QPen(Color, 1));
  return S;
}

using PlotWidgetTest = PlotTest;

TEST_F(PlotWidgetTest, SeriesWithTheirOwnXAreDrawnWhereTheyBelong) {
  Plot->setAntialiased(false);
  Plot->setXRange(0, 3);
  Plot->setYRange(0, 1);
  ShowPlot(QSize(400, 300));
  Plain(Plot->addSeries(QList<double>{0, 1}, QList<double>{0.6, 0.6}), kRed);
  Plain(Plot->addSeries(QList<double>{2, 3}, QList<double>{0.2, 0.2}), kBlue);
  const QImage p = Plot->picture();
  // A QRect made from two points includes both corners. With the ends of a line at columns 50 and
  // 150, the rectangle runs from 51 to 149 and must hold 99 pixels, which is the difference less
  // one. The end columns are left out of the exact count.
  const int row = Row(0.6), low = Row(0.2);
  // Each line covers its own columns, on its own row, and no others.
  EXPECT_EQ(CountColor(p, kRed, QRect(QPoint(Column(0) + 1, row), QPoint(Column(1) - 1, row))),
            Column(1) - Column(0) - 1);
  // Starting two columns past the end of the line leaves its last pixel and one neighbour
  // unchecked, so the exact end of the stroke is not part of the rule.
  EXPECT_EQ(CountColor(p, kRed, QRect(QPoint(Column(1) + 2, 0), QPoint(p.width(), p.height()))), 0);
  EXPECT_EQ(CountColor(p, kBlue, QRect(QPoint(Column(2) + 1, low), QPoint(Column(3) - 1, low))),
            Column(3) - Column(2) - 1);
  EXPECT_EQ(CountColor(p, kBlue, QRect(QPoint(0, 0), QPoint(Column(2) - 2, p.height()))), 0);
}

TEST_F(PlotWidgetTest, SetDataAndAppendChangeWhatIsDrawn) {
  Plot->setAntialiased(false);
  Plot->setXRange(0, 10);
  Plot->setYRange(0, 10);
  ShowPlot(QSize(400, 300));
  PlotSeries* s = Plain(Plot->addSeries(QList<double>{0, 2}, QList<double>{5.3, 5.3}), kRed);
  // Gives the rightmost red column on the row of y = 5.3, or -1 when that row has no red. Each
  // call takes a new picture, so it sees the series as the latest change left it.
  auto drawnTo = [&] {
    const QImage p = Plot->picture();
    const int row = Row(5.3);
    int last = -1;
    for (int x = 0; x < p.width(); ++x)
      if (p.pixelColor(x, row) == kRed) last = x;
    return last;
  };
  int drawn = drawnTo();
  EXPECT_NEAR(drawn, Column(2), 1);
  // Both ranges were set beforehand, so new data does not move the view and Column(6) can be
  // compared directly. The appended point lengthens the line from 2 to 6; setData below then
  // replaces all three points rather than adding to them.
  s->append(QList<double>{6}, QList<double>{5.3});
  drawn = drawnTo();
  EXPECT_NEAR(drawn, Column(6), 1);
  s->setData(QList<double>{0, 9}, QList<double>{5.3, 5.3});
  drawn = drawnTo();
  EXPECT_NEAR(drawn, Column(9), 1);
  s->clear();
  EXPECT_EQ(drawnTo(), -1);
}

TEST_F(PlotWidgetTest, NotANumberBreaksTheLineAndAnInfinityIsLeftOut) {
  Plot->setAntialiased(false);
  Plot->setXRange(0, 4);
  Plot->setYRange(0, 2);
  ShowPlot(QSize(400, 300));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Plain(Plot->addSeries(QList<double>{0, 1, 2, 3, 4}, QList<double>{1.3, 1.3, nan, 1.3, 1.3}),
        kRed);
  Plain(Plot->addSeries(QList<double>{0, 1, 2, 3, 4}, QList<double>{0.7, 0.7, inf, 0.7, 0.7}),
        kBlue);
  const QImage p = Plot->picture();
  // Counts the pixels of one colour on the row of a y value, strictly between the columns of two x
  // values. The parameter Row hides the fixture's method of the same name, which is why the method
  // is called through this.
  auto on = [&](QColor C, double Row, double From, double To) {
    return CountColor(
        p, C,
        QRect(QPoint(Column(From) + 1, this->Row(Row)), QPoint(Column(To) - 1, this->Row(Row))));
  };
  EXPECT_GT(on(kRed, 1.3, 0, 1), 0);
  // The missing value at x = 2 is an end of two segments, 1 to 2 and 2 to 3, so both disappear and
  // the red line resumes at 3.
  EXPECT_EQ(on(kRed, 1.3, 1, 3), 0) << "a gap from 1 to 3";
  EXPECT_GT(on(kRed, 1.3, 3, 4), 0);
  // An infinity drops its point without breaking the line: the points at 1 and 3 become
  // neighbours, and the segment between them must fill every inner column. The exact count tells
  // this apart from the gap a NaN leaves.
  EXPECT_EQ(on(kBlue, 0.7, 1, 3), Column(3) - Column(1) - 1) << "joined over the left-out point";
}

TEST_F(PlotWidgetTest, AZoomedSeriesIsCutAtThePlotsEdgesNotRunAlongThem) {
  Plot->setAntialiased(false);
  Plot->setXRange(0, 10);
  Plot->setYRange(-0.5, 0.5);
  ShowPlot(QSize(400, 300));
  QList<double> x, y;
  // This gives 1001 points, 0.01 apart, from 0 to 10. The sine reaches 1 and -1 while the view
  // ends at 0.5 and -0.5, so long stretches of the data lie outside it, the first from about x =
  // 0.52 to 2.62.
  for (int i = 0; i <= 1000; ++i) {
    x << i / 100.0;
    y << std::sin(i / 100.0);
  }
  Plain(Plot->addSeries(x, y), kRed);
  const QImage p = Plot->picture();
  // Pixel rows grow downwards, so the end point of the y axis is the top of the plot and its start
  // point is the bottom.
  const QRect area(QPoint(X().StartPoint.X, Y().EndPoint.Y),
                   QPoint(X().EndPoint.X, Y().StartPoint.Y));
  // The sine leaves the view four times; where it is out, nothing of its
  // colour lies along the top or the bottom edge or outside the plot.
  for (int edge : {area.top(), area.bottom()}) {
    // Measures the longest unbroken stretch of red along the edge row. A curve crossing the edge
    // leaves a few pixels there, hence the limit of 3. Points clamped to the edge would instead
    // draw a run as wide as the whole stretch out of view.
    int run = 0, longest = 0;
    for (int col = area.left(); col <= area.right(); ++col) {
      run = p.pixelColor(col, edge) == kRed ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 3) << "row " << edge;
  }
  EXPECT_EQ(CountColor(p, kRed, QRect(0, 0, p.width(), area.top())), 0);
  EXPECT_EQ(CountColor(p, kRed, QRect(0, area.bottom() + 1, p.width(), p.height())), 0);
  EXPECT_GT(CountColor(p, kRed, area), 200) << "the part inside is drawn";
}

TEST_F(PlotWidgetTest, TheFirstDataFitsAnAxisWhoseRangeWasNotSet) {
  Plot->setYRange(-5, 5);
  ShowPlot(QSize(400, 300));
  // The x data from 0.3 to 7.2 is fitted outwards to round limits, 0 and 8. The y range was set
  // before the data came, so it is not fitted, although the values 1 and 2 would need far less
  // room.
  Plot->addSeries(QList<double>{0.3, 7.2}, QList<double>{1, 2});
  EXPECT_EQ(X().RangeMin, 0);
  EXPECT_EQ(X().RangeMax, 8);
  EXPECT_EQ(Plot->xStart(), 0);
  EXPECT_EQ(Y().RangeMax, 5) << "the set y range stays";
  // Later data leaves the view alone, until asked.
  Plot->addSeries(QList<double>{-12}, QList<double>{30});
  EXPECT_EQ(X().RangeMin, 0);
  // An explicit request refits both axes, also the y axis whose range was set by hand. The lowest
  // x, -12, is rounded outwards to -15, and the highest y, 30, is already a limit.
  Plot->rescaleAxes();
  EXPECT_EQ(X().RangeMin, -15);
  EXPECT_EQ(Y().RangeMax, 30);
  Plot->setAutoRescale(true);
  // Index 1 is the second series. Its point at (-12, 30) is replaced, so the fit now follows y
  // values up to 100. Once it is hidden, the first series with y from 1 to 2 is left, and the
  // limit falls to 2 without a further call.
  Plot->series(1)->setData(QList<double>{0, 1}, QList<double>{0, 100});
  EXPECT_EQ(Y().RangeMax, 100) << "refitted on the change";
  Plot->series(1)->setVisible(false);
  EXPECT_EQ(Y().RangeMax, 2) << "hidden series do not count";
}

TEST_F(PlotWidgetTest, LegendGridMarkersAndDashesAreInThePictureAndInTheFiles) {
  Plot->setAntialiased(false);
  Plot->setXRange(0, 10);
  Plot->setYRange(0, 10);
  Plot->setLegendVisible(true);
  Plot->setGridVisible(true);
  Plot->setXTitle("θ → σ (Ω)");
  ShowPlot(QSize(500, 400));
  PlotSeries* dashed = Plot->addSeries(QList<double>{1, 9}, QList<double>{3.3, 3.3}, "dashed Ω");
  dashed->setPen(QPen(kRed, 1, Qt::DashLine));
  PlotSeries* dots = Plot->addSeries(QList<double>{2, 5, 8}, QList<double>{6.3, 6.3, 6.3}, "dots");
  dots->setPen(QPen(kBlue, 1));
  dots->setMarker(PlotSeries::Square, 7);
  dots->setLineVisible(false);
  const QImage p = Plot->picture();
  const int row = Row(3.3);
  // The coloured pixels along the line tell dashes from a solid stroke. For a length of 400, the
  // count must lie between 134 and 359: a solid line would come close to 400, and a missing one
  // would give 0.
  const int dashes = CountColor(p, kRed, QRect(QPoint(Column(1), row), QPoint(Column(9), row)));
  const int length = Column(9) - Column(1);
  EXPECT_GT(dashes, length / 3) << "a dashed line";
  EXPECT_LT(dashes, length * 9 / 10);
  // Markers at the points, nothing of the line between them.
  EXPECT_GT(CountColor(p, kBlue, QRect(Column(5) - 4, Row(6.3) - 4, 9, 9)), 12);
  // The columns from x = 3 to 4 lie between the markers at 2 and 5. Blue here, in the point's row
  // or the rows beside it, would mean that the hidden line is still drawn.
  EXPECT_EQ(CountColor(p, kBlue, QRect(Column(3), Row(6.3) - 1, Column(4) - Column(3), 3)), 0);
  // The grid's colour is sampled from the picture instead of being written down here, so a change
  // of shade does not break the test. The same sample is counted below and looked up in the SVG
  // text.
  const QColor grid = p.pixelColor(Column(4), Row(8.9));
  EXPECT_NE(grid, QColor(Qt::white)) << "a grid line at x = 4";
  // In a picture of 500 by 400, one vertical and one horizontal line could give at most 900 pixels
  // together, so a count above 1000 needs more than two grid lines.
  EXPECT_GT(CountColor(p, grid), 1000);
  // The legend's samples: top right, inside the plot.
  const QRect corner(X().EndPoint.X - 150, Y().EndPoint.Y, 150, 60);
  EXPECT_GT(CountColor(p, kBlue, corner), 12);
  EXPECT_GT(CountColor(p, kRed, corner), 5);

  QTemporaryDir folder;
  // Formats are picked by their place in the list: 3 is SVG here and 2 is PDF below. Reordering
  // the list, or leaving an added entry at its front, makes these calls write another format.
  ASSERT_TRUE(Plot->saveFile(PlotWidget::exportFormats()[3], folder.filePath("p.svg")));
  QFile svg(folder.filePath("p.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(svg.readAll());
  EXPECT_TRUE(text.contains("stroke-dasharray")) << "dashes";
  // Qt writes a text in runs of one font each: their characters in turn.
  QString shown;
  for (const QRegularExpressionMatch& m : QRegularExpression(">([^<]*)</text>").globalMatch(text))
    shown += m.captured(1);
  EXPECT_TRUE(shown.contains(QString("dashed Ω"))) << "the legend's name";
  EXPECT_TRUE(shown.contains(QString("θ → σ (Ω)"))) << "the title";
  EXPECT_TRUE(text.contains(grid.name(), Qt::CaseInsensitive)) << "grid lines";
  ASSERT_TRUE(Plot->saveFile(PlotWidget::exportFormats()[2], folder.filePath("p.pdf")));
  const std::string pdfText = testing::TextWithPoppler(folder.filePath("p.pdf").toStdString());
  EXPECT_NE(pdfText.find("θ → σ (Ω)"), std::string::npos) << pdfText;
  EXPECT_NE(pdfText.find("dashed Ω"), std::string::npos);
}

// The EPS file is the scene the screen shows, rendered by Ghostscript at a
// pixel a point: the palette's ground, the grid, the dashed line and the
// markers where the picture has them, the legend and the titles, with "?"
// for what Latin-1 cannot hold.
TEST_F(PlotWidgetTest, TheEpsFileHoldsWhatTheScreenShows) {
  if (!testing::HaveGhostscript()) GTEST_SKIP() << "Ghostscript is needed";
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  Plot->setPalette(dark);
  Plot->setAntialiased(false);
  Plot->setXRange(0, 10);
  Plot->setYRange(0, 10);
  Plot->setLegendVisible(true);
  Plot->setGridVisible(true);
  Plot->setXTitle("θ → σ (Ω)");
  Plot->setYTitle("U (V)");
  ShowPlot(QSize(500, 400));
  // The first point lies at x = -5, outside the range from 0 to 10, so the file must cut the line
  // at the y axis itself. The check for red left of the plot area below depends on this point.
  Plot->addSeries(QList<double>{-5, 9}, QList<double>{3.3, 3.3}, "dashed Ω")
      ->setPen(QPen(kRed, 1, Qt::DashLine));
  PlotSeries* dots = Plot->addSeries(QList<double>{2, 5, 8}, QList<double>{6.3, 6.3, 6.3}, "dots");
  dots->setPen(QPen(kBlue, 1));
  dots->setMarker(PlotSeries::Square, 7);
  dots->setLineVisible(false);
  const QImage picture = Plot->picture();

  QTemporaryDir folder;
  const std::string eps = folder.filePath("p.eps").toStdString();
  ASSERT_TRUE(Plot->saveEps(QString::fromStdString(eps))) << Plot->errorString().toStdString();
  std::string log;
  // At 72 dots an inch a pixel is one point, so the rendered image has the size of the picture,
  // and Row and Column can be used on both. The size check below guards this before pixels are
  // compared.
  ASSERT_TRUE(testing::RenderWithGhostscript(eps, eps + ".png", 72, true, log)) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  const QImage p =
      QImage(QString::fromStdString(eps + ".png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(p.size(), picture.size());
  // Colours as the file writes them (four decimals a channel).
  auto count = [&](QColor C, QRect R) {
    // A pixel counts when its three channel differences add up to at most 3. A channel of 30 is
    // written as 0.1176, and 0.1176 times 255 is 29.988, which may come back as 29; a grey then
    // differs by 1 in each channel, 3 in all.
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x) {
        const QColor c = p.pixelColor(x, y);
        n += std::abs(c.red() - C.red()) + std::abs(c.green() - C.green()) +
                 std::abs(c.blue() - C.blue()) <=
             3;
      }
    return n;
  };
  EXPECT_GT(count(QColor(30, 30, 30), p.rect()), p.width() * p.height() / 2) << "a dark ground";
  const QRect area(QPoint(X().StartPoint.X, Y().EndPoint.Y),
                   QPoint(X().EndPoint.X, Y().StartPoint.Y));
  EXPECT_GT(count(picture.pixelColor(Column(4), Row(8.9)), area), 1000) << "grid lines";
  EXPECT_EQ(count(kRed, QRect(0, 0, area.left() - 1, p.height())), 0) << "cut at the y axis";
  // Columns of the dashes about the picture's row (a line of one point
  // between two rows of pixels may cover both).
  int dashes = 0;
  // A column counts once, however many of the three rows about the line are red. Counting pixels
  // instead would double the figure where the line covers two rows and could pass the upper limit
  // below.
  for (int x = area.left(); x < Column(9); ++x)
    dashes += count(kRed, QRect(x, Row(3.3) - 1, 1, 3)) > 0;
  const int length = Column(9) - area.left();
  EXPECT_GT(dashes, length / 3) << "a dashed line on the picture's row";
  EXPECT_LT(dashes, length * 9 / 10);
  for (double x : {2, 5, 8})
    EXPECT_GT(count(kBlue, QRect(Column(x) - 4, Row(6.3) - 4, 9, 9)), 12) << "a marker at " << x;
  const QRect corner(X().EndPoint.X - 150, Y().EndPoint.Y, 150, 60);
  EXPECT_GT(count(kBlue, corner), 12) << "the legend";
  EXPECT_GT(count(kRed, corner), 5);

  std::string text;
  ASSERT_TRUE(testing::TextWithGhostscript(eps, eps + ".txt", text, log)) << log;
  for (const char* shown : {"? ? ? (?)", "dashed ?", "dots"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
}

TEST_F(PlotWidgetTest, ADarkPaletteGivesADarkPlotWithLightAxes) {
  Plot->setXRange(0, 1);
  ShowPlot(QSize(300, 200));
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  Plot->setPalette(dark);
  const QImage p = Plot->picture();
  // The palette is changed after the plot was shown, so the picture must follow it without further
  // calls. Base colours the ground and Text the axes, the second checked at the middle of the x
  // axis.
  EXPECT_GT(CountColor(p, QColor(30, 30, 30)), p.width() * p.height() * 3 / 4);
  const int row = X().StartPoint.Y;
  EXPECT_EQ(p.pixelColor((X().StartPoint.X + X().EndPoint.X) / 2, row), QColor(230, 230, 230))
      << "the x axis line";
}

TEST_F(PlotWidgetTest, PagesHaveTheWidgetsSizeInPointsWhateverTheScreen) {
  ShowPlot(QSize(800, 600));
  Plot->addSeries(QList<double>{0, 1}, QList<double>{0, 1}, "s");
  QTemporaryDir folder;
  ASSERT_TRUE(Plot->saveFile(PlotWidget::exportFormats()[2], folder.filePath("p.pdf")))
      << Plot->errorString().toStdString();
  QFile pdf(folder.filePath("p.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // The PDF is read as Latin-1 because that maps each byte to one character, so the binary parts
  // of the file do not disturb the search for the page box.
  const QRegularExpressionMatch box = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")
                                          .match(QString::fromLatin1(pdf.readAll()));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_EQ(box.captured(1).toDouble(), 800);
  EXPECT_EQ(box.captured(2).toDouble(), 600);
  ASSERT_TRUE(Plot->saveFile(PlotWidget::exportFormats()[3], folder.filePath("p.svg")));
  QFile svg(folder.filePath("p.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("viewBox=\"0 0 800 600\""));
}

TEST_F(PlotWidgetTest, EveryPropertyNotifiesOnceOnAChangeAndNotOnTheSameValue) {
  ShowPlot(QSize(300, 200));
  testing::ExpectEveryPropertyNotifiesOnce(
      *Plot, [this](const QMetaProperty& P) { return testing::OtherValue(*Plot, P); });
  PlotSeries* s = Plot->addSeries(QList<double>{0, 1}, QList<double>{0, 1});
  testing::ExpectEveryPropertyNotifiesOnce(
      *s, [s](const QMetaProperty& P) { return testing::OtherValue(*s, P); });
}

TEST_F(PlotWidgetTest, UnknownChoicesAndOversizedLengthsAreRefusedOrHeld) {
  ShowPlot(QSize(300, 200));
  testing::TWarnings warnings;
  // As a form's unknown enumerator or a stray number arrives.
  EXPECT_TRUE(Plot->setProperty("readout", 77) || true);
  EXPECT_EQ(Plot->readout(), PlotWidget::AutomaticReadout);
  // The two placements are judged separately: the unknown 200 for x is refused and x stays at the
  // start, while the valid y placement in the same call takes effect.
  Plot->setAxisPlacement(static_cast<PlotWidget::AxisPlacement>(200), PlotWidget::AtEnd, true,
                         true);
  EXPECT_EQ(Plot->xPlacement(), PlotWidget::AtStart);
  EXPECT_EQ(Plot->yPlacement(), PlotWidget::AtEnd);
  PlotSeries* s = Plot->addSeries(QList<double>{0, 1}, QList<double>{0, 1});
  // A refused marker does not cancel the rest of the call: the size 5 is still taken. This is the
  // third refusal after the readout and the x placement, and the test expects exactly three
  // warnings.
  s->setMarker(static_cast<PlotSeries::Marker>(-1), 5);
  EXPECT_EQ(s->marker(), PlotSeries::NoMarker);
  EXPECT_EQ(s->markerSize(), 5);
  EXPECT_EQ(warnings.Texts.size(), 3u);
  // Lengths the layout cannot hold are held where it can.
  Plot->setTickLength(INT_MAX);
  EXPECT_EQ(Plot->tickLength(), 100);
  // QMargins takes left, top, right and bottom, so INT_MIN is the top margin and is held at 0,
  // while the others are held at 10000. Such margins leave no room in a widget of 300 by 200, yet
  // the picture must still be made at that size.
  Plot->setPlotMargins(QMargins(INT_MAX, INT_MIN, INT_MAX, INT_MAX));
  EXPECT_EQ(Plot->plotMargins(), QMargins(10000, 0, 10000, 10000));
  EXPECT_EQ(Plot->picture().size(), QSize(300, 200));
}

// Views far from 0: the data where it belongs, the value under the mouse
// kept through the notches of the wheel, and zooming that stops at the
// narrowest and the widest ranges the axes can show.
TEST_F(PlotWidgetTest, ViewsFarFromZeroZoomAndPanExactly) {
  Plot->setAntialiased(false);
  ShowPlot(QSize(500, 300));
  Plot->setInteractive(true);
  Plot->setXRange(1.7e9, 1.7e9 + 1);  // one second of Unix time
  Plain(Plot->addSeries(QList<double>{1.7e9, 1.7e9 + 0.25, 1.7e9 + 1},
                        QList<double>{0.25, 0.5, 0.75}),
        kRed);
  Plot->replot();
  const int left = X().StartPoint.X, right = X().EndPoint.X;
  // The point lies a quarter of the way through a range one second wide, and so a quarter of the
  // way along the axis. Rounding the offset away at this distance from 0 would put it at the left
  // end.
  EXPECT_EQ(Frame().XPixel(1.7e9L + 0.25L), left + (right - left) / 4);
  int reds = 0;
  const QImage picture = Plot->picture();
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      if (picture.pixel(x, y) == qRgb(255, 0, 0)) {
        ++reds;
        ASSERT_TRUE(x >= left && x <= right) << x;
      }
  // The line runs over the whole x range, so it leaves at least about one red pixel in each column
  // between the axis ends. Together with the bounds check in the loop, this rules out a line that
  // collapsed into a few columns.
  EXPECT_GE(reds, right - left);

  Plot->setXRange(1e6, 1e6 + 1);
  Plot->replot();
  const QPointF at(left + (right - left) / 3, 100);
  const double under = static_cast<double>(Frame().XValue(at.x()));
  // From a width of 1, 200 notches at 0.8 would reach about 4e-20, far below what can be told
  // apart near 1e6, so the zoom must stop by itself on the way. At each notch the value under the
  // mouse may drift by one pixel's worth, or by 1e-9 once pixels are finer than that, since
  // doubles near 1e6 lie about 1.2e-10 apart.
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
  // Moving at the narrowest width must shift both limits alike. Rounding one of them differently
  // would change the width, which may vary here by a thousandth at most.
  Plot->pan(QPointF(-10, 0));
  EXPECT_NEAR(static_cast<double>((X().RangeMax - X().RangeMin) / narrowest), 1, 1e-3);

  for (int notch = 0; notch < 3000; ++notch) Plot->zoom(at, 1.25);  // 10^290
  EXPECT_NEAR(static_cast<double>(Frame().XValue(at.x())), under, 1e288);
  // Twenty more steps ask for a factor of 10^6000, beyond the largest extended number, near
  // 1.19e4932. The zoom must stop with finite limits, and not much earlier: the width still has to
  // exceed 1e4931.
  for (int step = 0; step < 20; ++step) Plot->zoom(at, 1e300);
  EXPECT_TRUE(std::isfinite(X().RangeMin) && std::isfinite(X().RangeMax));
  EXPECT_GT(X().RangeMax - X().RangeMin, 1e4931L);
  EXPECT_TRUE(std::isfinite(Frame().XValue(at.x())));
}

TEST_F(PlotWidgetTest, SavesEveryExportFormatAndOffersThemInTheContextMenu) {
  ShowPlot(QSize(300, 200));
  Plot->addSeries(QList<double>{0, 0.5, 1}, QList<double>{0.2, 0.9, 0.4}, "s");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString png = folder.filePath("plot.png");
  ASSERT_TRUE(Plot->savePng(png)) << Plot->errorString().toStdString();
  // PNG loses nothing, so the file read back must equal the picture pixel for pixel. It is
  // converted first because images in different pixel formats do not compare reliably as equal.
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), Plot->picture());
  const QString eps = folder.filePath("plot.eps");
  ASSERT_TRUE(Plot->saveEps(eps));
  QFile written(eps);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.startsWith("%!PS-Adobe"));
  const QRegularExpressionMatch box =
      QRegularExpression(R"(%%BoundingBox: (\d+) (\d+) (\d+) (\d+))")
          .match(QString::fromLatin1(bytes));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_EQ(box.captured(3).toInt() - box.captured(1).toInt(), 300) << "one point a pixel";
  EXPECT_EQ(box.captured(4).toInt() - box.captured(2).toInt(), 200);
  // The folder "missing" does not exist. A failed save reports false and leaves its reason in
  // errorString().
  EXPECT_FALSE(Plot->savePng(folder.filePath("missing/plot.png")));
  EXPECT_FALSE(Plot->errorString().isEmpty());

  // The caller owns the returned menu, so it is held in a unique_ptr.
  std::unique_ptr<QMenu> menu(Plot->createContextMenu());
  std::vector<std::string> filters;
  {
    // Answers each file dialog in turn, noting its filter and typing a name without an extension.
    // Saving must therefore add the extension of the chosen format, or the six files would not get
    // the names looked for below.
    testing::TFileAnswer answer([&](TFileDialogSession& S) {
      filters.push_back(S.Dialog().Filter());
      S.TypeFileName(folder.filePath("menu").toStdString());
      return true;
    });
    // The menu's first entries stand in the order of the format list, so an index into the list
    // also finds the action.
    for (int i = 0; i < PlotWidget::exportFormats().size(); ++i) menu->actions().at(i)->trigger();
  }
  ASSERT_EQ(filters.size(), 6u);
  EXPECT_EQ(filters[0], "PNG image|*.png");
  for (const char* name : {"menu.png", "menu.eps", "menu.pdf", "menu.svg", "menu.bmp", "menu.jpg"})
    EXPECT_TRUE(QFile::exists(folder.filePath(name))) << name;
  EXPECT_EQ(QImage(folder.filePath("menu.bmp")).convertToFormat(QImage::Format_RGB32),
            Plot->picture())
      << "the frame's picture is the plot's";
  EXPECT_EQ(Plot->frame()->SaveDialog->Filter(), "Picture Bitmap (BMP)|*.BMP|JPEG Image|*.JPG")
      << "the frame's own filter is back";
}

// The speed bar's PostScript button writes EPS also when a program has put
// a format of its own before it in the list.
TEST_F(PlotWidgetTest, TheSpeedBarsPostScriptButtonFindsEpsInTheList) {
  Plot->setSpeedBarVisible(true);
  ShowPlot(QSize(300, 200));
  QList<PlotWidget::ExportFormat>& formats = PlotWidget::exportFormats();
  // The list is shared by the whole program and returned by reference, so this entry affects every
  // plot until removeFirst() takes it out again. Left in place, it would shift the indices other
  // tests use to pick PDF and SVG. Its writer does nothing; the entry serves to move EPS to
  // another position.
  formats.prepend({"Text", "*.txt", "txt", [](PlotWidget&, const QString&) {}});
  QTemporaryDir folder;
  std::string filter;
  {
    testing::TFileAnswer answer([&](TFileDialogSession& S) {
      filter = S.Dialog().Filter();
      S.TypeFileName(folder.filePath("bar").toStdString());
      return true;
    });
    Plot->frame()->SpeedButton3->Click();
  }
  formats.removeFirst();
  EXPECT_EQ(filter, "Encapsulated PostScript|*.eps");
  EXPECT_TRUE(QFile::exists(folder.filePath("bar.eps")));
}

TEST_F(PlotWidgetTest, PrintingUsesTheFramesScalingDialogEveryTime) {
  ShowPlot(QSize(300, 200));
  int asked = 0;
  // The handler stands in for the user: it counts each modal form and cancels it. It refers to the
  // local counter, so the previous handler must be put back before the test returns.
  const TModalHandler saved = SetModalHandler([&](TCustomForm& Form) {
    ++asked;
    Form.SetModalResult(mrCancel);
  });
  Plot->print();
  Plot->print();
  SetModalHandler(saved);
  EXPECT_EQ(asked, 2) << "a cancelled print leaves the next one working";
}

// Run by widgets_ratio2_tests with QT_SCALE_FACTOR=2 as well.
TEST_F(PlotWidgetTest, TheScreenIsPaintedOnceAtItsDensity) {
  Plot->setAntialiased(false);
  Plot->setXRange(0, 1);
  Plot->setYRange(0, 1);
  ShowPlot(QSize(300, 200));
  Plain(Plot->addSeries(QList<double>{0, 1}, QList<double>{0.6, 0.6}), kRed);
  const qreal ratio = Plot->devicePixelRatioF();
  const QImage screen = Plot->screenPicture();
  EXPECT_EQ(screen.devicePixelRatio(), ratio);
  // At a ratio of 2 the picture has 600 by 400 device pixels, and the series line must cover
  // exactly two rows. At a ratio of 1 the same checks expect 300 by 200 and one row.
  EXPECT_EQ(screen.size(), QSize(300 * ratio, 200 * ratio));
  // The line one logical pixel wide: ratio device rows of its colour.
  const int col = static_cast<int>(Column(0.3) * ratio);
  int rows = 0;
  for (int y = 0; y < screen.height(); ++y) rows += screen.pixelColor(col, y) == kRed;
  EXPECT_EQ(rows, ratio);
  // A grid line one device pixel wide, as the hairline of a series.
  Plot->setGridVisible(true);
  const QImage grid = Plot->screenPicture();
  const QColor ground = grid.pixelColor(0, 0);
  const int row = static_cast<int>(Row(0.3) * ratio), at = static_cast<int>(Column(0.4) * ratio);
  int columns = 0;
  // Looks two logical pixels to either side of the grid line, which is nine device columns at a
  // ratio of 2. Exactly one may differ from the ground at any ratio, unlike the series line above,
  // whose width grows with it. The row at 0.3 keeps clear of the series at 0.6.
  for (int x = at - 2 * ratio; x <= at + 2 * ratio; ++x)
    columns += grid.pixelColor(x, row) != ground;
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(Plot->grab().toImage().convertToFormat(QImage::Format_RGB32),
            grid.convertToFormat(QImage::Format_RGB32))
      << "what the widget shows";
}

// The screen shows a picture painted once and held: after each change it is
// the picture the plot paints afresh (Qt's render() paints the widget as
// the screen does), and it stays so when shown again. Changes within the
// plot's rectangle paint only that rectangle again.
TEST_F(PlotWidgetTest, WhatTheScreenShowsFollowsEveryChange) {
  Plot->setXRange(0, 1);
  Plot->setYRange(0, 1);
  ShowPlot(QSize(300, 200));
  PlotSeries* s = Plot->addSeries(QList<double>{0, 1}, QList<double>{0.2, 0.6}, "s");
  const auto shown = [this] {
    return Plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  const auto fresh = [this] { return Plot->screenPicture().convertToFormat(QImage::Format_RGB32); };
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  // The changes build on one another and their order matters. The new name, for example, has the
  // legend and the line names to show in, and the series is removed last because earlier entries
  // still use it.
  const std::pair<const char*, std::function<void()>> Changes[] = {
      {"setData",
       [&] {
         s->setData(QList<double>{0, 1}, QList<double>{0.9, 0.1});
       }},
      {"append", [&] { s->append(QList<double>{0.5}, QList<double>{0.5}); }},
      {"setPen", [&] { s->setPen(QPen(Qt::red, 3, Qt::DashLine)); }},
      {"antialiasing", [&] { Plot->setAntialiased(false); }},
      {"marker", [&] { s->setMarker(PlotSeries::Circle, 9); }},
      {"grid", [&] { Plot->setGridVisible(true); }},
      {"legend", [&] { Plot->setLegendVisible(true); }},
      {"range", [&] { Plot->setXRange(0.25, 0.75); }},
      {"logarithmic",
       [&] {
         // The range is moved to 0.01 and above before the scale becomes logarithmic, since the
         // lower limit of 0 used until then has no logarithm.
         Plot->setYRange(0.01, 1);
         Plot->setYLogScale(true);
       }},
      {"palette", [&] { Plot->setPalette(dark); }},
      {"title", [&] { Plot->setXTitle("x \xCE\xA9"); }},
      {"font",
       [&] {
         QFont font = Plot->font();
         // QFontInfo gives the size actually in use. QFont::pixelSize() is -1 for a font whose
         // size was set in points, and adding to that would not make the text larger.
         font.setPixelSize(QFontInfo(font).pixelSize() + 3);
         Plot->setFont(font);
       }},
      {"size",
       [&] {
         Window->resize(320, 210);
         QApplication::processEvents();
       }},
      {"the frame's axis, replotted",
       [&] {
         // The range is set on the frame's axis directly, past the plot's own setter, so replot()
         // follows to bring the change to the screen.
         Plot->frame()->Axes[0]->SetRange(0, 2);
         Plot->replot();
       }},
      {"line names", [&] { Plot->setLineNamesVisible(true); }},
      {"name", [&] { s->setName("t"); }},
      {"removeSeries", [&] { Plot->removeSeries(s); }},
  };
  for (const auto& [Name, Change] : Changes) {
    SCOPED_TRACE(Name);
    // Taking this picture first also makes the widget paint and hold one, so a change that fails
    // to discard the held picture shows up as an old image afterwards. The comparison with it
    // further down ensures that each change has a visible effect at all; otherwise equality with a
    // fresh painting would prove little.
    const QImage before = shown();
    Change();
    const QImage after = shown();
    EXPECT_NE(after, before) << "the change shows";
    EXPECT_EQ(after, fresh());
    EXPECT_EQ(shown(), after) << "shown again";
  }
}

// The texts a plot measured and shaped in one font are not used in
// another: a plot that changes its font paints what a plot in that font
// from the start paints.
TEST_F(PlotWidgetTest, APlotInANewFontPaintsAsOneInThatFontFromTheStart) {
  const auto setUp = [](PlotWidget& P) {
    P.setXRange(0, 1);
    P.setYRange(0, 1);
    P.setXTitle("x");
    P.setLegendVisible(true);
    P.addSeries(QList<double>{0, 1}, QList<double>{0.2, 0.6}, "s");
  };
  setUp(*Plot);
  ShowPlot(QSize(300, 200));
  QFont bigger = Plot->font();
  bigger.setPixelSize(QFontInfo(bigger).pixelSize() + 5);
  // Painting once in the old font is essential: it gives the plot texts measured in that font,
  // which could then wrongly be used after the change.
  const QImage before = Plot->screenPicture();
  Plot->setFont(bigger);
  QApplication::processEvents();
  // The application's font, so that the fresh plot never sees another.
  const QFont application = QApplication::font();
  QApplication::setFont(bigger);
  PlotWidget fresh;
  // The application's font is put back as soon as the second plot is built, so that the larger one
  // does not reach later tests. The plot then gets the larger font explicitly, before its title,
  // legend and series are set up.
  QApplication::setFont(application);
  fresh.setFont(bigger);
  setUp(fresh);
  fresh.resize(Plot->size());
  fresh.show();
  QApplication::processEvents();
  // The new font must change the picture; if it did not, the comparison with the fresh plot could
  // pass even with texts kept from the old font.
  EXPECT_NE(Plot->screenPicture(), before);
  EXPECT_EQ(Plot->screenPicture(), fresh.screenPicture());
}

}  // namespace
}  // namespace korvane
