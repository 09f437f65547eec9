// A plot's texts on the Qt side: the QString a painter writes for a text of
// the layouts, its measurement in a QFont, and font family names that a
// scalable vector graphic can carry.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "graph/KorvanePlotExport.h"
#include "graph/layout/LayoutTypes.h"
#include "graph/layout/PlotText.h"

namespace korvane {

// The characters of Text as a plot shows them (PlotCharacters).
KORVANE_PLOT_INTERNAL QString PlotQString(const std::string& Text, TTextEncoding Encoding);

// The texts of one font and encoding measured and shaped once, held
// between the paints of a plot whose labels mostly stay: each text's width
// as TPlotTextMetrics measures it and its glyphs as QPainter::drawText
// would place them (the same pixels on a picture). A plot panned or zoomed
// far makes new labels all the time, so the cache forgets everything when
// it holds MaxTexts.
class KORVANE_PLOT_INTERNAL TPlotTextCache {
 public:
  static constexpr size_t MaxTexts = 1024;

  struct TShaped {
    QList<QGlyphRun> Runs;
    // The glyphs' baseline below the top of their layout.
    double Ascent = 0;
  };

  // Texts of Font in Encoding from now on; what was held for another font
  // or encoding is forgotten.
  void Use(const QFont& Font, TTextEncoding Encoding);
  const QFont& Font() const { return FFont; }
  TTextEncoding Encoding() const { return FEncoding; }
  int32_t Width(const std::string& Text);
  const TShaped& Shaped(const std::string& Text);

 private:
  struct TEntry {
    std::optional<int32_t> Width;
    std::optional<TShaped> Shaped;
  };
  TEntry& Entry(const std::string& Text);

  QFont FFont;
  TTextEncoding FEncoding = TTextEncoding::Latin1;
  std::optional<QFontMetrics> FMetrics;
  std::unordered_map<std::string, TEntry> FTexts;
};

// Text measurement in a QFont, of the texts as PlotQString writes them:
// the layouts of a plot painted with TVectorPainter in that font. Given a
// cache, the widths are taken from it (in its font and encoding).
class TPlotTextMetrics final : public TTextMetrics {
 public:
  TPlotTextMetrics(const QFont& Font, TTextEncoding Encoding)
      : FMetrics(Font), FEncoding(Encoding) {}
  explicit TPlotTextMetrics(TPlotTextCache& Cache)
      : FMetrics(Cache.Font()), FEncoding(Cache.Encoding()), FCache(&Cache) {}
  int32_t TextWidth(const std::string& Text) const override {
    if (FCache != nullptr) return FCache->Width(Text);
    return FMetrics.horizontalAdvance(PlotQString(Text, FEncoding));
  }
  int32_t TextHeight(const std::string&) const override { return FMetrics.height(); }

 private:
  QFontMetrics FMetrics;
  TTextEncoding FEncoding;
  TPlotTextCache* FCache = nullptr;
};

// A font family name reduced to what an unquoted CSS family name holds:
// letters and digits of any script, blanks (one between words), "-" and
// "_"; every other character is left out. A name with nothing left becomes
// the generic family "serif".
QString CssFamilyName(const QString& Family);

// The PostScript font that stands in for Font in an EPS file, where a
// reader knows only its own faces: Times, Courier or Helvetica (for a
// serif, a fixed-pitch or any other family, as fontconfig resolves the
// font), bold and italic as Font is.
KORVANE_PLOT_INTERNAL std::string PostScriptFontName(const QFont& Font);

}  // namespace korvane
