#include "graph/layout/SeriesGeometry.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "graph/layout/AxisGeometry.h"
#include "graph/layout/RoundingCells.h"
#include "rtl/ColumnRuns.h"

namespace korvane {

namespace {

int64_t Abs64(int32_t V) { return V < 0 ? -int64_t{V} : int64_t{V}; }

// The value beside which the label of Line stands: its first point, or its
// point LastIndex; none without a name or without that point.
std::optional<Extended> LabelValue(const TGraphLine& Line, int32_t LastIndex) {
  if (Line.Name.empty() || Line.Data == nullptr) return std::nullopt;
  if (!Line.LabelAtStart && LastIndex < 0) return std::nullopt;
  const size_t Index = Line.LabelAtStart ? 0 : static_cast<size_t>(LastIndex);
  if (Index >= Line.Data->size()) return std::nullopt;
  return (*Line.Data)[Index];
}

// The value of a label on the picture: the point beside which it stands is
// not drawn when that value is not finite, and nor is the label.
std::optional<Extended> PictureLabelValue(const TGraphLine& Line, int32_t LastIndex) {
  const std::optional<Extended> V = LabelValue(Line, LastIndex);
  if (!V || !std::isfinite(*V)) return std::nullopt;
  return V;
}

// Where the stroke of a label starts at row Row (just outside the label
// axis and its tick labels) and how long it is.
struct TStroke {
  int32_t From;
  int64_t Length;
};
TStroke LabelStroke(const TPlotAxes& A, bool AtStart, Extended Row) {
  const TLabelAxis& Side = AtStart ? A.Left : A.Right;
  return {LabelOuterX(Side.Axis, AtStart, Row, Side.Metrics),
          2 * (Abs64(A.X.Tick.X) + Abs64(A.X.Tick.Y))};
}

// The columns where the stroke of a label ends and where its name starts:
// the stroke runs outward from From by Length; on the left side the name
// ends where the stroke does, on the right side it starts there.
template <class TCoord>
void LabelColumns(const TGraphLine& Line, TCoord From, int64_t Length, const TTextMetrics& Names,
                  TCoord& StrokeTo, TCoord& TextX) {
  if (Line.LabelAtStart) {
    StrokeTo = From - Length;
    TextX = StrokeTo - Names.TextWidth(Line.Name);
  } else {
    StrokeTo = From + Length;
    TextX = StrokeTo;
  }
}

// The outputs, each with its rule for the place of a point and of a
// label. A mapping is made once per series. The rounded outputs place a
// point through the cells of both axes (Columns, Rows) and, where either is
// unsure, by PlaceExtended; the EPS pixels only by Place.
class TPictureMapping {
 public:
  using TCoord = TPoint;
  using TLabelCoord = TPoint;
  TPictureMapping(const TPlotAxes& A, TPictureLines Pen, TPlacing Placing)
      : FX(A.X), FY(A.Y), FReduce(Pen == TPictureLines::PixelLines) {
    if (Placing == TPlacing::Fast) {
      FColumns.Build(FX, true, 1, PixelLimit, true);
      FRows.Build(FY, false, 1, PixelLimit, true);
    }
  }
  TRoundingCells& Columns() { return FColumns; }
  TRoundingCells& Rows() { return FRows; }
  static TPoint At(int64_t Column, int64_t Row) {
    return {static_cast<int32_t>(Column), static_cast<int32_t>(Row)};
  }
  bool PlaceExtended(Extended X, Extended Y, TPoint& P) const {
    if (!std::isfinite(X) || !std::isfinite(Y)) return false;
    P = {PictureColumn(FX, X), PictureRow(FY, Y)};
    return true;
  }
  static std::optional<TLineLabel<TPoint>> Label(const TPlotAxes& A, const TGraphLine& Line,
                                                 int32_t LastIndex, const TTextMetrics& Names) {
    return PictureLineLabel(A, Line, LastIndex, Names);
  }
  bool ReducesRuns() const { return FReduce; }

 private:
  const TAxisCore& FX;
  const TAxisCore& FY;
  bool FReduce;
  TRoundingCells FColumns;
  TRoundingCells FRows;
};

std::optional<TLineLabel<TPointF>> EpsLabel(const TPlotAxes& A, const TGraphLine& Line,
                                            int32_t LastIndex, const TTextMetrics& Names) {
  const std::optional<Extended> V = LabelValue(Line, LastIndex);
  if (!V) return std::nullopt;
  const Extended Row = A.Y.ValueToYF(*V);
  if (!std::isfinite(Row)) return std::nullopt;
  const TStroke S = LabelStroke(A, Line.LabelAtStart, Row);
  const Extended From = S.From;
  Extended To, TextX;
  LabelColumns(Line, From, S.Length, Names, To, TextX);
  return TLineLabel<TPointF>{{From, Row},
                             {To, Row},
                             Line.Name,
                             {TextX, Row - Names.TextHeight(Line.Name) / 2}};
}

class TEpsMapping {
 public:
  using TCoord = TPointF;
  using TLabelCoord = TPointF;
  explicit TEpsMapping(const TPlotAxes& A) : FX(A.X), FY(A.Y) {}
  bool Place(Extended X, Extended Y, TPointF& P) const {
    P = {FX.ValueToXF(X), FY.ValueToYF(Y)};
    return std::isfinite(P.X) && std::isfinite(P.Y);
  }
  static std::optional<TLineLabel<TPointF>> Label(const TPlotAxes& A, const TGraphLine& Line,
                                                  int32_t LastIndex, const TTextMetrics& Names) {
    return EpsLabel(A, Line, LastIndex, Names);
  }

 private:
  const TAxisCore& FX;
  const TAxisCore& FY;
};

// The points of TEpsMapping in EPS units at Scale units per pixel.
class TEpsUnitMapping {
 public:
  using TCoord = TPSUnits;
  using TLabelCoord = TPointF;
  TEpsUnitMapping(const TPlotAxes& A, int32_t Scale, TPlacing Placing) : FPixels(A), FScale(Scale) {
    if (Placing == TPlacing::Fast) {
      FColumns.Build(A.X, true, Scale, PSUnitLimit, false);
      FRows.Build(A.Y, false, Scale, PSUnitLimit, false);
    }
  }
  TRoundingCells& Columns() { return FColumns; }
  TRoundingCells& Rows() { return FRows; }
  static TPSUnits At(int64_t Column, int64_t Row) { return {Column, Row}; }
  bool PlaceExtended(Extended X, Extended Y, TPSUnits& P) const {
    TPointF F;
    if (!FPixels.Place(X, Y, F)) return false;
    P = {PSUnits(F.X, FScale), PSUnits(F.Y, FScale)};
    return true;
  }
  static std::optional<TLineLabel<TPointF>> Label(const TPlotAxes& A, const TGraphLine& Line,
                                                  int32_t LastIndex, const TTextMetrics& Names) {
    return EpsLabel(A, Line, LastIndex, Names);
  }

 private:
  TEpsMapping FPixels;
  int32_t FScale;
  TRoundingCells FColumns;
  TRoundingCells FRows;
};

// A point through the cells of Map, in extended precision where they are
// unsure; false when it has no place.
template <class TMapping>
bool PlaceFast(TMapping& Map, const Extended& X, const Extended& Y, typename TMapping::TCoord& P) {
  int64_t KX, KY;
  if (TruncatedKey(X, KX) && TruncatedKey(Y, KY)) {
    const int64_t C = Map.Columns().Lookup(KX), R = Map.Rows().Lookup(KY);
    if (C != TRoundingCells::kUnsure && R != TRoundingCells::kUnsure) {
      P = TMapping::At(C, R);
      return true;
    }
  }
  return Map.PlaceExtended(X, Y, P);
}

// The points 0 to Count - 1 of one series placed by Map (unrounded EPS
// positions) into S, in runs.
template <class TMapping, class TShape>
void PlaceSeries(TMapping& Map, const TRealArray& X, const TRealArray& Y, size_t Count, TShape& S) {
  bool InRun = false;
  for (size_t j = 0; j < Count; ++j) {
    typename TMapping::TCoord P;
    if (Map.Place(X[j], Y[j], P)) {
      S.Points.push_back(P);
      InRun = true;
    } else if (InRun) {
      S.RunEnds.push_back(S.Points.size());
      InRun = false;
    }
  }
  if (InRun) S.RunEnds.push_back(S.Points.size());
}

// The points of one series through the cells of a rounded output (the
// picture, the EPS units), in runs; with Reduce (a picture of pixel lines)
// each run reduced as ColumnRuns.h says while the points come. A point whose
// column and row keys stay in the cells found last costs four key
// comparisons, one that only changes rows a search of the row cells; every
// other point goes through Other, so that the loop keeps its state in
// registers.
template <class TMapping, class TShape, bool Reduce>
class TCellLine {
 public:
  using TCoord = typename TMapping::TCoord;
  TCellLine(TMapping& Map, const TRealArray& X, const TRealArray& Y, TShape& S)
      : FMap(Map), FX(X.data()), FY(Y.data()), FS(S), FPush{&S}, FRuns(FPush) {}

  void Place(size_t Count) {
    TRoundingCells& CX = FMap.Columns();
    TRoundingCells& CY = FMap.Rows();
    const Extended* const X = FX;
    const Extended* const Y = FY;
    int64_t XLow = CX.CellLow(), XHigh = CX.CellHigh(), YLow = CY.CellLow(), YHigh = CY.CellHigh();
    int64_t Column = CX.CellRow(), Row = CY.CellRow();
    // The same cells on the values' bits, where a cell lies in one binade.
    TRawCell RX = CX.CellRaw(), RY = CY.CellRaw();
    for (size_t j = 0; j < Count; ++j) {
      int64_t KX, KY;
      bool Placed = false;
      if (InRawCell(RX, X[j]) || (TruncatedKey(X[j], KX) && KX > XLow && KX < XHigh)) {
        bool YKey = false;
        if (InRawCell(RY, Y[j]) || ((YKey = TruncatedKey(Y[j], KY)) && KY > YLow && KY < YHigh)) {
          Placed = true;
        } else if (YKey) {
          // A noisy series changes rows all the time: the row's cell is
          // searched here.
          const int64_t R = CY.Search(KY);
          if (R != TRoundingCells::kUnsure) {
            YLow = CY.CellLow(), YHigh = CY.CellHigh();
            RY = CY.CellRaw();
            Row = R;
            Placed = true;
          }
        }
      }
      if (Placed) {
        Add(TMapping::At(Column, Row));
        continue;
      }
      Other(j);
      XLow = CX.CellLow(), XHigh = CX.CellHigh(), YLow = CY.CellLow(), YHigh = CY.CellHigh();
      Column = CX.CellRow();
      Row = CY.CellRow();
      // After a break the next point starts a run through Other.
      RX = CX.CellRaw();
      RY = CY.CellRaw();
      if (!FInRun) XLow = XHigh = 0, RX = TRawCell();
    }
    Break();
  }

 private:
  struct TPush {
    TShape* S;
    void operator()(const TPoint& P) const { S->Points.push_back(P); }
  };
  struct TNoRuns {
    explicit TNoRuns(const TPush&) {}
    void Finish() {}
  };

  [[gnu::always_inline]] void Add(const TCoord& P) {
    if constexpr (Reduce)
      FRuns.Add(P);
    else
      FS.Points.push_back(P);
  }

  [[gnu::noinline]] void Other(size_t j) {
    TCoord P;
    if (PlaceFast(FMap, FX[j], FY[j], P)) {
      Add(P);
      FInRun = true;
    } else {
      Break();
    }
  }

  void Break() {
    if (!FInRun) return;
    FRuns.Finish();
    FS.RunEnds.push_back(FS.Points.size());
    FInRun = false;
  }

  TMapping& FMap;
  const Extended* FX;
  const Extended* FY;
  TShape& FS;
  TPush FPush;
  std::conditional_t<Reduce, TColumnRuns<const TPush>, TNoRuns> FRuns;
  bool FInRun = false;
};

template <class TMapping, class... TArgs>
std::vector<TSeriesShape<typename TMapping::TCoord, typename TMapping::TLabelCoord>> LayoutSeries(
    const TPlotAxes& A, std::span<TGraphLine* const> Lines, int32_t LastPoint,
    const TTextMetrics& Names, const TArgs&... Args) {
  using TShape = TSeriesShape<typename TMapping::TCoord, typename TMapping::TLabelCoord>;
  std::vector<TShape> Out;
  if (LastPoint < 1 || Lines.size() < 2) return Out;
  const TGraphLine* XLine = Lines[0];
  if (XLine == nullptr || XLine->Data == nullptr) return Out;
  const TRealArray& X = *XLine->Data;
  for (size_t i = 1; i < Lines.size(); ++i) {
    const TGraphLine* L = Lines[i];
    if (L == nullptr || L->Data == nullptr) continue;
    const TRealArray& Y = *L->Data;
    // The data operations keep every array long enough; arrays changed
    // behind their back are laid out as far as they reach.
    const size_t Count = std::min({static_cast<size_t>(LastPoint) + 1, X.size(), Y.size()});
    TShape& S = Out.emplace_back();
    S.Color = L->Color;
    TMapping Map(A, Args...);
    if constexpr (requires { Map.Columns(); }) {
      if constexpr (std::is_same_v<typename TMapping::TCoord, TPoint>) {
        if (Map.ReducesRuns()) {
          TCellLine<TMapping, TShape, true>(Map, X, Y, S).Place(Count);
          S.Label = TMapping::Label(A, *L, LastPoint, Names);
          continue;
        }
      }
      S.Points.reserve(Count);
      TCellLine<TMapping, TShape, false>(Map, X, Y, S).Place(Count);
    } else {
      S.Points.reserve(Count);
      PlaceSeries(Map, X, Y, Count, S);
    }
    S.Label = TMapping::Label(A, *L, LastPoint, Names);
  }
  return Out;
}

}  // namespace

std::optional<TLineLabel<TPoint>> PictureLineLabel(const TPlotAxes& A, const TGraphLine& Line,
                                                   int32_t LastIndex, const TTextMetrics& Names) {
  const std::optional<Extended> V = PictureLabelValue(Line, LastIndex);
  if (!V) return std::nullopt;
  const TStroke S = LabelStroke(A, Line.LabelAtStart, A.Y.ValueToYF(*V));
  const int32_t Row = PictureRow(A.Y, *V);
  int64_t To, TextX;
  LabelColumns(Line, int64_t{S.From}, S.Length, Names, To, TextX);
  return TLineLabel<TPoint>{
      {S.From, Row},
      {ClampPixel(To), Row},
      Line.Name,
      {ClampPixel(TextX), ClampPixel(int64_t{Row} - Names.TextHeight(Line.Name) / 2)}};
}

bool HasPictureLabel(const TGraphLine& Line, int32_t LastIndex) {
  return PictureLabelValue(Line, LastIndex).has_value();
}

std::vector<TPictureSeries> LayoutSeriesPicture(const TPlotAxes& Axes,
                                                std::span<TGraphLine* const> Lines,
                                                int32_t LastPoint, const TTextMetrics& Names,
                                                TPictureLines Pen, TPlacing Placing) {
  return LayoutSeries<TPictureMapping>(Axes, Lines, LastPoint, Names, Pen, Placing);
}

std::vector<TEpsSeries> LayoutSeriesEps(const TPlotAxes& Axes, std::span<TGraphLine* const> Lines,
                                        int32_t LastPoint, const TTextMetrics& Names) {
  return LayoutSeries<TEpsMapping>(Axes, Lines, LastPoint, Names);
}

std::vector<TEpsUnitSeries> LayoutSeriesEpsUnits(const TPlotAxes& Axes,
                                                 std::span<TGraphLine* const> Lines,
                                                 int32_t LastPoint, const TTextMetrics& Names,
                                                 int32_t Scale, TPlacing Placing) {
  return LayoutSeries<TEpsUnitMapping>(Axes, Lines, LastPoint, Names, Scale, Placing);
}

}  // namespace korvane
