#include "widgets/PlotPalette.h"

#include <array>

namespace korvane {

namespace {

// Part (0 to 1) of the way from A to B.
QColor Between(const QColor& A, const QColor& B, double Part) {
  auto mix = [Part](double a, double b) { return a + (b - a) * Part; };
  return QColor::fromRgbF(static_cast<float>(mix(A.redF(), B.redF())),
                          static_cast<float>(mix(A.greenF(), B.greenF())),
                          static_cast<float>(mix(A.blueF(), B.blueF())));
}

}  // namespace

TLookColors LookColors(const QPalette& Palette) {
  const QColor ground = Palette.color(QPalette::Base);
  const QColor ink = Palette.color(QPalette::Text);
  return {ground,
          ink,
          Between(ground, ink, 0.18),
          Between(ground, ink, 0.08),
          ground,
          Between(ground, ink, 0.35)};
}

QPen SeriesPen(int Index) {
  static constexpr std::array<QRgb, 10> kCycle = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
                                                  0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};
  const size_t at = static_cast<size_t>(Index < 0 ? 0 : Index) % kCycle.size();
  return QPen(QColor::fromRgb(kCycle[at]), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace korvane
