// The Designer plugin as Qt's tools load it: QPluginLoader finds the widget
// collection with the package's palette bitmaps as icons and creates each
// widget; QUiLoader builds and runs a form that uses all of them.
#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <memory>

#include "WidgetTestSupport.h"
#include "complex/panels/ComplexKinds.h"
#include "graph/frame/ImageFrame.h"
#include "pkgformat/PackageFormat.h"
#include "vcl/Palette.h"
#include "widgets/ComplexWidget.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"

namespace korvane {
namespace {

using DesignerPlugin = testing::WidgetTest;

QDesignerCustomWidgetCollectionInterface* Collection() {
  static QPluginLoader loader(KORVANE_TEST_DESIGNER_PLUGIN);
  return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
}

TEST_F(DesignerPlugin, OffersEachWidgetOnTheKorvanePageWithThePackagesBitmap) {
  QPluginLoader loader(KORVANE_TEST_DESIGNER_PLUGIN);
  ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
  ASSERT_NE(Collection(), nullptr);
  const QList<QDesignerCustomWidgetInterface*> widgets = Collection()->customWidgets();
  struct Expected {
    const char* Name;
    const char* Component;  // whose palette bitmap is the icon; nullptr: drawn
  };
  const Expected expected[] = {{"korvane::RealEditWidget", "TRealEdit"},
                               {"korvane::ComplexWidget", "TComplex"},
                               {"korvane::PlotWidget", nullptr}};
  ASSERT_EQ(widgets.size(), 3);
  for (int i = 0; i < 3; ++i) {
    QDesignerCustomWidgetInterface* w = widgets[i];
    const Expected& e = expected[i];
    EXPECT_EQ(w->name(), QString(e.Name));
    EXPECT_EQ(w->group(), QString("Korvane"));
    EXPECT_FALSE(w->isContainer());
    EXPECT_TRUE(w->includeFile().startsWith("widgets/")) << e.Name;
    ASSERT_FALSE(w->icon().isNull()) << e.Name;
    const QImage icon = w->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(icon.size(), QSize(24, 24));
    if (e.Component != nullptr) {
      // The very bitmap the package carries for the component.
      const TPaletteEntry* entry = FindPaletteEntry(e.Component);
      ASSERT_NE(entry, nullptr) << e.Component;
      const TIndexedBitmap bitmap = ReadBitmap(entry->Bitmap);
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
          ASSERT_EQ(icon.pixel(x, y) & 0xFFFFFFu, bitmap.ColorAt(x, y)) << e.Name << " at " << x << ", " << y;
    }
    // The form element Designer puts on a form names the class.
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(w->domXml()));
    EXPECT_EQ(dom.documentElement().firstChildElement("widget").attribute("class"), QString(e.Name));
    // And the widget made for a form is of that class.
    std::unique_ptr<QWidget> made(w->createWidget(Window.get()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(QString(made->metaObject()->className()), QString(e.Name));
    EXPECT_EQ(made->parentWidget(), Window.get());
  }
}

TEST_F(DesignerPlugin, AFormUsingEveryWidgetLoadsThroughQUiLoaderAndRuns) {
  QUiLoader loader;
  loader.addPluginPath(QFileInfo(KORVANE_TEST_DESIGNER_PLUGIN).absolutePath());
  for (const char* name : {"korvane::RealEditWidget", "korvane::ComplexWidget", "korvane::PlotWidget"})
    EXPECT_TRUE(loader.availableWidgets().contains(name)) << name;
  QFile file(KORVANE_TEST_UI_FILE);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> form(loader.load(&file, nullptr));
  ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
  auto* xEnd = form->findChild<RealEditWidget*>("xEnd");
  auto* z = form->findChild<ComplexWidget*>("z");
  auto* plot = form->findChild<PlotWidget*>("plot");
  ASSERT_NE(xEnd, nullptr);
  ASSERT_NE(z, nullptr);
  ASSERT_NE(plot, nullptr);
  // The properties stored in the form.
  EXPECT_EQ(xEnd->text(), QString("2,00"));
  EXPECT_TRUE(z->polarView());
  EXPECT_EQ(z->text(), QString("5 e^i* 0.9273"));
  EXPECT_EQ(plot->readout(), PlotWidget::ToolTipReadout);
  EXPECT_TRUE(plot->isInteractive());

  // It runs: the form is shown, the edit drives the plot.
  QObject::connect(xEnd, &RealEditWidget::valueChanged, plot,
                   [plot](double end) { plot->setXRange(0, end); });
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_TRUE(plot->frame()->Axes[1]->LogActive);
  EXPECT_GE(z->height(), z->sizeHint().height());
  xEnd->setFocus();
  QWidget* line = xEnd->findChild<QLineEdit*>();
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(line, "5");
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_EQ(plot->frame()->Axes[0]->RangeMax, 5);
  EXPECT_EQ(plot->picture().size(), plot->size());
}

TEST_F(DesignerPlugin, AnUnknownEnumeratorInAFormKeepsTheValueBeforeIt) {
  // A form of a later version, or edited by hand: the loader gives the
  // widget -1 for the enumerator it does not know.
  const QByteArray form = R"(<ui version="4.0">
 <widget class="QWidget" name="form">
  <layout class="QVBoxLayout" name="rows">
   <item>
    <widget class="korvane::RealEditWidget" name="x">
     <property name="formatType"><enum>korvane::NumberFormat::Fixed</enum></property>
     <property name="formatType"><enum>korvane::NumberFormat::Engineering</enum></property>
    </widget>
   </item>
   <item>
    <widget class="korvane::ComplexWidget" name="z">
     <property name="formatType"><enum>korvane::NumberFormat::Number</enum></property>
     <property name="formatType"><enum>Engineering</enum></property>
    </widget>
   </item>
  </layout>
 </widget>
</ui>)";
  QUiLoader loader;
  loader.addPluginPath(QFileInfo(KORVANE_TEST_DESIGNER_PLUGIN).absolutePath());
  QBuffer buffer;
  buffer.setData(form);
  std::unique_ptr<QWidget> loaded(loader.load(&buffer, nullptr));
  ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();
  EXPECT_EQ(loaded->findChild<RealEditWidget*>("x")->formatType(), NumberFormat::Fixed);
  EXPECT_EQ(loaded->findChild<ComplexWidget*>("z")->formatType(), NumberFormat::Number);
}

}  // namespace
}  // namespace korvane
