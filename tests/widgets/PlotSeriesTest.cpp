// A plot's series as data: their own x and y, the shorter length taken,
// appends, the shared x values of the older calls, removal.
#include <limits>
#include <vector>

#include "PlotTestSupport.h"

namespace korvane {
namespace {

using PlotSeriesTest = testing::PlotTest;

// Copies the span into a vector, since std::span has no comparison of its own. The copy also stays
// valid when the series changes later.
std::vector<double> Values(std::span<const double> S) { return {S.begin(), S.end()}; }

TEST_F(PlotSeriesTest, TheShorterOfXAndYIsTakenWithAWarning) {
  // Must stand before the first call that may warn, as it catches messages only while it lives.
  testing::TWarnings warnings;
  // Four x against two y leave the points (1, 5) and (2, 6); the x values 3 and 4 are dropped.
  PlotSeries* s = Plot->addSeries(QList<double>{1, 2, 3, 4}, QList<double>{5, 6});
  EXPECT_EQ(s->size(), 2);
  EXPECT_EQ(Values(s->xData()), (std::vector<double>{1, 2}));
  ASSERT_EQ(warnings.Texts.size(), 1u);
  EXPECT_NE(warnings.Texts[0].find("4 x values and 2 y values"), std::string::npos);
  // The rule holds for each append by itself: one x against two y adds only (7, 8), drops the 9
  // and warns a second time.
  s->append(QList<double>{7}, QList<double>{8, 9});
  EXPECT_EQ(Values(s->yData()), (std::vector<double>{5, 6, 8}));
  EXPECT_EQ(warnings.Texts.size(), 2u);
  const std::vector<double> x{0, 1, 2}, y{3, 4, 5};
  // Replaces the three points instead of adding to them.
  s->setData(std::span<const double>(x), std::span<const double>(y));
  EXPECT_EQ(Values(s->yData()), y);
  EXPECT_EQ(warnings.Texts.size(), 2u) << "equal lengths say nothing";
}

TEST_F(PlotSeriesTest, AppendsGrowTheSeriesAndSignalEachChange) {
  PlotSeries* s = Plot->addSeries(QList<double>(), QList<double>(), "stream");
  // The spy starts after the series was added, so only the appends and the clear are counted.
  QSignalSpy changed(s, &PlotSeries::dataChanged);
  std::vector<double> x(1000), y(1000);
  for (int round = 0; round < 50; ++round) {
    // Each value equals its index in the whole series: the last is 49 * 1000 + 999 = 49999, which
    // shows that no block was lost or misplaced.
    for (int i = 0; i < 1000; ++i) x[i] = y[i] = round * 1000 + i;
    // A block of 1000 points gives one signal, hence 50 for 50 rounds.
    s->append(x, y);
  }
  EXPECT_EQ(s->size(), 50000);
  EXPECT_EQ(s->xData()[49999], 49999);
  EXPECT_EQ(changed.count(), 50);
  s->clear();
  EXPECT_EQ(s->size(), 0);
  EXPECT_EQ(changed.count(), 51);
}

TEST_F(PlotSeriesTest, SharedXSeriesFollowTheSharedValuesUntilGivenTheirOwn) {
  Plot->setXData({0, 1, 2});
  // This overload returns a number counted from 1, while series() below counts from 0.
  EXPECT_EQ(Plot->addSeries({5, 6, 7}, Qt::red, "a"), 1);
  // Two y values against three shared x values: the series takes the first two.
  EXPECT_EQ(Plot->addSeries({8, 9}, Qt::blue, "b"), 2);
  PlotSeries* a = Plot->series(0);
  PlotSeries* b = Plot->series(1);
  EXPECT_EQ(a->pen().color(), QColor(Qt::red));
  EXPECT_EQ(b->size(), 2);
  // The new shared values reach series that were added earlier.
  Plot->setXData({10, 11, 12});
  EXPECT_EQ(Values(a->xData()), (std::vector<double>{10, 11, 12}));
  // Appending keeps the points and gives the series x values of its own.
  a->append(QList<double>{13}, QList<double>{4});
  Plot->setXData({20, 21, 22});
  EXPECT_EQ(Values(a->xData()), (std::vector<double>{10, 11, 12, 13}));
  // The other series was never given x values of its own, so it still follows the shared ones.
  EXPECT_EQ(b->xData()[0], 20);
  Plot->clearSeries();
  EXPECT_EQ(Plot->seriesCount(), 0);
}

TEST_F(PlotSeriesTest, SeriesAreFoundByNumberAndRemovedOnlyFromTheirPlot) {
  PlotSeries* a = Plot->addSeries(QList<double>{0}, QList<double>{0}, "a");
  PlotSeries* b = Plot->addSeries(QList<double>{0}, QList<double>{0}, "b");
  EXPECT_EQ(Plot->seriesCount(), 2);
  EXPECT_EQ(Plot->series(0), a);
  // An index past the end or below zero gives null.
  EXPECT_EQ(Plot->series(2), nullptr);
  EXPECT_EQ(Plot->series(-1), nullptr);
  EXPECT_NE(a->pen().color(), b->pen().color()) << "colours in turn";
  PlotWidget other;
  // A refusal must leave the series where it is, or the removal from its own plot on the next line
  // would fail.
  EXPECT_FALSE(other.removeSeries(a));
  EXPECT_TRUE(Plot->removeSeries(a));
  // The second series moves up to index 0; the removed pointer is not used again.
  EXPECT_EQ(Plot->series(0), b);
  EXPECT_FALSE(Plot->removeSeries(nullptr));
  EXPECT_EQ(b->plot(), Plot);
  EXPECT_EQ(b->parent(), Plot) << "Qt's ownership";
}

}  // namespace
}  // namespace korvane
