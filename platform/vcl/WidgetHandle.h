// For writers of controls: the Qt widget subclass that serves as a control's
// handle, and the bridge through which Qt events reach the control's hooks.
// No exception crosses back into Qt: the bridge hands it to the
// environment's error report (the application's, vcl/Environment.h).
//
// The controls themselves (vcl/Controls.h) make their handles from here, so
// this header knows them by name only; a control's writer includes the
// header of the control it derives from as well.
#pragma once

#include <QEvent>
#include <QWidget>
#include <exception>
#include <utility>

#include "vcl/Environment.h"

class QPaintEvent;

namespace korvane {

class TControl;
class TWinControl;
class TCustomControl;

// The link from a handle back to its control: set once the control is
// constructed, cut when it starts to go.
class THandleLink {
 public:
  TControl* LinkedControl() const { return FControl; }
  void AttachControl(TControl* AControl) { FControl = AControl; }
  void DetachControl() { FControl = nullptr; }

 protected:
  THandleLink() = default;
  virtual ~THandleLink() = default;

 private:
  TControl* FControl = nullptr;
};

class TControlBridge {
 public:
  // Whether hooks of the control may run now.
  static bool Dispatchable(const TControl* Control);
  // Runs F; an exception goes to the application's error report.
  template <class F>
  static void Safe(F&& Fn) {
    try {
      std::forward<F>(Fn)();
    } catch (const std::exception& E) {
      Report(E);
    } catch (...) {
      ReportUnknown();
    }
  }
  static void Report(const std::exception& E);
  static void ReportUnknown();

  // Called by every handle before Qt handles an event; true: the event was
  // consumed (a key swallowed by KeyDown).
  static bool BeforeEvent(TControl* Control, QEvent* Event);
  // Called by every handle after Qt has handled an event.
  static bool AfterEvent(TControl* Control, QEvent* Event, bool QtResult);
  // Paints a TCustomControl on its widget.
  static void Paint(TCustomControl* Control, QWidget* Widget);
  static void Change(TControl* Control);  // for edits: the text changed
  static void KeyPress(TWinControl* Control, char& Key);
  static void Click(TControl* Control);
  static void RefreshHint(TControl* Control);
  // The Qt parent of Handle is being destroyed (Qt would delete Handle with
  // it): Handle leaves it, and its control (nullptr: none) forgets it.
  static void ParentWidgetGoing(QWidget* Handle, QWidget* Parent, TControl* Control);
};

// Creates a handle of type H, making sure the Qt application exists first.
template <class H>
QWidget* NewHandle() {
  EnsureQtApplication();
  return new H();
}

template <class Base>
class TWidgetHandle : public Base, public THandleLink {
 public:
  template <class... A>
  explicit TWidgetHandle(A&&... Args) : Base(std::forward<A>(Args)...) {
    this->setMouseTracking(true);
  }
  ~TWidgetHandle() override {
    // A control always detaches before its widget goes, and a widget leaves
    // a Qt parent that goes before it; still linked means that the widget of
    // a living control was deleted directly.
    if (LinkedControl() != nullptr) qWarning("A control's widget was deleted while the control lives");
  }

 protected:
  bool event(QEvent* Event) override {
    if (Event->type() == QEvent::ParentChange) WatchParent();
    if (TControl* c = LinkedControl(); c != nullptr && TControlBridge::BeforeEvent(c, Event)) {
      return true;
    }
    bool Result = Base::event(Event);
    if (TControl* c = LinkedControl()) Result = TControlBridge::AfterEvent(c, Event, Result);
    return Result;
  }

 private:
  // Qt tells a widget's parent going before it deletes the widget with it:
  // the widget leaves that parent then, so that it lives as long as its
  // control, whichever Qt parent it was placed in (a layout, a plain widget).
  void WatchParent() {
    QObject::disconnect(FParentWatch);
    FParentWatch = {};
    if (QWidget* parent = this->parentWidget()) {
      FParentWatch = QObject::connect(parent, &QObject::destroyed, this, [this, parent] {
        TControlBridge::ParentWidgetGoing(this, parent, LinkedControl());
      });
    }
  }

  QMetaObject::Connection FParentWatch;
};

}  // namespace korvane
