// What a PlotSeries holds, for the plot that draws it. Not installed.
#pragma once

#include <QPen>
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "graph/layout/SeriesSource.h"
#include "widgets/PlotSeries.h"

namespace korvane {

class PlotSeriesPrivate {
 public:
  explicit PlotSeriesPrivate(PlotWidget* plot) : Plot(plot) {}

  // The points: x from the series' own values, or from the plot's shared x
  // values (SharedX set) for a series made by the shared-x calls.
  std::span<const double> X() const {
    const std::vector<double>& x = SharedX != nullptr ? *SharedX : OwnX;
    return std::span<const double>(x).first(Count());
  }
  std::span<const double> Y() const { return std::span<const double>(OwnY).first(Count()); }
  size_t Count() const {
    const size_t nx = SharedX != nullptr ? SharedX->size() : OwnX.size();
    return std::min(nx, OwnY.size());
  }

  // Takes x and y, as many points as the shorter has, and warns when their
  // lengths differ; Append keeps the points there are.
  void Assign(std::span<const double> x, std::span<const double> y, bool Append);

  // What the layout and the fit know of the values: those of x found as
  // they are copied in, those of y when first asked for after a change,
  // both extended by appends; for shared x values, found once per change of
  // them.
  const TValueFacts& XFacts() const { return FactsOf(FXFacts, X()); }
  const TValueFacts& YFacts() const { return FactsOf(FYFacts, Y()); }
  TSeriesSource Source() const { return {X(), Y(), &XFacts()}; }
  void ExtentChanged() {
    FXFacts.reset();
    FYFacts.reset();
  }

  PlotWidget* Plot;
  const std::vector<double>* SharedX = nullptr;
  std::vector<double> OwnX;
  std::vector<double> OwnY;
  QString Name;
  QPen Pen;
  PlotSeries::Marker Marker = PlotSeries::NoMarker;
  double MarkerSize = 7;
  bool Visible = true;
  bool LineVisible = true;
  // Beside the first point, left of the plot, when line names are shown.
  bool LabelAtStart = false;

  static PlotSeriesPrivate& Of(PlotSeries& S) { return *S.d; }
  static const PlotSeriesPrivate& Of(const PlotSeries& S) { return *S.d; }

 private:
  static const TValueFacts& FactsOf(std::optional<TValueFacts>& F, std::span<const double> V) {
    if (!F) F = ScanValues(V);
    if (F->Count != V.size()) ExtendFacts(*F, V);
    return *F;
  }
  mutable std::optional<TValueFacts> FXFacts;
  mutable std::optional<TValueFacts> FYFacts;
};

}  // namespace korvane
