/*
 * Offers three widgets to Qt Designer. The plugin's constructor builds one TDesignerWidget from a
 * description of each, and Designer fetches them through customWidgets(). It then asks each entry
 * for its texts, icon and XML, and createWidget() runs the description's Create function to make
 * the real widget.
 */
#include "widgets/designer/KorvaneDesignerPlugin.h"

#include <QPixmap>
#include <utility>

#include "package/Korvane.h"
#include "widgets/ComplexWidget.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"
#include "widgets/designer/PaletteIcons.h"

namespace korvane {

TDesignerWidget::TDesignerWidget(TDescription Description, QObject* Parent)
    : QObject(Parent), FDescription(std::move(Description)) {}

QString TDesignerWidget::group() const { return QString::fromLatin1(KorvanePalettePage); }

// For the plot, %1 becomes korvane::PlotWidget and %2 becomes plot. The class given here has to
// match name(), which returns the same FDescription.Name.
QString TDesignerWidget::domXml() const {
  return QStringLiteral("<ui language=\"c++\">\n <widget class=\"%1\" name=\"%2\"/>\n</ui>\n")
      .arg(FDescription.Name, FDescription.ObjectName);
}

namespace {

QIcon IconOf(const QImage& Image) {
  return Image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(Image));
}

}  // namespace

// Each entry is a child of the plugin, which deletes it; FWidgets only points to them. The braces
// fill TDescription by position, so two swapped strings would still compile.
TKorvaneDesignerPlugin::TKorvaneDesignerPlugin(QObject* parent) : QObject(parent) {
  FWidgets = {
      new TDesignerWidget(
          {QStringLiteral("korvane::RealEditWidget"), QStringLiteral("widgets/RealEditWidget.h"),
           QStringLiteral("An edit for one real number (TRealEdit)"), QStringLiteral("realEdit"),
           IconOf(PaletteImage("TRealEdit")), [](QWidget* p) { return new RealEditWidget(p); }},
          this),
      new TDesignerWidget(
          {QStringLiteral("korvane::ComplexWidget"), QStringLiteral("widgets/ComplexWidget.h"),
           QStringLiteral("A complex number in Cartesian or polar form (TComplex)"),
           QStringLiteral("complex"), IconOf(PaletteImage("TComplex")),
           [](QWidget* p) { return new ComplexWidget(p); }},
          this),
      new TDesignerWidget(
          {QStringLiteral("korvane::PlotWidget"), QStringLiteral("widgets/PlotWidget.h"),
           QStringLiteral("A plot with two axes and data lines (TImageFrame)"),
           QStringLiteral("plot"), IconOf(PlotIconImage()),
           [](QWidget* p) { return new PlotWidget(p); }},
          this),
  };
}

}  // namespace korvane
