// A plot's texts on the Qt side: the QString a painter writes for a text of
// the layouts, its measurement in a QFont, and font family names that a
// scalable vector graphic can carry.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <string>

#include "graph/KorvanePlotExport.h"
#include "graph/layout/LayoutTypes.h"
#include "graph/layout/PlotText.h"

namespace korvane {

// The characters of Text as a plot shows them (PlotCharacters).
KORVANE_PLOT_INTERNAL QString PlotQString(const std::string& Text, TTextEncoding Encoding);

// Text measurement in a QFont, of the texts as PlotQString writes them:
// the layouts of a plot painted with TVectorPainter in that font.
class TPlotTextMetrics final : public TTextMetrics {
 public:
  TPlotTextMetrics(const QFont& Font, TTextEncoding Encoding)
      : FMetrics(Font), FEncoding(Encoding) {}
  int32_t TextWidth(const std::string& Text) const override {
    return FMetrics.horizontalAdvance(PlotQString(Text, FEncoding));
  }
  int32_t TextHeight(const std::string&) const override { return FMetrics.height(); }

 private:
  QFontMetrics FMetrics;
  TTextEncoding FEncoding;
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
