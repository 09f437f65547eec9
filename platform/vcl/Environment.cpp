/*
 * Answers questions about the screen, the title and hints, and reports errors, through whichever
 * environment is installed or else a plain built-in one. The screen queries first make sure that a
 * QApplication exists, since Qt knows no screens without it. The installed environment is an
 * atomic pointer that is swapped as a whole.
 */
#include "vcl/Environment.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace korvane {

namespace {

// The Qt application made on demand, with the arguments it keeps pointing at.
int GArgc = 1;
char GArgv0[] = "korvane";
char* GArgv[] = {GArgv0, nullptr};
QApplication* GQtApplication = nullptr;

class TPlainEnvironment final : public TEnvironment {};

// Constant initialization makes this object usable before any dynamic initializer runs, whatever
// the load order.
constinit TPlainEnvironment GPlain;
// Set while the library loads, before any control exists; read from any
// thread that makes a font.
constinit std::atomic<TEnvironment*> GInstalled{nullptr};

const QScreen* PrimaryScreen() {
  EnsureQtApplication();
  return QGuiApplication::primaryScreen();
}

}  // namespace

void EnsureQtApplication() {
  // An application object that the host has already made is used as it is; Qt allows only one.
  if (QCoreApplication::instance() != nullptr) return;
  GQtApplication = new QApplication(GArgc, GArgv);
}

int32_t TEnvironment::ScreenWidth() {
  const QScreen* s = PrimaryScreen();
  return s != nullptr ? s->geometry().width() : 0;
}

int32_t TEnvironment::ScreenHeight() {
  const QScreen* s = PrimaryScreen();
  return s != nullptr ? s->geometry().height() : 0;
}

int32_t TEnvironment::PixelsPerInch() {
  const QScreen* s = PrimaryScreen();
  if (s == nullptr) return 96;
  const long dpi = std::lround(s->logicalDotsPerInchY());
  return dpi > 0 ? static_cast<int32_t>(dpi) : 96;
}

void TEnvironment::HandleException(const std::exception& E) {
  std::fprintf(stderr, "%s\n", E.what());
}

std::string TEnvironment::Title() { return "Korvane"; }

bool TEnvironment::ShowHint() { return true; }

TEnvironment& Environment() {
  TEnvironment* installed = GInstalled.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : GPlain;
}

TEnvironment* SetEnvironment(TEnvironment* Value) {
  // A null previous pointer is returned as &GPlain, so the result can be passed back to restore
  // the earlier state.
  TEnvironment* previous = GInstalled.exchange(Value, std::memory_order_acq_rel);
  return previous != nullptr ? previous : &GPlain;
}

}  // namespace korvane
