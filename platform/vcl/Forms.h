// The application object, the screen, frames, forms and the warning beep.
#pragma once

#include <QImage>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "rtl/Component.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Environment.h"

namespace korvane {

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TCustomForm;

// The running program. There is one, reached through Application; it
// creates the QApplication when none exists yet.
class TApplication : public TComponent {
  KORVANE_CLASS(TApplication)
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Makes sure that the Qt application exists (a no-op when it does).
  void Initialize();

  // Creates a form of class T owned by the application. Reference points at
  // the form before its constructor runs (so its create handler can use it);
  // when the constructor fails it is nullptr again and the error goes on.
  // The first form created this way becomes the main form (after its
  // construction). A form that read no description runs OnCreate here.
  template <class T>
  void CreateForm(T*& Reference);
  TCustomForm* MainForm() const { return FMainForm; }
  // Whether Run shows the main form (true).
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool Value) { FShowMainForm = Value; }

  // Shows the main form and handles events until Terminate (closing the main
  // form terminates); then destroys every component the application owns,
  // the last created first, and is ready to run again. Without a main form
  // it does not wait at all.
  void Run();
  // Ends Run (and every modal loop, whose forms answer mrCancel).
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles the events that are waiting, then returns.
  void ProcessMessages();

  // The default error report: OnException when assigned, else a message
  // box with the exception's message. The program goes on.
  void HandleException(const std::exception& E);
  void ShowException(const std::exception& E);

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // Whether controls show their hints as tooltips at all.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);

  void Notification(TComponent* AComponent, TOperation Operation) override;

  TExceptionEvent OnException;

 private:
  friend class TCustomForm;
  void FormConstructed(TComponent* Form);

  std::string FTitle = "Korvane";
  bool FShowHint = true;
  bool FTerminated = false;
  bool FShowMainForm = true;
  TCustomForm* FMainForm = nullptr;
  void* FRunLoop = nullptr;  // the QEventLoop of Run while it runs
};

// Points at the one application object, creating it on first use.
class TApplicationRef {
 public:
  TApplication* operator->() const { return Get(); }
  TApplication& operator*() const { return *Get(); }
  operator TApplication*() const { return Get(); }
  static TApplication* Get();
};
extern TApplicationRef Application;

// The screen the program runs on, as the environment (vcl/Environment.h)
// sees it.
class TScreen : public TComponent {
  KORVANE_CLASS(TScreen)
 public:
  explicit TScreen(TComponent* AOwner);
  // Primary screen size in pixels.
  int32_t Width() const;
  int32_t Height() const;
  // Logical resolution used to convert points to pixels.
  int32_t PixelsPerInch() const;
};

class TScreenRef {
 public:
  TScreen* operator->() const { return Get(); }
  TScreen& operator*() const { return *Get(); }
  operator TScreen*() const { return Get(); }
  static TScreen* Get();
};
extern TScreenRef Screen;

// A reusable container of controls placed on a form (or another control).
class TCustomFrame : public TWinControl {
  KORVANE_CLASS(TCustomFrame)
 public:
  explicit TCustomFrame(TComponent* AOwner);
  ~TCustomFrame() override;
};

class TFrame : public TCustomFrame {
  KORVANE_CLASS(TFrame)
 public:
  using TCustomFrame::TCustomFrame;
};

// ---------------------------------------------------------------------------
// Forms: top-level windows.

// The border of a form. bsNone (0) and bsSingle (1) are TBorderStyle's
// values; a form takes them as well (SetBorderStyle has an overload).
enum TFormBorderStyle : uint8_t { bsSizeable = 2, bsDialog = 3, bsToolWindow = 4, bsSizeToolWin = 5 };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TEnumSet<TBorderIcon>;
// Multiple-document forms are not offered: fsMDIChild and fsMDIForm behave
// as fsNormal.
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
// Where a form is put when it is shown. The "default" kinds leave the place
// to the window system; poDesktopCenter is poScreenCenter.
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
// How Print scales the form's image on the page.
enum TPrintScale { poNone, poProportional, poPrintToFit };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The printed size, in printer dots, of an image of W x H pixels on a page
// of PageWidth x PageHeight dots (X: width, Y: height):
//   poProportional  W * DpiX / ScreenPpi by H * DpiY / ScreenPpi
//   poPrintToFit    the largest size with the image's proportions that fits
//   poNone          W by H
// Products and quotients in 64 bits, rounded to the nearest (halves away
// from zero). An empty image gives 0 x 0.
TPoint PrintSize(TPrintScale Scale, int32_t W, int32_t H, int32_t PageWidth, int32_t PageHeight,
                 int32_t DpiX, int32_t DpiY, int32_t ScreenPpi);

class TFormHandle;

// A top-level window. Left and Top place its outer frame on the screen,
// Width and Height are its outer size, the client area (where its controls
// are) is smaller by a fixed border and caption size that depends on
// BorderStyle (sizeable 8 x 27, single and dialog 6 x 25, tool window 6 x 22,
// sizeable tool window 8 x 24, none 0 x 0), whatever the window system
// draws. A form starts hidden; its Qt widget is the client area.
class TCustomForm : public TWinControl {
  KORVANE_CLASS(TCustomForm)
 public:
  explicit TCustomForm(TComponent* AOwner);
  // Reads Description (of a form of this very class: TForm for a TForm) into
  // the new form, as InitFromDescription does. A derived form class calls
  // InitFromDescription in its own constructor instead.
  TCustomForm(TComponent* AOwner, std::string_view Description);
  ~TCustomForm() override;

  // Reads the form's description into this form (name, properties and the
  // components it owns; a control's parent is the windowed control it stands
  // in), then runs OnCreate, then shows the form if the description made it
  // visible. Call it once, from the constructor of the form's class, after
  // the class's own members are set up; override Loaded to pick up the
  // components read. Raises EReadError for a faulty description.
  void InitFromDescription(std::string_view Description);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);

  void SetClientWidth(int32_t Value);
  void SetClientHeight(int32_t Value);
  TRect ClientRect() const override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  void SetBorderStyle(TBorderStyle Value) { SetBorderStyle(static_cast<TFormBorderStyle>(Value)); }
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TPrintScale PrintScale() const { return FPrintScale; }
  void SetPrintScale(TPrintScale Value) { FPrintScale = Value; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  // Decides which size a description stores: the outer size (true) or the
  // client size (false). The form itself never scrolls.
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value) { FAutoScroll = Value; }
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }

  // The control that has (or gets, once the form is active) the focus.
  TWinControl* ActiveControl() const;
  void SetActiveControl(TWinControl* Value);

  // Shows the form (OnShow first), placed by Position.
  void Show();
  void Hide();
  // Closes the form: a modal one ends with mrCancel; otherwise OnCloseQuery
  // and OnClose decide (caHide hides, caFree releases, caMinimize
  // minimises, caNone keeps it open), and closing the main form terminates
  // the application. The window's close box does the same.
  void Close();
  // Asks OnCloseQuery; true when the form may close.
  virtual bool CloseQuery();
  // Destroys the form once the events waiting now are handled (never while
  // one of its own handlers still runs).
  void Release();

  // Shows the form modally and handles events until ModalResult is set (a
  // button with a modal result, Close, Terminate); then hides it and returns
  // the result. OnClose with caNone keeps it open (ModalResult back to 0).
  // EInvalidOperation for a form that is visible, disabled or modal already.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value);
  bool Modal() const { return FModal; }

  // The picture of the client area with its controls, as on the screen.
  QImage GetFormImage();
  // Prints the client area's picture on one page of Printer(), its top-left
  // corner at the top-left corner of the printable area, scaled by
  // PrintScale (see PrintSize; the form's pixels per inch are the screen's).
  // Printer errors (EPrinter) go to the caller; the job is aborted then.
  void Print();

  TNotifyEvent OnActivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnHide;
  TNotifyEvent OnShow;

  // Whether a description stores Width/Height (else ClientWidth/ClientHeight).
  bool FormSizeStored() const { return FAutoScroll; }

  // The border and caption size that the outer size adds to the client area.
  void NonClientSize(int32_t& W, int32_t& H) const;

  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();

  void ApplyGeometry() override;
  TRect HandleBounds() const override;
  void ApplyVisibility() override;
  void SetLoading(bool On) override;

 private:
  friend class TFormHandle;
  friend class TApplication;
  void Init();
  void ApplyWindowFlags();
  void PlaceOnShow();
  void CloseModal();
  // The window's close box (true: let it close).
  void CloseFromSystem();
  // Escape and Enter that no control took: the cancel or default button.
  bool DialogKey(int QtKey);

  std::string FCaption;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TPrintScale FPrintScale = poProportional;
  TWindowState FWindowState = wsNormal;
  bool FAutoScroll = true;
  bool FKeyPreview = false;
  TWinControl* FActiveControl = nullptr;
  TModalResult FModalResult = mrNone;
  bool FModal = false;
  bool FShown = false;       // the widget is on the screen
  bool FCreated = false;     // OnCreate has run
  void* FModalLoop = nullptr;  // the QEventLoop of ShowModal while it runs
};

class TForm : public TCustomForm {
  KORVANE_CLASS(TForm)
 public:
  using TCustomForm::TCustomForm;
};

// The form a control stands on (its topmost parent when that is a form),
// or nullptr.
TCustomForm* GetParentForm(const TControl* Control);

// Tests answer modal forms without a person: the handler runs once the form
// is shown modally (and OnShow has run), and plays the person: it clicks
// buttons, sends keys or sets ModalResult. Whatever it leaves open is closed
// as by the window's close box; a form that its OnClose keeps open gets the
// handler again (up to 100 times, then EInvalidOperation). nullptr: a real
// modal event loop. Returns the previous handler.
using TModalHandler = std::function<void(TCustomForm& Form)>;
TModalHandler SetModalHandler(TModalHandler Handler);

template <class T>
void TApplication::CreateForm(T*& Reference) {
  static_assert(std::is_base_of_v<TComponent, T>);
  // The storage comes first so that Reference can point at the form while
  // it is being constructed; the object is destroyed with a plain delete.
  void* memory;
  if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    memory = ::operator new(sizeof(T), std::align_val_t(alignof(T)));
  } else {
    memory = ::operator new(sizeof(T));
  }
  Reference = static_cast<T*>(memory);
  T* form = nullptr;
  try {
    form = ::new (memory) T(this);
  } catch (...) {
    Reference = nullptr;
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
      ::operator delete(memory, std::align_val_t(alignof(T)));
    } else {
      ::operator delete(memory);
    }
    throw;
  }
  Reference = form;
  FormConstructed(form);
}

// A short warning sound. Every beep is counted; a handler (tests) can
// replace the sound.
void Beep();
uint64_t BeepCount();
// Installs Handler in place of the sound (nullptr: the sound); returns the
// previous handler.
std::function<void()> SetBeepHandler(std::function<void()> Handler);

}  // namespace korvane
