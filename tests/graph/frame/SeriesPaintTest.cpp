#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "graph/frame/SeriesPainter.h"
#include "graph/frame/VectorPainter.h"
#include "graph/layout/SeriesPlacement.h"
#include "vcl/Forms.h"

namespace korvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An 800 x 600 plot, rectangle 40 .. 760 x 10 .. 570, at Scale device
// pixels a pixel.
struct TPlot {
  TAxisCore X{{40, 570}, {760, 570}, 0, 1, 5, 7, ""};
  TAxisCore Y{{40, 570}, {40, 10}, -1, 1, 5, -7, ""};
  TSeriesView View{{40, 10, 760, 570}, 1};
};

QImage Paint(const TSeriesPath& Path, double Scale, bool Antialiased) {
  QImage Picture(static_cast<int>(800 * Scale), static_cast<int>(600 * Scale),
                 QImage::Format_RGB32);
  Picture.fill(Qt::white);
  QPainter P(&Picture);
  P.setRenderHint(QPainter::Antialiasing, Antialiased);
  QPen Pen(Qt::red);
  Pen.setWidth(Antialiased ? 1 : 0);
  Pen.setCosmetic(true);
  P.setPen(Pen);
  TSeriesPainter(P).Lines(Path);
  return Picture;
}

struct TCase {
  const char* Name;
  // 0 smooth, 1 noise within the height, 2 noise beyond it, 3 holes, 4 any
  // order, 5 steep (a wave of 2.4 pixels), 6 flat, 7 smooth over ascending x
  // whose steps drift and jump
  int Shape;
  bool LogY;
  double X0, X1;
  double Scale;
};

// Plots of every kind: smooth and noisy, clipped, with holes, in any
// order, logarithmic, zoomed, at several densities.
const TCase kPlots[] = {
    {"smooth", 0, false, 0, 1, 1},          {"noisy", 1, false, 0, 1, 1},
    {"noisy beyond", 2, false, 0, 1, 1},    {"holes", 3, false, 0, 1, 1},
    {"any order", 4, false, 0, 1, 1},       {"log noisy", 1, true, 0, 1, 1},
    {"zoomed", 1, false, 0.4, 0.45, 1},     {"dense", 1, false, 0, 1, 2},
    {"dense smooth", 0, true, 0.1, 0.9, 3}, {"fractional", 1, false, 0, 1, 1.5},
    {"steep", 5, false, 0, 1, 1},           {"flat", 6, false, 0, 1, 2},
    {"uneven steps", 7, false, 0, 1, 2},
};

// The plot of a case: its x range, its y axis, its density.
void SetUpPlot(TPlot& P, const TCase& C) {
  P.X.SetRange(C.X0, C.X1);
  P.Y.LogScale = C.LogY;
  if (C.LogY) P.Y.SetRange(1, 1000);
  P.View.Scale = C.Scale;
}

std::vector<double> XValues(std::mt19937& R, size_t N, int Shape) {
  std::uniform_real_distribution<double> U(0, 1);
  std::vector<double> X(N);
  double Sum = 0;
  for (size_t i = 0; i < N; ++i) {
    X[i] = Shape == 4 ? U(R) : static_cast<double>(i) / static_cast<double>(N - 1);
    if (Shape != 7) continue;
    X[i] = Sum;
    Sum +=
        (1.05 + std::sin(static_cast<double>(i) * 0.0003)) * (U(R) < 0.05 ? 20 : 1) * (0.5 + U(R));
  }
  if (Shape == 7)
    for (double& V : X) V /= X.back();
  return X;
}

std::vector<double> YValues(std::mt19937& R, size_t N, int Shape, bool LogY) {
  std::uniform_real_distribution<double> U(0, 1);
  std::vector<double> Y(N);
  for (size_t i = 0; i < N; ++i) {
    const double T = static_cast<double>(i) / static_cast<double>(N - 1);
    double V = 0.9 * std::sin(2 * std::numbers::pi * (Shape == 5 ? 300 : 7) * T);
    if (Shape == 6) V = 0.2 + 0.05 * T;
    if (Shape == 1 || Shape == 4) V = U(R) * 2 - 1;
    if (Shape == 2) V = U(R) * 3 - 1.5;
    if (Shape == 3 && U(R) < 0.03) V = U(R) < 0.5 ? kNaN : kInf;
    Y[i] = LogY ? std::pow(1000.0, (V + 1) / 2) : V;
  }
  return Y;
}

// Pixel lines placed fast draw the pixels of every point's line, smooth or
// noisy, clipped or not, at any density.
TEST(SeriesPaint, PixelLinesPlacedFastPaintThePixelsOfEveryPoint) {
  std::mt19937 R(11);
  for (const TCase& C : kPlots) {
    SCOPED_TRACE(C.Name);
    TPlot P;
    SetUpPlot(P, C);
    const size_t N = C.Shape == 4 ? 3000 : 200000;
    const std::vector<double> X = XValues(R, N, C.Shape), Y = YValues(R, N, C.Shape, C.LogY);
    const TValueFacts Facts = ScanValues(X);
    TSeriesPath Fast, Every;
    PlaceSeries(P.X, P.Y, {X, Y, &Facts}, P.View, TSeriesLines::PixelLines, Fast);
    PlaceSeries(P.X, P.Y, {X, Y}, P.View, TSeriesLines::PixelLines, Every, TPlacing::Extended);
    EXPECT_TRUE(Paint(Fast, C.Scale, false) == Paint(Every, C.Scale, false));
    // Noise within the rectangle: at most four points a pixel column.
    if (C.Shape == 1 && C.X1 - C.X0 == 1) {
      EXPECT_LE(Fast.Points.size(), static_cast<size_t>(4 * 722 * C.Scale));
    }
  }
}

// The vertical spans of pixel lines written into the picture are the pixels
// Qt paints for them: the scene's lines of placed pixel lines (as the plot
// widget hands them on, at the middles of device pixels) painted with the
// spans and through Qt alone give the same picture, on 32-bit pictures of
// both kinds, at device pixel ratios 1, 2 and 3, clipped at the plot.
TEST(SeriesPaint, PixelLinesWrittenAsSpansAreQtsPixels) {
  EnsureQtApplication();
  const TCase Cases[] = {
      // clang-format off
      {"smooth", 0, false, 0, 1, 1},          {"noisy", 1, false, 0, 1, 1},
      {"noisy beyond", 2, false, 0, 1, 1},    {"holes", 3, false, 0, 1, 1},
      {"any order", 4, false, 0, 1, 1},       {"log noisy", 1, true, 0, 1, 1},
      {"zoomed", 2, false, 0.4, 0.45, 1},     {"dense", 1, false, 0, 1, 2},
      // clang-format on
      {"dense smooth", 0, true, 0.1, 0.9, 3},
  };
  std::mt19937 R(5);
  for (const TCase& C : Cases) {
    for (const QImage::Format Format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      SCOPED_TRACE(::testing::Message() << C.Name << ", format " << Format);
      TPlot P;
      SetUpPlot(P, C);
      const size_t N = C.Shape == 4 ? 3000 : 100000;
      const std::vector<double> X = XValues(R, N, C.Shape), Y = YValues(R, N, C.Shape, C.LogY);
      const TValueFacts Facts = ScanValues(X);
      TSeriesPath Path;
      PlaceSeries(P.X, P.Y, {X, Y, &Facts}, P.View, TSeriesLines::PixelLines, Path);
      const auto Picture = [&](bool Spans) {
        QImage Image(static_cast<int>(800 * C.Scale), static_cast<int>(600 * C.Scale), Format);
        Image.setDevicePixelRatio(C.Scale);
        Image.fill(Qt::white);
        QPainter Painter(&Image);
        TVectorPainter Vector(Painter);
        Vector.SetRasterSpans(Spans);
        Vector.BeginClip({40, 10, 760, 570});
        const TLineStyle Style{0x2050C0, 1 / C.Scale, TDashStyle::Solid};
        for (size_t K = 0; K < Path.RunCount(); ++K) {
          // Whole device pixels at their middles, in picture pixels.
          std::vector<TPointF> Run;
          for (const TPointD& D : Path.Run(K))
            Run.push_back(
                {(D.X + 0.5 - 0.5 * C.Scale) / C.Scale, (D.Y + 0.5 - 0.5 * C.Scale) / C.Scale});
          Vector.Line(Run, Style);
        }
        Vector.EndClip();
        return Image;
      };
      EXPECT_TRUE(Picture(true) == Picture(false));
    }
  }
}

// The largest difference of a colour channel between two pictures of one
// size, and the number of pixels that differ at all.
struct TDifference {
  int Largest = 0;
  size_t Pixels = 0;
};
TDifference Compare(const QImage& A, const QImage& B) {
  TDifference D;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
      const int Most = std::max({std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)),
                                 std::abs(qBlue(P) - qBlue(Q)), std::abs(qAlpha(P) - qAlpha(Q))});
      D.Largest = std::max(D.Largest, Most);
      D.Pixels += Most > 0;
    }
  return D;
}

// An antialiased hairline written straight into the picture (its saturated
// pixels in its colour, the rest by coverage) looks as Qt draws it: the
// scene's lines of placed fine lines (as the plot widget hands them on)
// painted both ways differ by at most 8 levels of 255 of a channel in any
// pixel, on plots of every kind, over another line, on an opaque picture
// and on a transparent premultiplied one. The coverage itself is Qt's
// within 2 levels; the rest comes from the saturated pixels, which Qt
// leaves up to a few levels short of the line's colour.
TEST(SeriesPaint, AntialiasedLinesInThePictureLookAsQtDrawsThem) {
  EnsureQtApplication();
  std::mt19937 R(8);
  for (const TCase& C : kPlots) {
    TPlot P;
    SetUpPlot(P, C);
    const size_t N = C.Shape == 4 ? 3000 : 200000;
    const std::vector<double> X = XValues(R, N, C.Shape), Y = YValues(R, N, C.Shape, C.LogY);
    const TValueFacts Facts = ScanValues(X);
    TSeriesPath Path;
    PlaceSeries(P.X, P.Y, {X, Y, &Facts}, P.View, TSeriesLines::Fine, Path);
    for (const QImage::Format Format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      SCOPED_TRACE(::testing::Message() << C.Name << ", format " << Format);
      const auto Picture = [&](bool Direct) {
        QImage Image(static_cast<int>(800 * C.Scale), static_cast<int>(600 * C.Scale), Format);
        Image.setDevicePixelRatio(C.Scale);
        Image.fill(Format == QImage::Format_RGB32 ? Qt::white : Qt::transparent);
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        TVectorPainter Vector(Painter);
        Vector.SetRasterSpans(Direct);
        Vector.BeginClip({40, 10, 760, 570});
        // A line below, drawn by Qt alike, for the blending over it.
        const TPointF Below[] = {{40, 300}, {760, 280}};
        Vector.Line(Below, {0x20A040, 3, TDashStyle::Solid});
        const TLineStyle Style{0x2050C0, 1 / C.Scale, TDashStyle::Solid};
        for (size_t K = 0; K < Path.RunCount(); ++K) {
          // Exact positions, drawn at the middles of their pixels.
          std::vector<TPointF> Run;
          for (const TPointD& D : Path.Run(K)) Run.push_back({D.X / C.Scale, D.Y / C.Scale});
          Vector.Line(Run, Style);
        }
        Vector.EndClip();
        return Image;
      };
      const TDifference D = Compare(Picture(true), Picture(false));
      EXPECT_LE(D.Largest, 8) << D.Pixels << " pixels differ";
    }
  }
}

// Every other antialiased line is Qt's alone: wider or thinner than a
// device pixel, dashed, or drawn at a painter's opacity, it paints the same
// pixels whether the picture may be written directly or not.
TEST(SeriesPaint, OtherAntialiasedLinesAreLeftToQt) {
  EnsureQtApplication();
  struct TStyleCase {
    const char* Name;
    TLineStyle Style;
    double Opacity;
  };
  const TStyleCase Cases[] = {
      {"wide", {0x2050C0, 2, TDashStyle::Solid}, 1},
      {"thin", {0x2050C0, 0.5, TDashStyle::Solid}, 1},
      {"dashed", {0x2050C0, 1, TDashStyle::Dash}, 1},
      {"translucent", {0x2050C0, 1, TDashStyle::Solid}, 0.5},
  };
  std::mt19937 R(3);
  TPlot P;
  const std::vector<double> X = XValues(R, 400, 1), Y = YValues(R, 400, 1, false);
  TSeriesPath Path;
  PlaceSeries(P.X, P.Y, {X, Y}, P.View, TSeriesLines::Fine, Path);
  for (const TStyleCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const auto Picture = [&](bool Direct) {
      QImage Image(800, 600, QImage::Format_RGB32);
      Image.fill(Qt::white);
      QPainter Painter(&Image);
      Painter.setRenderHint(QPainter::Antialiasing);
      Painter.setOpacity(C.Opacity);
      TVectorPainter Vector(Painter);
      Vector.SetRasterSpans(Direct);
      for (size_t K = 0; K < Path.RunCount(); ++K) {
        std::vector<TPointF> Run;
        for (const TPointD& D : Path.Run(K)) Run.push_back({D.X, D.Y});
        Vector.Line(Run, C.Style);
      }
      return Image;
    };
    EXPECT_TRUE(Picture(true) == Picture(false));
  }
}

}  // namespace
}  // namespace korvane
