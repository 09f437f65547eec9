// The application object, the screen, frames and the warning beep.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "rtl/Component.h"
#include "vcl/Controls.h"

namespace korvane {

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// The running program. There is one, reached through Application; it
// creates the QApplication when none exists yet.
class TApplication : public TComponent {
  KORVANE_CLASS(TApplication)
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Makes sure that the Qt application exists (a no-op when it does).
  void Initialize();
  // Runs the message loop until Terminate or the last window closes.
  void Run();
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

  TExceptionEvent OnException;

 private:
  std::string FTitle = "Korvane";
  bool FShowHint = true;
  bool FTerminated = false;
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

// Creates the QApplication if there is none yet (argc/argv kept alive).
void EnsureQtApplication();

// The screen the program runs on.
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

// A short warning sound. Every beep is counted; a handler (tests) can
// replace the sound.
void Beep();
uint64_t BeepCount();
// Installs Handler in place of the sound (nullptr: the sound); returns the
// previous handler.
std::function<void()> SetBeepHandler(std::function<void()> Handler);

}  // namespace korvane
