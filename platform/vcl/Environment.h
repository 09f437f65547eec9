// What the canvas, the controls, the printer and the dialogs need of the
// running program, without knowing the application object that provides
// it: the screen's metrics, where an error that no one caught is reported,
// the title of message boxes and whether hints are shown.
//
// The application object (vcl/Forms.h) installs its environment when the
// library is loaded, so that these answers are Application's and Screen's:
//
//   Environment().HandleException(E);  // Application->HandleException(E)
//   Environment().Title();             // Application->Title()
//
// A test or a host may install another one for a while (SetEnvironment).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace korvane {

// Creates the QApplication if there is none yet (its arguments are kept
// alive for the whole run: widgets may live until the program ends).
void EnsureQtApplication();

// The environment. This class itself is the plain one, in force while no
// other is installed: the primary screen's metrics, errors written to
// standard error, the title "Korvane", hints shown.
class TEnvironment {
 public:
  // The primary screen: its size in pixels (0 without a screen) and the
  // logical resolution that converts points to pixels (96 without one).
  // Each makes sure that the Qt application exists.
  virtual int32_t ScreenWidth();
  virtual int32_t ScreenHeight();
  virtual int32_t PixelsPerInch();

  // An exception that an event handler let through; the program goes on.
  virtual void HandleException(const std::exception& E);
  // The caption of message boxes that have none of their own.
  virtual std::string Title();
  // Whether controls show their hints as tooltips at all.
  virtual bool ShowHint();

 protected:
  // Environments are static objects, never deleted through this class.
  ~TEnvironment() = default;
};

// The environment in force.
TEnvironment& Environment();
// Installs Value (nullptr: the plain environment) and returns the one it
// replaces. Value must live as long as it is installed.
TEnvironment* SetEnvironment(TEnvironment* Value);

}  // namespace korvane
