// Whether an SVG drawing of the suite is safe to open: well-formed XML,
// only the elements a painted plot holds (no script, no foreign object),
// finite numbers, font families that a CSS family name can be, the suite's
// own title. Shared by the export tests and the export fuzz target.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <string>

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

}  // namespace korvane::testing
