// The properties of every public class of the widget library, through its
// meta-object as a form, a binding or a script sees them: each property that
// can be written notifies, once for a change and not at all for a value
// already in force; an enum property keeps its value when given one that is
// no enumerator, and says so through Qt's message handler.
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "widgets/ComplexWidget.h"
#include "widgets/NumberFormat.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"

namespace korvane {
namespace {

// The installed classes whose properties are checked, each with a way to
// make one.
struct PublicClass {
  const QMetaObject* Meta;
  std::function<std::unique_ptr<QObject>()> Make;
};

const PublicClass kClasses[] = {
    {&NumberFormat::staticMetaObject, [] { return std::make_unique<NumberFormat>(); }},
    {&RealEditWidget::staticMetaObject, [] { return std::make_unique<RealEditWidget>(); }},
    {&ComplexWidget::staticMetaObject, [] { return std::make_unique<ComplexWidget>(); }},
    {&PlotWidget::staticMetaObject, [] { return std::make_unique<PlotWidget>(); }},
};

// The properties the library's classes declare (those of QObject and
// QWidget are Qt's).
std::vector<QMetaProperty> OwnProperties(const QMetaObject& Meta) {
  std::vector<QMetaProperty> own;
  for (int i = 0; i < Meta.propertyCount(); ++i) {
    const QMetaProperty p = Meta.property(i);
    if (QByteArray(p.enclosingMetaObject()->className()).startsWith("korvane::")) own.push_back(p);
  }
  return own;
}

// Values to write that may differ from the one a property holds, by its
// type; an enum property gets each of its enumerators.
QVariantList Candidates(const QMetaProperty& P, const QVariant& Now) {
  if (P.isEnumType()) {
    QVariantList all;
    const QMetaEnum e = P.enumerator();
    for (int i = 0; i < e.keyCount(); ++i) all << e.value(i);
    return all;
  }
  switch (P.metaType().id()) {
    case QMetaType::Bool: return {!Now.toBool()};
    case QMetaType::Int: return {3, 7, -1, 0};
    case QMetaType::Double: {
      const double d = Now.toDouble();
      return {std::isfinite(d) ? d + 1.5 : 1.5, 2.5};
    }
    case QMetaType::QString: return {QStringLiteral(","), QStringLiteral("title"), QString()};
    default: return {};
  }
}

using Properties = testing::WidgetTest;

TEST_F(Properties, EveryWritablePropertyNotifiesOnceForAChangeAndNotForTheSameValue) {
  for (const PublicClass& c : kClasses) {
    const std::unique_ptr<QObject> object = c.Make();
    for (const QMetaProperty& p : OwnProperties(*c.Meta)) {
      if (!p.isWritable()) continue;
      const std::string where = std::string(c.Meta->className()) + "::" + p.name();
      ASSERT_TRUE(p.hasNotifySignal()) << where;
      QSignalSpy notified(object.get(), p.notifySignal());
      bool changed = false;
      for (const QVariant& v : Candidates(p, p.read(object.get()))) {
        const QVariant before = p.read(object.get());
        notified.clear();
        ASSERT_TRUE(p.write(object.get(), v)) << where << " = " << v.toString().toStdString();
        const QVariant after = p.read(object.get());
        if (after == before) {
          EXPECT_EQ(notified.count(), 0) << where << ": told of a value already in force";
          continue;
        }
        EXPECT_EQ(notified.count(), 1) << where << ": " << before.toString().toStdString() << " to "
                                       << after.toString().toStdString();
        // The value now in force, written again.
        ASSERT_TRUE(p.write(object.get(), after));
        EXPECT_EQ(notified.count(), 1) << where << ": told again of the same value";
        changed = true;
      }
      EXPECT_TRUE(changed) << where << ": no value to try changed it";
    }
  }
}

// Gathers the warnings Qt's message handler is given while it lives.
class WarningLog {
 public:
  WarningLog() : FPrevious(qInstallMessageHandler(&WarningLog::Handle)) { Current() = this; }
  ~WarningLog() {
    qInstallMessageHandler(FPrevious);
    Current() = nullptr;
  }
  QStringList Warnings;

 private:
  static WarningLog*& Current() {
    static WarningLog* log = nullptr;
    return log;
  }
  static void Handle(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtWarningMsg && Current() != nullptr) Current()->Warnings << Message;
  }
  QtMessageHandler FPrevious;
};

TEST_F(Properties, AnEnumPropertyKeepsItsValueWhenGivenNoEnumeratorAndSaysSo) {
  for (const PublicClass& c : kClasses) {
    const std::unique_ptr<QObject> object = c.Make();
    for (const QMetaProperty& p : OwnProperties(*c.Meta)) {
      if (!p.isEnumType() || !p.isWritable()) continue;
      const std::string where = std::string(c.Meta->className()) + "::" + p.name();
      // The last enumerator, so that a fallback to the first shows.
      const QMetaEnum e = p.enumerator();
      const int last = e.value(e.keyCount() - 1);
      ASSERT_TRUE(p.write(object.get(), last)) << where;
      // 77 as a script sets it; -1 as a form gives an unknown enumerator.
      for (const int unknown : {77, -1}) {
        WarningLog log;
        p.write(object.get(), unknown);
        EXPECT_EQ(p.read(object.get()).toInt(), last) << where << " = " << unknown;
        ASSERT_EQ(log.Warnings.size(), 1) << where << " = " << unknown;
        EXPECT_TRUE(log.Warnings[0].contains(QString::number(unknown)))
            << log.Warnings[0].toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace korvane
