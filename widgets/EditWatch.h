// Follows what a person does with a number edit, for the widgets that hold
// one: Enter (after the edit took the text over or reverted it) and leaving
// the edit after changing its text. The widgets' own helper; not installed.
#pragma once

#include <QString>
#include <cmath>
#include <functional>
#include <optional>

#include "rtl/Types.h"

class QObject;

namespace korvane {

class TRealEdit;

// Whether a value taken over is the one known already (two NaNs are).
inline bool SameValue(Extended A, Extended B) { return A == B || (std::isnan(A) && std::isnan(B)); }

class TEditWatch {
 public:
  // What the person left in the edit: the text, whether it was edited since
  // it was last taken, and whether it was no number (edited text the edit
  // cannot take, which it reverts).
  struct TEntry {
    QString Text;
    bool Edited = false;
    bool Bad = false;
  };

  // Watches Edit through its key and exit events (each handler set before
  // is still called first) and its widget's signals, connected in Context.
  // Known gives the value the edit was last known to hold, for telling a
  // formatted text from an edited one. Edit must outlive the watch's use or
  // be destroyed with its events.
  TEditWatch(TRealEdit* Edit, QObject* Context, std::function<Extended()> Known);

  // Enter was handled by the edit.
  std::function<void(const TEntry&)> OnConfirm;
  // The focus left the edit (after the report of an Enter that moved it on).
  std::function<void(const TEntry&)> OnLeave;

  // The text now, as Enter would find it; then the text counts as taken.
  TEntry Take();

 private:
  TEntry Current() const;
  void KeyDown(uint16_t Key);
  void Returned();
  void Exited();

  TRealEdit* FEdit;
  std::function<Extended()> FKnown;
  bool FEdited = false;
  // Enter seen going down whose handling has not been reported yet.
  std::optional<TEntry> FPending;
};

}  // namespace korvane
