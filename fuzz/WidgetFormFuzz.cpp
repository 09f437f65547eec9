// The library's widgets as forms and scripts reach them: a .ui text loaded
// through QUiLoader (the widgets made as the Designer plugin makes them),
// then a script of property writes with fuzzed names and values, taking
// typed text over, keys, and links to a shared NumberFormat. Any input gives
// widgets or a refused form, never a crash; after every step each enum
// property holds an enumerator, the precision and field width lie in their
// ranges, and a property whose value changed has told of it.
//
// The input: the .ui text, then (after a zero byte, if any) the script.
#include <QApplication>
#include <QBuffer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QUiLoader>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "vcl/WidgetHandle.h"
#include "widgets/ComplexWidget.h"
#include "widgets/NumberFormat.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"

using namespace korvane;

namespace {

// The widgets of the Designer plugin that are checked here, as the plugin
// makes them. (PlotWidget joins with its own line.)
struct TWidgetClass {
  const char* Name;
  std::function<QWidget*(QWidget*)> Make;
};

const TWidgetClass kWidgets[] = {
    {"korvane::RealEditWidget", [](QWidget* p) { return new RealEditWidget(p); }},
    {"korvane::ComplexWidget", [](QWidget* p) { return new ComplexWidget(p); }},
    {"korvane::PlotWidget", [](QWidget* p) { return new PlotWidget(p); }},
};

// Makes the library's widgets; every other class becomes a plain QWidget, so
// that the form's layouts and containers stand but no other class's code is
// fuzzed.
class TWidgetLoader : public QUiLoader {
 public:
  TWidgetLoader() { clearPluginPaths(); }

  QWidget* createWidget(const QString& ClassName, QWidget* Parent, const QString& Name) override {
    QWidget* w = nullptr;
    for (const TWidgetClass& c : kWidgets) {
      if (ClassName == QLatin1String(c.Name)) w = c.Make(Parent);
    }
    if (w == nullptr) w = new QWidget(Parent);
    w->setObjectName(Name);
    return w;
  }
};

bool OwnProperty(const QMetaProperty& P) {
  return QByteArray(P.enclosingMetaObject()->className()).startsWith("korvane::");
}

// One object under the script, with what its properties last read and a
// spy on each of its change signals.
struct TWatched {
  QObject* Object;
  std::map<int, QVariant> Values;                     // property index -> value
  std::map<int, std::unique_ptr<QSignalSpy>> Told;  // signal index -> its spy
};

TWatched Watch(QObject* Object) {
  TWatched w{Object, {}, {}};
  const QMetaObject* m = Object->metaObject();
  for (int i = 0; i < m->propertyCount(); ++i) {
    const QMetaProperty p = m->property(i);
    if (!OwnProperty(p) || !p.hasNotifySignal() || w.Told.count(p.notifySignalIndex()) != 0) continue;
    w.Told[p.notifySignalIndex()] = std::make_unique<QSignalSpy>(Object, p.notifySignal());
  }
  return w;
}

QVariant ValueOf(const QMetaProperty& P, fuzz::TFuzzInput& In) {
  switch (In.Byte() % 7) {
    case 0: return In.Take<int32_t>();
    case 1: {
      const uint64_t bits = In.Take<uint64_t>();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return d;
    }
    case 2: return (In.Byte() & 1) != 0;
    case 3: return QString::fromLatin1(In.Text(16));
    case 4: return QString::fromUtf8(In.Text(16));
    case 5: {
      // An enumerator's name, or a name that is none.
      if (P.isEnumType() && P.enumerator().keyCount() > 0) {
        const QMetaEnum e = P.enumerator();
        return QString::fromLatin1(e.key(In.Byte() % e.keyCount()));
      }
      return QString::fromLatin1(In.Text(12));
    }
    default: return QVariant();
  }
}

// Every flag of a set of flags.
int FlagMask(const QMetaEnum& E) {
  int mask = 0;
  for (int k = 0; k < E.keyCount(); ++k) mask |= E.value(k);
  return mask;
}

// The checks after each step. Whether values that changed were told of is
// asked after property writes only.
void Check(std::vector<TWatched>& All, bool AskTold) {
  for (TWatched& w : All) {
    const QMetaObject* m = w.Object->metaObject();
    std::map<int, bool> changed;  // signal index -> a property of it changed
    for (int i = 0; i < m->propertyCount(); ++i) {
      const QMetaProperty p = m->property(i);
      if (!OwnProperty(p)) continue;
      const QVariant v = p.read(w.Object);
      // An enumerator, or for a set of flags a combination of them (none
      // among them).
      const QMetaEnum e = p.enumerator();
      const bool enumerated = !p.isEnumType() || (e.isFlag() ? (v.toInt() & ~FlagMask(e)) == 0
                                                             : e.valueToKey(v.toInt()) != nullptr);
      if (!enumerated)
        fuzz::Fail(std::string(p.name()) + " holds no enumerator: " + std::to_string(v.toInt()));
      if (std::strcmp(p.name(), "precision") == 0 && (v.toInt() < -1 || v.toInt() > 18))
        fuzz::Fail("precision out of range: " + std::to_string(v.toInt()));
      if (std::strcmp(p.name(), "fieldWidth") == 0 && (v.toInt() < -128 || v.toInt() > 127))
        fuzz::Fail("field width out of range: " + std::to_string(v.toInt()));
      const auto known = w.Values.find(i);
      // NaN reads as unequal to itself; compare the text of doubles.
      const bool same = known != w.Values.end() &&
                        (known->second == v || (v.metaType().id() == QMetaType::Double &&
                                                known->second.toString() == v.toString()));
      if (p.hasNotifySignal()) changed[p.notifySignalIndex()] |= !same;
      w.Values[i] = v;
    }
    for (auto& [signal, spy] : w.Told) {
      if (AskTold && changed[signal] && spy->isEmpty())
        fuzz::Fail(std::string(m->className()) + ": a change went untold by " +
                   m->method(signal).methodSignature().toStdString());
      spy->clear();
    }
  }
}

void RunScript(fuzz::TFuzzInput& In, std::vector<TWatched>& All, NumberFormat& Shared) {
  for (int step = 0; step < 64 && !In.Empty(); ++step) {
    TWatched& w = All[In.Byte() % All.size()];
    const QMetaObject* m = w.Object->metaObject();
    auto* number = qobject_cast<NumberWidget*>(w.Object);
    const uint8_t op = In.Byte() % 8;
    bool write = false;
    switch (op) {
      case 0:
      case 1: {
        // A property of the class by index, or any name.
        const QMetaProperty p = m->property(In.Byte() % m->propertyCount());
        const QByteArray name = op == 0 ? QByteArray(p.name()) : QByteArray::fromStdString(In.Text(16));
        if (!OwnProperty(p) && op == 0) break;
        w.Object->setProperty(name.constData(), ValueOf(p, In));
        write = true;
        break;
      }
      case 2:
        if (number != nullptr) number->interpretText();
        break;
      case 3:
        if (number != nullptr) number->linkFormat(&Shared);
        break;
      case 4:
        if (number != nullptr) number->unlinkFormat();
        break;
      case 5: {
        // A key typed into one of the widget's edits.
        const QList<QLineEdit*> lines = w.Object->findChildren<QLineEdit*>();
        if (lines.isEmpty()) break;
        QLineEdit* line = lines[In.Byte() % lines.size()];
        const uint8_t c = In.Byte();
        int key = c;
        if (c == 13) key = Qt::Key_Return;
        if (c == 27) key = Qt::Key_Escape;
        if (c == 8) key = Qt::Key_Backspace;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c >= 32 ? QString(QChar(c)) : QString());
        QApplication::sendEvent(line, &press);
        break;
      }
      case 6:
        // A new size, and the widget painted at it (the plot lays itself
        // out and draws only then).
        if (auto* widget = qobject_cast<QWidget*>(w.Object)) {
          widget->resize(In.Byte() * 4, In.Byte());
          widget->grab();
        }
        break;
      default:
        Shared.setProperty("precision", static_cast<int>(In.Take<int8_t>()));
        write = true;
        break;
    }
    Check(All, write);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The application of the controls layer, which lives to the end.
  EnsureQtApplication();
  // The loader's warnings about bad forms are many and expected.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(Data, 0, Size));
  const size_t uiSize = zero != nullptr ? static_cast<size_t>(zero - Data) : Size;
  QByteArray ui(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(uiSize));
  fuzz::TFuzzInput script(zero != nullptr ? zero + 1 : Data + Size, zero != nullptr ? Size - uiSize - 1 : 0);

  static TWidgetLoader loader;
  QBuffer buffer(&ui);
  buffer.open(QIODevice::ReadOnly);
  std::unique_ptr<QWidget> form(loader.load(&buffer, nullptr));
  if (form == nullptr) form = std::make_unique<QWidget>();
  // The library's widgets of the form, the form itself among them.
  std::vector<QWidget*> widgets;
  const auto ours = [](QWidget* w) {
    return QByteArray(w->metaObject()->className()).startsWith("korvane::");
  };
  if (ours(form.get())) widgets.push_back(form.get());
  for (QWidget* w : form->findChildren<QWidget*>())
    if (ours(w)) widgets.push_back(w);
  // Without number widgets in the form the script still has one of each.
  if (widgets.empty()) {
    for (const TWidgetClass& c : kWidgets) widgets.push_back(c.Make(form.get()));
  }

  NumberFormat shared;
  std::vector<TWatched> all;
  all.push_back(Watch(&shared));
  for (QWidget* w : widgets) all.push_back(Watch(w));
  Check(all, false);
  RunScript(script, all, shared);
  return 0;
}
