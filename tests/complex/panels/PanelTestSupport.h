// Shared pieces of the complex panel tests: a shown and active window to
// hold panels that need the focus, and a look at a panel's edits, caches
// and state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "HostWindow.h"
#include "complex/panels/ComplexPanels.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace korvane::testing {

// The host window with an edit on it that takes the focus away from a
// complex panel.
class TPanelHost : public THostWindow {
 public:
  TPanelHost() : THostWindow(400, 300, false) {
    Other = new TEdit(Host.get());
    Other->SetParent(Host.get());
    Other->SetBounds(0, 200, 100, 21);
    Show();
  }
  // Puts a panel on the window (the window's panel owns it).
  template <class P>
  P* Place(int32_t Top = 0) {
    auto* p = new P(Host.get());
    p->SetParent(Host.get());
    p->SetTop(Top);
    return p;
  }
  TEdit* Other = nullptr;
};

// A panel of its own, on no window.
template <class P>
std::unique_ptr<P> NewPanel() {
  EnsureQtApplication();
  return std::make_unique<P>(nullptr);
}

// What a panel shows and caches, read without bringing anything up to date.
struct TPanelLook {
  std::string Text1, Text2;
  int State;
  friend std::ostream& operator<<(std::ostream& S, const TPanelLook& L) {
    return S << "'" << L.Text1 << "' '" << L.Text2 << "' state " << L.State;
  }
  friend bool operator==(const TPanelLook&, const TPanelLook&) = default;
};

inline TPanelLook Look(const TCustomComplex& P) {
  return TPanelLook{P.Text1(), P.Text2(), P.ValState()};
}

// Computations made by the panels since the counter was made.
class TComputeCounter {
 public:
  TComputeCounter() : FStart(PanelComputations()) {}
  uint64_t Total() const { return PanelComputations().Total() - FStart.Total(); }
  uint64_t SqrNorms() const { return PanelComputations().SqrNorms - FStart.SqrNorms; }
  uint64_t Roots() const { return PanelComputations().Roots - FStart.Roots; }
  uint64_t Angles() const { return PanelComputations().Angles - FStart.Angles; }
  uint64_t PolarToDec() const { return PanelComputations().PolarToDec - FStart.PolarToDec; }
  void Restart() { FStart = PanelComputations(); }

 private:
  TPanelComputations FStart;
};

}  // namespace korvane::testing
