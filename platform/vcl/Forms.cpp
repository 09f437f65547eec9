// The application object, the screen, frames, forms and the warning beep.
// The application installs itself here as the environment of the lower
// controls (vcl/Environment.h) when the library is loaded.
#include "vcl/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "rtl/FormDescription.h"
#include "rtl/RunOnce.h"
#include "vcl/Dialogs.h"
#include "vcl/Environment.h"
#include "vcl/Latin1Text.h"
#include "vcl/Printers.h"
#include "vcl/WidgetHandle.h"

namespace korvane {

namespace {

// Carries forms through their life: construction, showing, modal loops, closing, printing and
// queued destruction, around an application and a screen object made on first use. ApplyVisibility
// runs the show handler before the widget appears, and closing asks CloseQuery before DoClose
// picks the action. ShowModal, SetModalResult and Terminate work together through FModalResult,
// FModalLoop and the list of modal forms. Qt events enter through TFormHandle, which passes them
// on to the form. The globals here have no locking, so the code belongs on the GUI thread.
TApplication* GApplication = nullptr;
TScreen* GScreen = nullptr;

uint64_t GBeepCount = 0;
std::function<void()> GBeepHandler;

// The forms whose modal loop runs, the innermost last.
std::vector<TCustomForm*> GModalForms;
// Empty means that ShowModal runs a real event loop.
TModalHandler GModalHandler;

// Brings a window to the front and activates it (the display-less platform
// has no stacking to change).
void Bring(QWidget* Window) {
  // Worked out once, on the first call; a window exists by then, so the Qt application that knows
  // the platform name does too.
  static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
  if (canRaise) Window->raise();
  Window->activateWindow();
}

// The lower controls report errors to the application and take its title
// and hint setting; the screen's metrics are the plain environment's.
class TApplicationEnvironment final : public TEnvironment {
 public:
  void HandleException(const std::exception& E) override { Application->HandleException(E); }
  std::string Title() override { return Application->Title(); }
  bool ShowHint() override { return Application->ShowHint(); }
};

// Constant initialisation makes this object ready before any dynamic initialiser runs, so the
// registration below does not depend on the order in which source files are initialised.
constinit TApplicationEnvironment GApplicationEnvironment;
const TRunAtLoad kEnvironmentInstalled([] { SetEnvironment(&GApplicationEnvironment); });

}  // namespace

// These two hold no state; each use goes through Get, so they can be used before the object behind
// them exists.
TApplicationRef Application;
TScreenRef Screen;

TApplication* TApplicationRef::Get() {
  if (GApplication == nullptr) {
    EnsureQtApplication();
    // GApplication is set only after the constructor returns. Code in that constructor which used
    // Application would come back here and make a second object.
    GApplication = new TApplication(nullptr);
  }
  return GApplication;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) { EnsureQtApplication(); }

TApplication::~TApplication() {
  // Only the shared object clears the pointer; the next use of Application then creates a new one.
  if (GApplication == this) GApplication = nullptr;
}

void TApplication::Initialize() {
  EnsureQtApplication();
  // Only Terminate ends the program, not the last window going.
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::FormConstructed(TComponent* Component) {
  auto* form = dynamic_cast<TCustomForm*>(Component);
  if (form == nullptr) return;
  // A form that read a description has already run OnCreate in InitFromDescription; the flag keeps
  // it from running twice.
  if (!form->FCreated) {
    form->FCreated = true;
    form->DoCreate();
  }
  // This comes after DoCreate, so MainForm() is still null while the first form's OnCreate runs,
  // and a form made with CreateForm inside that handler becomes the main form instead.
  if (FMainForm == nullptr) {
    FMainForm = form;
    // Asks to be told when the form is destroyed, so that Notification can drop the pointer.
    FreeNotification(form);
  }
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
  TComponent::Notification(AComponent, Operation);
}

void TApplication::Run() {
  Initialize();
  // When Terminate was called before Run, showing and waiting are skipped, but the components are
  // still destroyed and the flag is reset below.
  if (FMainForm != nullptr && !FTerminated) {
    if (FShowMainForm) {
      try {
        FMainForm->Show();
      } catch (const std::exception& E) {
        HandleException(E);
      }
    }
    QEventLoop loop;
    FRunLoop = &loop;
    // Another loop's quit (QCoreApplication::exit) does not end the run.
    while (!FTerminated) loop.exec();
    FRunLoop = nullptr;
  }
  DestroyComponents();  // the forms, the last created first
  // Cleared last, because a destructor run by DestroyComponents may call Terminate and set it
  // again.
  FTerminated = false;
}

void TApplication::Terminate() {
  // Set before the loops are told to exit: Run and ShowModal look at it when exec returns and
  // would otherwise start waiting again.
  FTerminated = true;
  if (FRunLoop != nullptr) static_cast<QEventLoop*>(FRunLoop)->exit();
  for (TCustomForm* f : GModalForms) {
    // The pointer is null for a modal form that is not inside exec at the moment, for example
    // while its OnShow runs; such a form sees the flag instead.
    if (f->FModalLoop != nullptr) static_cast<QEventLoop*>(f->FModalLoop)->exit();
  }
}

void TApplication::ProcessMessages() {
  EnsureQtApplication();
  QCoreApplication::processEvents();
}

void TApplication::HandleException(const std::exception& E) {
  // If the handler itself throws a std::exception, that error is shown in place of E; anything
  // else it throws is dropped without a report.
  if (OnException) {
    try {
      OnException(this, E);
      return;
    } catch (const std::exception& Inner) {
      ShowException(Inner);
      return;
    } catch (...) {
      return;
    }
  }
  ShowException(E);
}

void TApplication::ShowException(const std::exception& E) {
  TMessageBoxRequest r;
  r.Text = E.what();
  r.Caption = FTitle;
  r.Type = mtError;
  r.Buttons = TMsgDlgButtons{mbOK};
  try {
    ShowMessageBox(r);
  } catch (...) {
    // A failing report must not take the program down.
  }
}

void TApplication::SetShowHint(bool Value) {
  if (Value == FShowHint) return;
  FShowHint = Value;
  for (QWidget* w : QApplication::allWidgets()) {
    // Widgets that do not belong to a control lack THandleLink and are passed over.
    if (auto* link = dynamic_cast<THandleLink*>(w)) TControlBridge::RefreshHint(link->LinkedControl());
  }
}

// ---------------------------------------------------------------------------

TScreen* TScreenRef::Get() {
  if (GScreen == nullptr) GScreen = new TScreen(nullptr);
  return GScreen;
}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) { EnsureQtApplication(); }

int32_t TScreen::Width() const { return Environment().ScreenWidth(); }

int32_t TScreen::Height() const { return Environment().ScreenHeight(); }

int32_t TScreen::PixelsPerInch() const { return Environment().PixelsPerInch(); }

// ---------------------------------------------------------------------------

TCustomFrame::TCustomFrame(TComponent* AOwner) : TWinControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
}

TCustomFrame::~TCustomFrame() = default;

// ---------------------------------------------------------------------------

void Beep() {
  // Counted before the handler is called, so the count includes replaced sounds and a handler
  // reading BeepCount sees its own beep.
  ++GBeepCount;
  if (GBeepHandler) {
    GBeepHandler();
    return;
  }
  EnsureQtApplication();
  QApplication::beep();
}

uint64_t BeepCount() { return GBeepCount; }

std::function<void()> SetBeepHandler(std::function<void()> Handler) {
  // A moved-from std::function has an unspecified value, so the new handler has to be assigned
  // before anything reads the global again.
  std::function<void()> previous = std::move(GBeepHandler);
  GBeepHandler = std::move(Handler);
  return previous;
}

}  // namespace korvane

namespace korvane {

// ---------------------------------------------------------------------------
// Forms

TPoint PrintSize(TPrintScale Scale, int32_t W, int32_t H, int32_t PageWidth, int32_t PageHeight,
                 int32_t DpiX, int32_t DpiY, int32_t ScreenPpi) {
  if (W <= 0 || H <= 0) return TPoint{0, 0};
  // Keeps the divisor below positive when no usable resolution is given.
  if (ScreenPpi <= 0) ScreenPpi = 96;
  // A * B / C in 64 bits, rounded to the nearest, halves away from zero.
  auto mulDiv = [](int64_t A, int64_t B, int64_t C) -> int32_t {
    const int64_t p = A * B;
    const bool negative = (p < 0) != (C < 0);
    // Adding half the divisor before dividing rounds to the nearest: 5 / 2 becomes (5 + 1) / 2 =
    // 3, and -5 / 2 gives -3 as the sign is put back afterwards. C must not be 0, which the checks
    // above ensure for each caller.
    const int64_t q = (std::llabs(p) + std::llabs(C) / 2) / std::llabs(C);
    return static_cast<int32_t>(negative ? -q : q);
  };
  switch (Scale) {
    // 312 x 213 pixels at 600 dpi and 96 pixels per inch give 1950 x 1331 dots (1331.25 rounded).
    // Each axis uses its own dpi, so the shape holds on printers with unequal resolutions.
    case poProportional: return TPoint{mulDiv(W, DpiX, ScreenPpi), mulDiv(H, DpiY, ScreenPpi)};
    case poPrintToFit: {
      // Tries the full page height first and falls back to the full width. A 400 x 200 image on a
      // 1000 x 1500 page would need a width of 3000, so it becomes 1000 x 500.
      const int32_t w = mulDiv(W, PageHeight, H);
      if (w < PageWidth) return TPoint{w, PageHeight};
      return TPoint{PageWidth, mulDiv(H, PageWidth, W)};
    }
    case poNone: break;
  }
  return TPoint{W, H};
}

// Climbs to the control without a parent and tests only that one, so a parentless form returns
// itself and a control whose topmost parent is no form gives nullptr.
TCustomForm* GetParentForm(const TControl* Control) {
  if (Control == nullptr) return nullptr;
  const TControl* top = Control;
  while (top->Parent() != nullptr) top = top->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

TModalHandler SetModalHandler(TModalHandler Handler) {
  TModalHandler previous = std::move(GModalHandler);
  GModalHandler = std::move(Handler);
  return previous;
}

// The form's window: its close box, the keys no control took, activation.
class TFormHandle : public TWidgetHandle<QWidget> {
 protected:
  void closeEvent(QCloseEvent* Event) override {
    // The form decides (and hides or frees itself); Qt never closes it.
    Event->ignore();
    auto* f = static_cast<TCustomForm*>(LinkedControl());
    if (TControlBridge::Dispatchable(f)) TControlBridge::Safe([f] { f->CloseFromSystem(); });
  }

  void keyPressEvent(QKeyEvent* Event) override {
    auto* f = static_cast<TCustomForm*>(LinkedControl());
    // Shift is let through, while Ctrl and Alt combinations go straight to Qt and never reach
    // DialogKey.
    const bool plain = (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (plain && TControlBridge::Dispatchable(f)) {
      bool handled = false;
      TControlBridge::Safe([&] { handled = f->DialogKey(Event->key()); });
      if (handled) {
        Event->accept();
        return;
      }
    }
    QWidget::keyPressEvent(Event);
  }

  void changeEvent(QEvent* Event) override {
    QWidget::changeEvent(Event);
    if (Event->type() != QEvent::ActivationChange) return;
    auto* f = static_cast<TCustomForm*>(LinkedControl());
    if (!TControlBridge::Dispatchable(f)) return;
    // Qt sends ActivationChange both when the window gains and when it loses activation; only this
    // query tells the two apart.
    const bool active = isActiveWindow();
    TControlBridge::Safe([f, active] {
      if (active) {
        f->Activate();
      } else {
        f->Deactivate();
      }
    });
  }
};

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner, NewHandle<TFormHandle>()) {
  Init();
}

// The delegated constructor completes the object as far as C++ is concerned, so if reading the
// description throws, ~TCustomForm runs and cleans up.
TCustomForm::TCustomForm(TComponent* AOwner, std::string_view Description) : TCustomForm(AOwner) {
  InitFromDescription(Description);
}

// Runs inside the constructor, so virtual calls made from here end in the overrides of TCustomForm
// or its bases, not in those of a derived form.
void TCustomForm::Init() {
  Application->Initialize();
  SetVisible(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  ApplyWindowFlags();
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
  BeginTeardown();
  if (FModalLoop != nullptr) static_cast<QEventLoop*>(FModalLoop)->exit();
  // Terminate walks this list, so a form must leave it before its memory goes.
  std::erase(GModalForms, this);
}

void TCustomForm::InitFromDescription(std::string_view Description) {
  ReadDescription(Description, *this);
  if (!FCreated) {
    // Set before the handler runs, so that FormConstructed does not run OnCreate a second time for
    // a form made by CreateForm.
    FCreated = true;
    DoCreate();
  }
  ApplyVisibility();  // shown now when the description made it visible
}

void TCustomForm::SetLoading(bool On) {
  // A form is a window of its own, never placed on its owner.
  TComponent::SetLoading(On);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == FActiveControl) FActiveControl = nullptr;
  TWinControl::Notification(AComponent, Operation);
}

void TCustomForm::SetCaption(const std::string& Value) {
  FCaption = Value;
  Handle()->setWindowTitle(Latin1(Value));
}

void TCustomForm::NonClientSize(int32_t& W, int32_t& H) const {
  // The cast to int lets the switch mix two enums: bsNone and bsSingle are TBorderStyle values,
  // the others TFormBorderStyle. NonClientSize is the one source of these sizes; ClientRect, the
  // client size setters and HandleBounds all rely on it.
  switch (static_cast<int>(FBorderStyle)) {
    case bsNone: W = 0; H = 0; return;
    case bsSingle:
    case bsDialog: W = 6; H = 25; return;
    case bsToolWindow: W = 6; H = 22; return;
    case bsSizeToolWin: W = 8; H = 24; return;
    default: W = 8; H = 27; return;
  }
}

TRect TCustomForm::ClientRect() const {
  int32_t w = 0, h = 0;
  NonClientSize(w, h);
  // An outer size smaller than the border gives an empty client area, not a negative one: width 5
  // with a border of 8 yields 0.
  return TRect{0, 0, std::max(0, Width() - w), std::max(0, Height() - h)};
}

void TCustomForm::SetClientWidth(int32_t Value) {
  int32_t w = 0, h = 0;
  NonClientSize(w, h);
  SetWidth(Value + w);
}

void TCustomForm::SetClientHeight(int32_t Value) {
  int32_t w = 0, h = 0;
  NonClientSize(w, h);
  SetHeight(Value + h);
}

void TCustomForm::ApplyGeometry() {
  QWidget* w = Handle();
  const TRect c = ClientRect();
  const QSize size(c.Width(), c.Height());
  if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin) {
    // A former fixed-size style leaves equal minimum and maximum sizes on the widget; they must be
    // lifted before resize can take effect.
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->resize(size);
  } else {
    w->setFixedSize(size);
  }
  w->move(Left(), Top());
}

TRect TCustomForm::HandleBounds() const {
  int32_t w = 0, h = 0;
  NonClientSize(w, h);
  const QPoint p = Handle()->pos();
  const QSize s = Handle()->size();
  // The reverse of ApplyGeometry: a sizeable form whose 312 x 213 widget is at (10, 20) reports
  // right 10 + 312 + 8 = 330 and bottom 20 + 213 + 27 = 260.
  return TRect{p.x(), p.y(), p.x() + s.width() + w, p.y() + s.height() + h};
}

void TCustomForm::ApplyWindowFlags() {
  Qt::WindowFlags f;
  switch (static_cast<int>(FBorderStyle)) {
    case bsDialog: f = Qt::Dialog; break;
    case bsToolWindow:
    case bsSizeToolWin: f = Qt::Tool; break;
    default: f = Qt::Window; break;
  }
  if (static_cast<int>(FBorderStyle) == bsNone) {
    f |= Qt::FramelessWindowHint;
  } else {
    // CustomizeWindowHint turns off Qt's default title bar buttons, so just the ones added below
    // are requested. Without biSystemMenu none of them is.
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (FBorderIcons.Contains(biSystemMenu)) {
      f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      const bool plain = static_cast<int>(FBorderStyle) == bsSingle || FBorderStyle == bsSizeable;
      const bool minimize = plain && FBorderIcons.Contains(biMinimize);
      const bool maximize = plain && FBorderIcons.Contains(biMaximize);
      if (minimize) f |= Qt::WindowMinimizeButtonHint;
      if (maximize) f |= Qt::WindowMaximizeButtonHint;
      // The help button is requested only when neither the minimise nor the maximise button is.
      if (FBorderIcons.Contains(biHelp) && !minimize && !maximize) f |= Qt::WindowContextHelpButtonHint;
    }
  }
  if (FFormStyle == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
  QWidget* w = Handle();
  // Unchanged flags return early, since setting them again would hide the window for nothing.
  // Callers that also need new geometry must apply it themselves.
  if (w->windowFlags() == f) return;
  const bool shown = w->isVisible();
  w->setWindowFlags(f);  // hides the window
  ApplyGeometry();
  if (shown) w->show();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  // The TBorderStyle overload casts whatever it gets, so the range is checked here; 0 and 1 pass
  // as bsNone and bsSingle.
  if (static_cast<int>(Value) > bsSizeToolWin) {
    throw EInvalidOperation("Invalid border style " + std::to_string(static_cast<int>(Value)));
  }
  if (Value == FBorderStyle) return;
  // The outer size stays; the client area follows the new border.
  FBorderStyle = Value;
  ApplyWindowFlags();
  // Needed even after ApplyWindowFlags: going from bsSizeable to bsSingle can leave the flags
  // equal, yet the widget must become fixed in size and its client width grow from 312 to 314 at
  // an outer width of 320.
  ApplyGeometry();
  Realign();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (Value == FBorderIcons) return;
  FBorderIcons = Value;
  ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (Value == FFormStyle) return;
  FFormStyle = Value;
  ApplyWindowFlags();
}

void TCustomForm::SetWindowState(TWindowState Value) {
  FWindowState = Value;
  // For a form not on the screen the state is only remembered; ApplyVisibility uses it when the
  // form is shown.
  if (!FShown) return;
  switch (Value) {
    case wsNormal: Handle()->showNormal(); break;
    case wsMinimized: Handle()->showMinimized(); break;
    case wsMaximized: Handle()->showMaximized(); break;
  }
}

TWinControl* TCustomForm::ActiveControl() const {
  // The focused widget may be an inner part of a control, so the search climbs to the nearest
  // widget linked to a TWinControl. When there is none, the control last set is the answer.
  for (QWidget* w = Handle()->focusWidget(); w != nullptr && w != Handle(); w = w->parentWidget()) {
    if (auto* link = dynamic_cast<THandleLink*>(w)) {
      if (auto* c = dynamic_cast<TWinControl*>(link->LinkedControl())) return c;
    }
  }
  return FActiveControl;
}

void TCustomForm::SetActiveControl(TWinControl* Value) {
  if (Value != nullptr && !ContainsControl(Value)) {
    throw EInvalidOperation("The active control of a form must stand on it");
  }
  if (FActiveControl != nullptr && FActiveControl != Value) RemoveFreeNotification(FActiveControl);
  FActiveControl = Value;
  if (Value == nullptr) return;
  // When the control is destroyed, Notification clears FActiveControl.
  FreeNotification(Value);
  // On a hidden form the control becomes the window's focus child, which
  // gets the focus when the window is activated.
  Value->Handle()->setFocus(Qt::OtherFocusReason);
}

// The centring choices fall back in order: without an owner form the main form is used, and
// without a main form, or when this is the main form, the screen. So over is never null in the
// cases of the switch that read it.
void TCustomForm::PlaceOnShow() {
  TPosition position = FPosition;
  const TCustomForm* over = nullptr;
  if (position == poOwnerFormCenter) {
    over = dynamic_cast<const TCustomForm*>(Owner());
    if (over == nullptr) position = poMainFormCenter;
  }
  if (position == poMainFormCenter) {
    over = Application->MainForm();
    if (over == this) over = nullptr;
    if (over == nullptr) position = poScreenCenter;
  }
  int32_t left = Left(), top = Top();
  switch (position) {
    case poScreenCenter:
    case poDesktopCenter:
      left = (Screen->Width() - Width()) / 2;
      top = (Screen->Height() - Height()) / 2;
      break;
    case poMainFormCenter:
    case poOwnerFormCenter:
      // A 320 wide form over an 800 wide one at left 100 goes to 100 + (800 - 320) / 2 = 340; the
      // lower bound keeps the left and top edges from going negative.
      left = std::max(0, over->Left() + (over->Width() - Width()) / 2);
      top = std::max(0, over->Top() + (over->Height() - Height()) / 2);
      break;
    default: return;
  }
  SetBounds(left, top, Width(), Height());
}

void TCustomForm::ApplyVisibility() {
  // A form being read appears once it is complete (InitFromDescription).
  if (HasState(csLoading) || !CanDispatch()) return;
  // Visible() is what is wanted and FShown what is on the screen; when they agree there is nothing
  // to do, which also ends repeated calls.
  if (Visible() == FShown) return;
  QWidget* w = Handle();
  if (Visible()) {
    PlaceOnShow();
    DoShow();
    // OnShow may have hidden the form, or a nested call may have finished showing it; going on
    // would show it against the handler's wish or a second time.
    if (!Visible() || FShown) return;  // the handler changed its mind
    FShown = true;
    switch (FWindowState) {
      case wsNormal: w->show(); break;
      case wsMinimized: w->showMinimized(); break;
      case wsMaximized: w->showMaximized(); break;
    }
    Bring(w);
  } else {
    // Cleared before OnHide runs, so a handler that shows the form again starts a full new
    // showing.
    FShown = false;
    w->hide();
    DoHide();
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  if (FShown) Bring(Handle());
}

void TCustomForm::Hide() { SetVisible(false); }

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::Close() {
  // Only records the answer here. ShowModal then calls CloseModal, which asks OnCloseQuery and
  // OnClose, so they are not asked twice.
  if (FModal) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  // Tested before the action is looked at: for the main form any action except caNone ends the
  // program, even caMinimize.
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    SetWindowState(wsMinimized);
  } else {
    Release();
  }
}

void TCustomForm::CloseFromSystem() { Close(); }

// Reports its outcome through FModalResult: mrNone tells ShowModal to keep the form open, an
// untouched result lets it end. caHide needs no step here because ShowModal hides the form itself.
// A handler that throws a std::exception also keeps the form open.
void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone) {
      FModalResult = mrNone;
    } else if (action == caFree) {
      Release();
    }
  } catch (const std::exception& E) {
    FModalResult = mrNone;
    Application->HandleException(E);
  }
}

void TCustomForm::Release() {
  // The handle lives exactly as long as the form: while it is there, so is
  // the form.
  QPointer<QWidget> handle(Handle());
  TCustomForm* self = this;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [handle, self] {
        // Calling Release twice queues two calls; the first deletes the form and its widget, which
        // clears the QPointer, so the second does nothing.
        if (!handle.isNull()) delete self;
      },
      Qt::QueuedConnection);
}

void TCustomForm::SetModalResult(TModalResult Value) {
  FModalResult = Value;
  if (Value != mrNone && FModalLoop != nullptr) static_cast<QEventLoop*>(FModalLoop)->exit();
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || FModal) {
    throw EInvalidOperation("Cannot make a visible window modal");
  }
  FModal = true;
  GModalForms.push_back(this);
  Handle()->setWindowModality(Qt::ApplicationModal);
  auto finish = [this] {
    // The modal state is cleared before Hide, so OnHide already sees an ordinary form and a Close
    // from it takes the non-modal path.
    FModalLoop = nullptr;
    FModal = false;
    std::erase(GModalForms, this);
    Hide();
    Handle()->setWindowModality(Qt::NonModal);
  };
  try {
    Show();
    // Reset after Show, so a result left from an earlier run or set during OnShow does not end
    // this one.
    FModalResult = mrNone;
    if (GModalHandler) {
      const TModalHandler handler = GModalHandler;  // it may replace itself
      for (int round = 0;; ++round) {
        if (round == 100) throw EInvalidOperation("The modal form " + Name() + " does not close");
        handler(*this);
        // Whatever the handler left open is closed as by the close box.
        if (FModalResult == mrNone || Application->Terminated()) FModalResult = mrCancel;
        if (Application->Terminated()) break;
        CloseModal();
        if (FModalResult != mrNone) break;
      }
    } else {
      QEventLoop loop;
      // exec can return without an answer, for example after a quit meant for another loop or when
      // CloseModal refused; the loop then waits again. Termination is tested first and ends the
      // form with mrCancel without asking its close handlers.
      for (;;) {
        if (Application->Terminated()) {
          FModalResult = mrCancel;
          break;
        }
        if (FModalResult != mrNone) {
          CloseModal();
          if (FModalResult != mrNone) break;
        }
        // Set only around exec, so SetModalResult and Terminate never call exit on a loop that is
        // not running.
        FModalLoop = &loop;
        loop.exec();
        FModalLoop = nullptr;
      }
    }
  } catch (...) {
    // An error while tidying up is dropped so that the original one reaches the caller.
    try {
      finish();
    } catch (...) {
    }
    throw;
  }
  finish();
  return FModalResult;
}

void TCustomForm::DoCreate() {
  if (!OnCreate) return;
  // A failing handler is reported and the form lives on. DoClose, Activate and Deactivate do not
  // catch, so their errors go to their callers.
  try {
    OnCreate(this);
  } catch (const std::exception& E) {
    Application->HandleException(E);
  }
}

void TCustomForm::DoShow() {
  if (!OnShow) return;
  try {
    OnShow(this);
  } catch (const std::exception& E) {
    Application->HandleException(E);
  }
}

void TCustomForm::DoHide() {
  if (!OnHide) return;
  try {
    OnHide(this);
  } catch (const std::exception& E) {
    Application->HandleException(E);
  }
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

QImage TCustomForm::GetFormImage() {
  QWidget* w = Handle();
  const QSize size = w->size();
  if (size.isEmpty()) return QImage();
  QImage image = w->grab(QRect(QPoint(0, 0), size)).toImage();
  // With a pixel ratio of 2 a 312 x 213 widget is grabbed as 624 x 426; scaling back keeps one
  // image pixel per form pixel, which PrintSize counts on.
  if (image.size() != size) image = image.scaled(size);  // a high-density screen
  return image.convertToFormat(QImage::Format_RGB32);
}

void TCustomForm::Print() {
  // Taken before BeginDoc, so a failure here leaves no print job open.
  const QImage image = GetFormImage();
  TPrinter* printer = Printer();
  printer->BeginDoc();
  try {
    const TPoint size = PrintSize(FPrintScale, image.width(), image.height(), printer->PageWidth(),
                                  printer->PageHeight(), printer->XDpi(), printer->YDpi(),
                                  Screen->PixelsPerInch());
    printer->Canvas()->StretchDraw(TRect{0, 0, size.X, size.Y}, image);
  } catch (...) {
    printer->Abort();
    throw;
  }
  printer->EndDoc();
}

}  // namespace korvane
