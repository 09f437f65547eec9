// What the plot widget's tests share: a window holding one plot, counting
// the pixels of a colour, catching Qt's warnings, and the notify check of
// a class's properties.
#pragma once

#include <QMetaProperty>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtGlobal>
#include <functional>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "graph/frame/ImageFrame.h"
#include "widgets/PlotWidget.h"

namespace korvane::testing {

class PlotTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    auto* layout = new QVBoxLayout(Window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    Plot = new PlotWidget;
    layout->addWidget(Plot);
  }
  const TGraphAxis& X() const { return *Plot->frame()->Axes[0]; }
  const TGraphAxis& Y() const { return *Plot->frame()->Axes[1]; }
  const TImageFrame& Frame() const { return *Plot->frame(); }
  // Sizes the window so that the plot gets Size, and lets Qt lay it out.
  void ShowPlot(QSize Size) {
    Show(Size.width(), Size.height());
    Window->resize(Size);
    QApplication::processEvents();
    ASSERT_EQ(Plot->size(), Size);
  }
  // The column of an x value and the row of a y value in the picture.
  int Column(double V) const { return X().ValueToX(V); }
  int Row(double V) const { return Y().ValueToY(V); }

  PlotWidget* Plot = nullptr;
};

// Pixels of Color in the rectangle R of P (all of P when R is empty).
inline int CountColor(const QImage& P, QColor Color, QRect R = QRect()) {
  if (R.isNull()) R = P.rect();
  R &= P.rect();
  int n = 0;
  for (int y = R.top(); y <= R.bottom(); ++y)
    for (int x = R.left(); x <= R.right(); ++x) n += P.pixelColor(x, y) == Color;
  return n;
}

// Qt's warnings while one of these lives.
class TWarnings {
 public:
  TWarnings() : FOld(qInstallMessageHandler(Handler)) { Current() = this; }
  ~TWarnings() {
    qInstallMessageHandler(FOld);
    Current() = nullptr;
  }
  std::vector<std::string> Texts;

 private:
  static TWarnings*& Current() {
    static TWarnings* current = nullptr;
    return current;
  }
  static void Handler(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
    if (Type == QtWarningMsg && Current() != nullptr)
      Current()->Texts.push_back(Text.toStdString());
  }
  QtMessageHandler FOld;
};

// Every writable property of Object has a notify signal that fires once
// when Change(name) gives it another value and not when the same value is
// written again. Change returns that other value.
inline void ExpectEveryPropertyNotifiesOnce(
    QObject& Object, const std::function<QVariant(const QMetaProperty&)>& Change) {
  const QMetaObject* meta = Object.metaObject();
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    if (!p.isWritable() || !p.isDesignable()) continue;
    SCOPED_TRACE(p.name());
    ASSERT_TRUE(p.hasNotifySignal());
    const QVariant other = Change(p);
    ASSERT_TRUE(other.isValid()) << "no other value for " << p.name();
    QSignalSpy spy(&Object, p.notifySignal());
    ASSERT_TRUE(p.write(&Object, other));
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(p.write(&Object, p.read(&Object)));
    EXPECT_EQ(spy.count(), 1) << "written again with its own value";
  }
}

}  // namespace korvane::testing

namespace korvane::testing {

// Another value of a property of the plot's classes than the one it has.
inline QVariant OtherValue(const QObject& Object, const QMetaProperty& P) {
  const QVariant v = P.read(&Object);
  if (P.isEnumType()) {
    const QMetaEnum e = P.enumerator();
    for (int k = 0; k < e.keyCount(); ++k)
      if (e.value(k) != v.toInt()) return QVariant(e.value(k));
    return {};
  }
  switch (v.typeId()) {
    case QMetaType::Bool: return !v.toBool();
    case QMetaType::Int: return v.toInt() + 1;
    case QMetaType::Double: return v.toDouble() + 1.5;
    case QMetaType::QString: return v.toString() + QStringLiteral("Ω");
    default: break;
  }
  if (v.metaType() == QMetaType::fromType<Qt::Alignment>())
    return QVariant::fromValue(Qt::Alignment(Qt::AlignBottom | Qt::AlignLeft));
  if (v.metaType() == QMetaType::fromType<QPen>()) return QVariant::fromValue(QPen(Qt::magenta, 3));
  return {};
}

}  // namespace korvane::testing
