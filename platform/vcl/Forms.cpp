#include "vcl/Forms.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "vcl/Dialogs.h"
#include "vcl/WidgetHandle.h"

namespace korvane {

namespace {

// The Qt application made on demand, with the arguments it keeps pointing at.
int GArgc = 1;
char GArgv0[] = "korvane";
char* GArgv[] = {GArgv0, nullptr};
QApplication* GQtApplication = nullptr;

TApplication* GApplication = nullptr;
TScreen* GScreen = nullptr;

uint64_t GBeepCount = 0;
std::function<void()> GBeepHandler;

}  // namespace

TApplicationRef Application;
TScreenRef Screen;

void EnsureQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // Kept for the whole run: widgets may live until the program ends.
  GQtApplication = new QApplication(GArgc, GArgv);
}

TApplication* TApplicationRef::Get() {
  if (GApplication == nullptr) {
    EnsureQtApplication();
    GApplication = new TApplication(nullptr);
  }
  return GApplication;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) { EnsureQtApplication(); }

TApplication::~TApplication() {
  if (GApplication == this) GApplication = nullptr;
}

void TApplication::Initialize() { EnsureQtApplication(); }

void TApplication::Run() {
  EnsureQtApplication();
  FTerminated = false;
  QApplication::exec();
  FTerminated = true;
}

void TApplication::Terminate() {
  FTerminated = true;
  QCoreApplication::quit();
}

void TApplication::ProcessMessages() {
  EnsureQtApplication();
  QCoreApplication::processEvents();
}

void TApplication::HandleException(const std::exception& E) {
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
    if (auto* link = dynamic_cast<THandleLink*>(w)) TControlBridge::RefreshHint(link->LinkedControl());
  }
}

// ---------------------------------------------------------------------------

TScreen* TScreenRef::Get() {
  if (GScreen == nullptr) GScreen = new TScreen(nullptr);
  return GScreen;
}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) { EnsureQtApplication(); }

int32_t TScreen::Width() const {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->geometry().width() : 0;
}

int32_t TScreen::Height() const {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s != nullptr ? s->geometry().height() : 0;
}

int32_t TScreen::PixelsPerInch() const {
  const QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr) return 96;
  const long dpi = std::lround(s->logicalDotsPerInchY());
  return dpi > 0 ? static_cast<int32_t>(dpi) : 96;
}

// ---------------------------------------------------------------------------

TCustomFrame::TCustomFrame(TComponent* AOwner) : TWinControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
}

TCustomFrame::~TCustomFrame() = default;

// ---------------------------------------------------------------------------

void Beep() {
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
  std::function<void()> previous = std::move(GBeepHandler);
  GBeepHandler = std::move(Handler);
  return previous;
}

}  // namespace korvane
