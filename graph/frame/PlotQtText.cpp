/*
 * Turns plot texts into Qt strings, keeps their widths and glyphs for one font and encoding, and
 * reduces font names to what SVG and EPS files can carry. Width and Shaped each fill their own
 * half of a text's entry on first request, so a text that is only measured is never shaped. Both
 * go through Entry, which makes sure that metrics exist.
 */
#include "graph/frame/PlotQtText.h"

#include <QFontInfo>
#include <QList>
#include <QTextLayout>
#include <QTextLine>
#include <string>

namespace korvane {

QString PlotQString(const std::string& Text, TTextEncoding Encoding) {
  const std::u32string Chars = PlotCharacters(Text, Encoding);
  return QString::fromUcs4(Chars.data(), static_cast<qsizetype>(Chars.size()));
}

void TPlotTextCache::Use(const QFont& Font, TTextEncoding Encoding) {
  // The test of FMetrics lets the first call through even when it names the font and encoding the
  // cache starts with.
  if (FMetrics && Font == FFont && Encoding == FEncoding) return;
  FFont = Font;
  FEncoding = Encoding;
  FMetrics.emplace(Font);
  FTexts.clear();
}

TPlotTextCache::TEntry& TPlotTextCache::Entry(const std::string& Text) {
  if (!FMetrics) Use(FFont, FEncoding);
  // A text already held never empties a full cache. Emptying it ends the references Shaped gave
  // out, so use one before asking for another text.
  if (FTexts.size() >= MaxTexts && FTexts.find(Text) == FTexts.end()) FTexts.clear();
  return FTexts[Text];
}

int32_t TPlotTextCache::Width(const std::string& Text) {
  TEntry& E = Entry(Text);
  if (!E.Width) E.Width = FMetrics->horizontalAdvance(PlotQString(Text, FEncoding));
  return *E.Width;
}

const TPlotTextCache::TShaped& TPlotTextCache::Shaped(const std::string& Text) {
  TEntry& E = Entry(Text);
  if (!E.Shaped) {
    // One line, laid out as QPainter::drawText lays out a text at a point.
    QTextLayout Layout(PlotQString(Text, FEncoding), FFont);
    Layout.beginLayout();
    const QTextLine Line = Layout.createLine();
    Layout.endLayout();
    E.Shaped = TShaped{Layout.glyphRuns(), Line.isValid() ? Line.ascent() : 0};
  }
  return *E.Shaped;
}

QString CssFamilyName(const QString& Family) {
  QString Out;
  bool Blank = false;
  // Code points, so that a letter beyond the basic plane stays whole.
  for (const char32_t C : Family.toUcs4()) {
    const bool Kept = QChar::isLetterOrNumber(C) || C == U'-' || C == U'_';
    if (!Kept) {
      Blank = Blank || QChar::isSpace(C);
      continue;
    }
    // A blank is written only before a kept character, so none leads or trails: "A, B" gives "A
    // B", while "A.B" gives "AB".
    if (Blank && !Out.isEmpty()) Out += QLatin1Char(' ');
    Blank = false;
    Out += QString::fromUcs4(&C, 1);
  }
  return Out.isEmpty() ? QStringLiteral("serif") : Out;
}

std::string PostScriptFontName(const QFont& Font) {
  const QFontInfo Resolved(Font);
  const QString Family = Resolved.family();
  const bool Fixed = Resolved.fixedPitch() || Family.contains(QLatin1String("Mono"));
  // Fixed pitch wins over serif: a family with both "Serif" and "Mono" in its name becomes
  // Courier.
  const bool Serif =
      !Fixed && (Font.styleHint() == QFont::Serif || Family.contains(QLatin1String("Serif")) ||
                 Family.contains(QLatin1String("Times")));
  const bool Bold = Resolved.bold(), Italic = Resolved.italic();
  if (Serif) {
    if (Bold) return Italic ? "Times-BoldItalic" : "Times-Bold";
    return Italic ? "Times-Italic" : "Times-Roman";
  }
  const std::string Face = Fixed ? "Courier" : "Helvetica";
  if (Bold) return Face + (Italic ? "-BoldOblique" : "-Bold");
  return Italic ? Face + "-Oblique" : Face;
}

}  // namespace korvane
