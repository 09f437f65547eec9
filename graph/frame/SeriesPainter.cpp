/*
 * Draws the runs of a placed series, either as Qt polylines in bounded pieces or as whole-pixel
 * polylines on a canvas. Both ways skip runs of fewer than two points.
 */
#include "graph/frame/SeriesPainter.h"

#include <algorithm>
#include <span>
#include <vector>

#include "vcl/Graphics.h"

namespace korvane {

void TSeriesPainter::Lines(const TSeriesPath& Path) {
  FPiece.reserve(std::min(Path.Points.size(), PieceLength));
  for (size_t K = 0; K < Path.RunCount(); ++K) {
    const std::span<const TPointD> Run = Path.Run(K);
    if (Run.size() < 2) continue;
    // Pieces overlap by one point, so that together they draw the run.
    for (size_t From = 0; From + 1 < Run.size(); From += PieceLength - 1) {
      // With 10000 points the pieces are 0 to 8191 and 8191 to 9999; the next start, 16382, ends
      // the loop.
      const size_t To = std::min(Run.size(), From + PieceLength);
      FPiece.clear();
      for (size_t j = From; j < To; ++j) FPiece.emplace_back(Run[j].X, Run[j].Y);
      FPainter.drawPolyline(FPiece.data(), static_cast<int>(FPiece.size()));
    }
  }
}

void TSeriesPainter::PixelLines(TCanvas& Canvas, const TSeriesPath& Path) {
  std::vector<TPoint> Run;
  for (size_t K = 0; K < Path.RunCount(); ++K) {
    Run.clear();
    // The casts cut fractions off toward zero without rounding.
    for (const TPointD& P : Path.Run(K))
      Run.push_back({static_cast<int32_t>(P.X), static_cast<int32_t>(P.Y)});
    if (Run.size() >= 2) Canvas.Polyline(Run);
  }
}

}  // namespace korvane
