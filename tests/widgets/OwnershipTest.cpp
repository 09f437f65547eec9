// Qt's ownership both ways: a widget destroyed with its Qt parent takes its
// component along; a component destroyed first leaves an empty widget that
// still answers. Faults here show under the sanitizer build.
#include <QFormLayout>
#include <QPointer>
#include <functional>
#include <memory>

#include "WidgetTestSupport.h"
#include "complex/panels/ComplexKinds.h"
#include "graph/frame/ImageFrame.h"
#include "numstrct/FormatComponent.h"
#include "realedit/RealEdit.h"
#include "rtl/Component.h"
#include "widgets/ComplexWidget.h"
#include "widgets/NumberFormat.h"
#include "widgets/NumberFormatPrivate.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"

namespace korvane {
namespace {

// Tells whether a component was destroyed, whoever destroyed it.
class TGoneWatch : public TComponent {
 public:
  // The watcher passes no owner to its base, so whoever creates it must free it. Watched must not
  // be null, since it is told here to notify this object when it goes.
  explicit TGoneWatch(TComponent* Watched) : TComponent(nullptr), FWatched(Watched) {
    Watched->FreeNotification(this);
  }
  // Only the address is compared and the watched component is never read here, because it is
  // already being destroyed. Gone is never set back to false, so a test can read it long after the
  // event.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (AComponent == FWatched && Operation == opRemove) Gone = true;
  }
  bool Gone = false;

 private:
  TComponent* FWatched;
};

struct Kind {
  const char* Name;
  // With a null Parent the widget is adopted later by the form's addRow; with a window as Parent
  // it is a child without a layout row.
  std::function<QWidget*(QWidget* Parent)> Make;
  // Gives the live component, and must give null once that has been destroyed; the second test
  // checks exactly this.
  std::function<TComponent*(QWidget*)> Component;
  // Uses the widget as a program would; after its component is gone it must
  // still answer without touching it.
  std::function<void(QWidget*)> Use;
};

// The order of the rows matters to the first test, which pairs each watch with its kind by index.
const Kind kKinds[] = {
    {"RealEditWidget", [](QWidget* P) { return new RealEditWidget(P); },
     [](QWidget* W) -> TComponent* { return testing::ComponentOf<TRealEdit>(*W); },
     [](QWidget* W) {
       auto* e = static_cast<RealEditWidget*>(W);
       e->setValue(2.5);
       e->setPrecision(3);
       (void)e->value();
       (void)e->text();
       (void)e->sizeHint();
     }},
    {"ComplexWidget", [](QWidget* P) { return new ComplexWidget(P); },
     [](QWidget* W) -> TComponent* { return testing::ComponentOf<TComplex>(*W); },
     [](QWidget* W) {
       auto* z = static_cast<ComplexWidget*>(W);
       z->setValue(1, 2);
       z->setPolarView(true);
       (void)z->norm();
       (void)z->text();
       (void)z->sizeHint();
     }},
    {"PlotWidget", [](QWidget* P) { return new PlotWidget(P); },
     [](QWidget* W) { return static_cast<PlotWidget*>(W)->frame(); },
     [](QWidget* W) {
       auto* p = static_cast<PlotWidget*>(W);
       p->setXRange(0, 2);
       p->setXData({0, 1, 2});
       p->replot();
       p->resize(250, 180);
       (void)p->picture();
       p->zoom(QPointF(10, 10), 0.5);
     }},
};

using Ownership = testing::WidgetTest;

TEST_F(Ownership, TheQtParentGoingFirstTakesEveryComponentAlong) {
  auto* form = new QFormLayout(Window.get());
  std::vector<std::unique_ptr<TGoneWatch>> watches;
  for (const Kind& k : kKinds) {
    QWidget* w = k.Make(nullptr);
    form->addRow(k.Name, w);
    // The watch hangs on the component before the widget is used, so a component destroyed or
    // replaced by Use would be noticed too.
    watches.push_back(std::make_unique<TGoneWatch>(k.Component(w)));
    k.Use(w);
  }
  Show();
  // The window goes here and not at the end of the test, because the flags have to be read while
  // the watches still live. The form's rows are children of the window and are deleted with it.
  Window.reset();
  for (size_t i = 0; i < watches.size(); ++i) EXPECT_TRUE(watches[i]->Gone) << kKinds[i].Name;
}

TEST_F(Ownership, AComponentDestroyedFirstLeavesAWidgetThatStillAnswers) {
  auto* form = new QFormLayout(Window.get());
  Show();
  for (const Kind& k : kKinds) {
    // QPointer turns null by itself if the widget is destroyed, so w cannot dangle should the
    // component's end take the widget along.
    QPointer<QWidget> w = k.Make(nullptr);
    form->addRow(k.Name, w);
    k.Use(w);
    // The component is deleted directly, behind the widget's back, while the widget stays in the
    // form.
    delete k.Component(w);
    EXPECT_EQ(k.Component(w), nullptr) << k.Name;
    // These are the same calls as before the deletion. No result is compared: what counts is that
    // setters, getters and size hints get through without the component.
    k.Use(w);
    // Layout and paint events still waiting are delivered to the emptied widget before it is
    // deleted.
    QApplication::processEvents();
    delete w;
  }
  // And the other way round inside a window that goes.
  for (const Kind& k : kKinds) {
    QWidget* w = k.Make(Window.get());
    // The emptied widget stays a child of the window, so the reset below destroys a widget whose
    // component went before it.
    delete k.Component(w);
  }
  Window.reset();
}

TEST_F(Ownership, ASharedFormatGoesBeforeOrAfterItsWidgets) {
  for (const bool formatFirst : {true, false}) {
    auto format = std::make_unique<NumberFormat>();
    auto edit = std::make_unique<RealEditWidget>();
    auto z = std::make_unique<ComplexWidget>();
    // Both widgets share one format, so each order of destruction has to undo two links.
    edit->linkFormat(format.get());
    z->linkFormat(format.get());
    format->setPrecision(2);
    if (formatFirst) {
      format.reset();
      // The precision of 2 was set while the format lived and must outlast it: 1/3 still shows as
      // 0.33.
      edit->setValue(1.0 / 3);
      EXPECT_EQ(edit->text(), QString("0.33"));
    } else {
      edit.reset();
      z.reset();
      // The format has lost both its widgets, and a change to it must no longer try to reach them.
      format->setPrecision(5);
    }
  }
  // The component of a format deleted by hand.
  NumberFormat format;
  // Declared after the format, so at the end of the scope the edit goes first, still linked to a
  // format without a component.
  RealEditWidget edit;
  edit.linkFormat(&format);
  delete NumberFormatPrivate::Component(format);
  EXPECT_EQ(NumberFormatPrivate::Component(format), nullptr);
  // Without its component the format drops the 3, and the getter answers -1.
  format.setPrecision(3);
  EXPECT_EQ(format.precision(), -1);
  edit.setValue(0.5);
}

}  // namespace
}  // namespace korvane
