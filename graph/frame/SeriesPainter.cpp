#include "graph/frame/SeriesPainter.h"

#include <algorithm>
#include <span>

namespace korvane {

void TSeriesPainter::Lines(const TSeriesPath& Path) {
  FPiece.reserve(std::min(Path.Points.size(), PieceLength));
  for (size_t K = 0; K < Path.RunCount(); ++K) {
    const std::span<const TPointD> Run = Path.Run(K);
    if (Run.size() < 2) continue;
    // Pieces overlap by one point, so that together they draw the run.
    for (size_t From = 0; From + 1 < Run.size(); From += PieceLength - 1) {
      const size_t To = std::min(Run.size(), From + PieceLength);
      FPiece.clear();
      for (size_t j = From; j < To; ++j) FPiece.emplace_back(Run[j].X, Run[j].Y);
      FPainter.drawPolyline(FPiece.data(), static_cast<int>(FPiece.size()));
    }
  }
}

}  // namespace korvane
