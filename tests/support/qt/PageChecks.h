// Whether a page the suite wrote is safe to open and readable. An SVG
// drawing: well-formed XML, only the elements a painted plot holds (no
// script, no foreign object), finite numbers, font families that a CSS
// family name can be, the suite's own title. A PDF document: its cross-
// reference table found from its end, and every object where the table
// says. Shared by the export tests and the export fuzz target.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <cstdlib>
#include <string>
#include <string_view>

namespace korvane::testing {

// The first fault of Svg, empty when there is none; Title is what its
// <title> must read.
inline std::string SvgFault(const QByteArray& Svg, const QString& Title) {
  static const QSet<QString> Elements = {"svg",    "title",    "desc",    "defs", "g",
                                         "path",   "polyline", "polygon", "line", "rect",
                                         "circle", "ellipse",  "text"};
  static const QRegularExpression NotANumber(QStringLiteral("(^|[^a-z])(inf|nan)"),
                                             QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression Family(
      QStringLiteral("^[\\p{L}\\p{N}_-]+( [\\p{L}\\p{N}_-]+)*$"));
  QXmlStreamReader Xml(Svg);
  bool Titled = false;
  while (!Xml.atEnd()) {
    if (Xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QString Name = Xml.name().toString();
    if (!Elements.contains(Name)) return "an element " + Name.toStdString();
    for (const QXmlStreamAttribute& A : Xml.attributes()) {
      const QString Value = A.value().toString();
      if (A.name() == u"font-family") {
        if (!Family.match(Value).hasMatch()) return "the font family " + Value.toStdString();
      } else if (NotANumber.match(Value).hasMatch()) {
        return "the number " + Value.toStdString() + " in " + A.name().toString().toStdString();
      }
    }
    if (Name == u"title") {
      const QString Text = Xml.readElementText();
      if (Text != Title) return "the title " + Text.toStdString();
      Titled = true;
    }
  }
  if (Xml.hasError()) return "not XML: " + Xml.errorString().toStdString();
  if (!Titled) return "no title";
  return {};
}

// The first fault of the PDF document Pdf, empty when there is none.
inline std::string PdfFault(std::string_view Pdf) {
  if (Pdf.substr(0, 5) != "%PDF-") return "no PDF header";
  const size_t Eof = Pdf.rfind("%%EOF");
  if (Eof == std::string_view::npos ||
      Pdf.find_first_not_of("\r\n", Eof + 5) != std::string_view::npos)
    return "no end of file at the end";
  const size_t Start = Pdf.rfind("startxref");
  if (Start == std::string_view::npos || Start > Eof) return "no startxref";
  const size_t Table =
      std::strtoull(std::string(Pdf.substr(Start + 9, Eof - Start - 9)).c_str(), nullptr, 10);
  if (Table >= Pdf.size() || Pdf.substr(Table, 4) != "xref") return "no cross-reference table";
  // "xref", then "0 N", then N entries of 20 bytes "oooooooooo ggggg n \n".
  size_t At = Pdf.find_first_of("\r\n", Table);
  const size_t Line = Pdf.find_first_not_of("\r\n", At);
  if (Line == std::string_view::npos || Pdf.substr(Line, 2) != "0 ") return "no table section";
  const size_t Count = std::strtoull(std::string(Pdf.substr(Line + 2, 12)).c_str(), nullptr, 10);
  At = Pdf.find_first_not_of("\r\n", Pdf.find_first_of("\r\n", Line));
  if (Count == 0 || Count > Pdf.size() / 20 || At == std::string_view::npos ||
      At + 20 * Count > Pdf.size())
    return "a short table";
  for (size_t K = 1; K < Count; ++K) {
    const std::string_view Entry = Pdf.substr(At + 20 * K, 20);
    if (Entry[17] != 'n') continue;
    const size_t Offset = std::strtoull(std::string(Entry.substr(0, 10)).c_str(), nullptr, 10);
    const std::string Object = std::to_string(K) + " 0 obj";
    if (Offset >= Pdf.size() || Pdf.substr(Offset, Object.size()) != Object)
      return "object " + std::to_string(K) + " is not where the table says";
  }
  if (Pdf.find("/Size " + std::to_string(Count), At + 20 * Count) == std::string_view::npos)
    return "the trailer gives another size";
  return {};
}

}  // namespace korvane::testing
