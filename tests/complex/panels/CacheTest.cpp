// The value cache of the panels: state codes, the base reading and writing
// rules, the arithmetic, and that a cached quantity is never computed twice.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "PanelTestSupport.h"

namespace korvane {
namespace {

using testing::Look;
using testing::NewPanel;
using testing::TComputeCounter;
using testing::TPanelLook;

constexpr Extended kPi = std::numbers::pi_v<Extended>;

void ExpectC(const TComplexRec& A, Extended Re, Extended Im, Extended Tol = 0) {
  EXPECT_NEAR(static_cast<double>(A.Re), static_cast<double>(Re), static_cast<double>(Tol));
  EXPECT_NEAR(static_cast<double>(A.Im), static_cast<double>(Im), static_cast<double>(Tol));
}

template <class P>
void ExpectNewPanel() {
  auto p = NewPanel<P>();
  TComputeCounter count;
  EXPECT_EQ(Look(*p), (TPanelLook{"", "", 7}));
  EXPECT_EQ(p->Text(), p->Caption());
  EXPECT_TRUE(p->CalcAll());
  EXPECT_FALSE(p->NewValues());
  EXPECT_FALSE(p->MainValues());
  ExpectC(p->CValue(), 0, 0);
  EXPECT_EQ(p->PolVal().Norm, 0);
  EXPECT_EQ(p->PolVal().Arg, 0);
  EXPECT_EQ(p->SqrNorm(), 0);
  EXPECT_EQ(count.Total(), 0u);
  EXPECT_EQ(p->ValState(), 7);
}

TEST(PanelCache, NewPanelsHoldZeroWithEveryCacheValid) {
  ExpectNewPanel<TDComplex>();
  ExpectNewPanel<TPolarCompl>();
  ExpectNewPanel<TComplex>();
}

// One operation, then what the edits show, the state, and the computations
// it took.
struct TStep {
  const char* What;
  std::function<void(TCustomComplex&)> Op;
  TPanelLook After;
  uint64_t Computations;
};

void RunSteps(TCustomComplex& P, const std::vector<TStep>& Steps) {
  for (const TStep& s : Steps) {
    TComputeCounter count;
    s.Op(P);
    EXPECT_EQ(Look(P), s.After) << s.What;
    EXPECT_EQ(count.Total(), s.Computations) << s.What;
  }
}

TEST(PanelCache, ReadsCompleteOneCacheAtATimeAndOnlyOnce) {
  auto d = NewPanel<TDComplex>();
  const Extended arg = CArg({3, 4});
  RunSteps(
      *d,
      {
          {"SetCValue",
           [](TCustomComplex& P) {
             P.SetCValue({3, 4});
           },
           {"3", "4", 4},
           0},
          {"MainValues", [](TCustomComplex& P) { EXPECT_TRUE(P.MainValues()); }, {"3", "4", 4}, 0},
          // The squared norm comes with the norm.
          {"Norm", [](TCustomComplex& P) { EXPECT_EQ(P.Norm(), 5); }, {"3", "4", 3}, 2},
          {"Norm again", [](TCustomComplex& P) { EXPECT_EQ(P.Norm(), 5); }, {"3", "4", 3}, 0},
          {"Arg", [&](TCustomComplex& P) { EXPECT_EQ(P.Arg(), arg); }, {"3", "4", 7}, 1},
          {"CalcAll", [](TCustomComplex& P) { EXPECT_TRUE(P.CalcAll()); }, {"3", "4", 7}, 0},
          {"SqrNorm", [](TCustomComplex& P) { EXPECT_EQ(P.SqrNorm(), 25); }, {"3", "4", 7}, 0},
          {"PolVal", [&](TCustomComplex& P) { EXPECT_EQ(P.PolVal().Arg, arg); }, {"3", "4", 7}, 0},
          {"MainValues", [](TCustomComplex& P) { EXPECT_FALSE(P.MainValues()); }, {"3", "4", 7}, 0},
      });

  // The angle first (code 8), then the norm from the Cartesian value (7).
  d->SetCValue({0, 2});
  RunSteps(*d,
           {
               {"Arg", [](TCustomComplex& P) { EXPECT_EQ(P.Arg(), kPi / 2); }, {"0", "2", 8}, 1},
               {"Norm", [](TCustomComplex& P) { EXPECT_EQ(P.Norm(), 2); }, {"0", "2", 7}, 2},
           });
  // The squared norm first (5), then the norm from it (3), then the angle.
  d->SetCValue({6, 8});
  RunSteps(
      *d,
      {
          {"SqrNorm", [](TCustomComplex& P) { EXPECT_EQ(P.SqrNorm(), 100); }, {"6", "8", 5}, 1},
          {"Norm", [](TCustomComplex& P) { EXPECT_EQ(P.Norm(), 10); }, {"6", "8", 3}, 1},
          {"PolVal", [](TCustomComplex& P) { EXPECT_EQ(P.PolVal().Norm, 10); }, {"6", "8", 7}, 1},
      });
}

TEST(PanelCache, EveryKindReadsEachQuantityOnce) {
  using TRead = std::function<void(TCustomComplex&)>;
  const std::vector<std::pair<const char*, TRead>> reads = {
      {"CValue", [](TCustomComplex& P) { P.CValue(); }},
      {"PolVal", [](TCustomComplex& P) { P.PolVal(); }},
      {"Norm", [](TCustomComplex& P) { P.Norm(); }},
      {"Arg", [](TCustomComplex& P) { P.Arg(); }},
      {"SqrNorm", [](TCustomComplex& P) { P.SqrNorm(); }},
      {"CalcAll", [](TCustomComplex& P) { P.SetCalcAll(true); }},
  };
  const std::vector<std::pair<const char*, std::function<void(TCustomComplex&)>>> setups = {
      {"Cartesian",
       [](TCustomComplex& P) {
         P.SetCValue({3, -4});
       }},
      {"polar",
       [](TCustomComplex& P) {
         P.SetPolVal({5, -1});
       }},
  };
  std::vector<std::unique_ptr<TCustomComplex>> panels;
  for (auto& [setupName, setup] : setups) {
    for (auto& [readName, read] : reads) {
      EnsureQtApplication();
      panels.clear();
      panels.push_back(std::make_unique<TDComplex>(nullptr));
      panels.push_back(std::make_unique<TPolarCompl>(nullptr));
      panels.push_back(std::make_unique<TComplex>(nullptr));
      for (auto& p : panels) {
        setup(*p);
        read(*p);
        const TPanelLook first = Look(*p);
        TComputeCounter count;
        read(*p);
        EXPECT_EQ(count.Total(), 0u) << p->ClassName() << " " << setupName << " " << readName;
        EXPECT_EQ(Look(*p), first) << p->ClassName() << " " << setupName << " " << readName;
      }
    }
  }
  // All of it once: every later read is free.
  for (auto& p : panels) {
    TComputeCounter count;
    p->CValue();
    p->PolVal();
    p->SqrNorm();
    EXPECT_TRUE(p->CalcAll()) << p->ClassName();
    EXPECT_EQ(count.Total(), 0u) << p->ClassName();
  }
}

TEST(PanelCache, SettingTheCachedValueChangesNothing) {
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  d->SetCalcAll(true);
  ASSERT_EQ(d->ValState(), 7);
  int changes = 0;
  d->SetOnChange([&](TObject*) { ++changes; });
  d->SetCValue({3, 4});
  EXPECT_EQ(Look(*d), (TPanelLook{"3", "4", 7}));
  EXPECT_EQ(changes, 0);
  d->SetPolVal(d->CachedPolVal());
  EXPECT_EQ(Look(*d), (TPanelLook{"3", "4", 7}));
  EXPECT_EQ(changes, 0);
  // Setting the polar value with the same norm keeps the squared norm.
  d->SetPolVal({5, 0});
  EXPECT_EQ(Look(*d), (TPanelLook{"5", "0", 7}));
  EXPECT_EQ(d->CachedSqrNorm(), 25);
}

TEST(PanelCache, StaleCacheDoesNotHideANewValue) {
  // The Cartesian cache of a polar-only state still holds an older value.
  auto p = NewPanel<TPolarCompl>();
  p->SetPolVal({2, 0});
  ASSERT_EQ(p->ValState(), 10);
  ASSERT_EQ(p->CachedCValue().Re, 0);
  p->SetCValue({0, 0});
  EXPECT_EQ(Look(*p), (TPanelLook{"0", "0", 7}));
  ExpectC(p->CValue(), 0, 0);

  // The polar cache of a Cartesian-only state still holds an older value.
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  ASSERT_EQ(d->ValState(), 4);
  d->SetPolVal({0, 0});
  EXPECT_EQ(Look(*d), (TPanelLook{"0", "0", 6}));
}

TEST(PanelCache, SetSqrNorm) {
  // Negative: ignored.
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  d->SetSqrNorm(-1);
  EXPECT_EQ(Look(*d), (TPanelLook{"3", "4", 4}));

  // On (1, 0): the value (5, 0) with the squared norm 25 valid.
  d->SetCValue({1, 0});
  d->SetSqrNorm(25);
  EXPECT_EQ(Look(*d), (TPanelLook{"5", "0", 3}));
  EXPECT_EQ(d->CachedSqrNorm(), 25);
  TComputeCounter count;
  EXPECT_EQ(d->SqrNorm(), 25);
  EXPECT_EQ(d->Norm(), 5);
  EXPECT_EQ(count.Total(), 0u);
  // The same squared norm again: nothing happens.
  d->SetSqrNorm(25);
  EXPECT_EQ(Look(*d), (TPanelLook{"5", "0", 3}));
  EXPECT_EQ(count.Total(), 0u);

  // A stale 25 from an earlier value does not count as the squared norm.
  d->SetCValue({3, 4});
  EXPECT_EQ(d->SqrNorm(), 25);
  d->SetCValue({1, 0});
  ASSERT_EQ(d->ValState(), 4);
  ASSERT_EQ(d->CachedSqrNorm(), 25);
  d->SetSqrNorm(25);
  EXPECT_EQ(Look(*d), (TPanelLook{"5", "0", 3}));
  ExpectC(d->CValue(), 5, 0);

  // On a polar display the norm edit shows the root.
  auto p = NewPanel<TPolarCompl>();
  p->SetPolVal({2, 1});
  p->SetSqrNorm(9);
  EXPECT_EQ(p->Text1(), "3");
  EXPECT_EQ(p->Text2(), "1");
  // The new norm is taken over from the edit, and its square again.
  EXPECT_EQ(p->PolVal().Norm, 3);
  EXPECT_EQ(p->ValState(), 10);
  EXPECT_EQ(p->SqrNorm(), 9);
}

TEST(PanelCache, IncAndDec) {
  auto d = NewPanel<TDComplex>();
  ExpectC(d->Inc(TComplexRec{1, 1}), 1, 1);
  ExpectC(d->Inc(TComplexRec{1, 1}), 2, 2);
  EXPECT_EQ(Look(*d), (TPanelLook{"2", "2", 4}));
  ExpectC(d->Dec(TComplexRec{2, 2}), 0, 0);
  EXPECT_EQ(Look(*d), (TPanelLook{"0", "0", 4}));

  // With another panel as operand, whatever it shows.
  auto p = NewPanel<TPolarCompl>();
  p->SetCValue({3, 4});
  ExpectC(d->Inc(p.get()), 3, 4);
  ExpectC(d->Dec(p.get()), 0, 0);
  ExpectC(d->CMult(TComplexRec{1, 1}), 0, 0);
  d->SetCValue({1, 2});
  ExpectC(d->CMult(TComplexRec{3, 4}), -5, 10);
  EXPECT_EQ(Look(*d), (TPanelLook{"-5", "10", 4}));

  const TPolComplRec r = p->PolarMult(TPolComplRec{2, 1});
  EXPECT_EQ(r.Norm, 10);
  EXPECT_EQ(r.Arg, CArg({3, 4}) + 1);
  EXPECT_EQ(p->Text1(), "10");
  EXPECT_EQ(p->ValState(), 10);
}

TEST(PanelCache, ConjKeepsTheState) {
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  d->Conj();
  EXPECT_EQ(Look(*d), (TPanelLook{"3", "-4", 4}));
  ExpectC(d->CachedCValue(), 3, -4);
  ExpectC(d->CValue(), 3, -4);

  auto p = NewPanel<TPolarCompl>();
  p->SetCValue({3, 4});
  ASSERT_EQ(p->ValState(), 7);
  TComputeCounter count;
  p->Conj();
  EXPECT_EQ(Look(*p), (TPanelLook{"5", "-0.9273", 7}));
  ExpectC(p->CValue(), 3, -4);
  EXPECT_EQ(p->PolVal().Arg, -CArg({3, 4}));
  EXPECT_EQ(p->SqrNorm(), 25);
  EXPECT_EQ(count.Total(), 0u);
}

TEST(PanelCache, InvDropsTheSquaredNorm) {
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  d->Inv();
  EXPECT_EQ(Look(*d), (TPanelLook{"0.12", "-0.16", 4}));
  ExpectC(d->CachedCValue(), 0.12L, -0.16L, 1e-18L);
  TComputeCounter count;
  EXPECT_NEAR(static_cast<double>(d->SqrNorm()), 0.04, 1e-17);
  EXPECT_EQ(count.SqrNorms(), 1u);

  // With the polar form complete, norm and angle follow.
  auto p = NewPanel<TPolarCompl>();
  p->SetCValue({3, 4});
  p->Inv();
  EXPECT_EQ(Look(*p), (TPanelLook{"0.2", "-0.9273", 6}));
  EXPECT_EQ(p->CachedPolVal().Norm, 0.2L);
}

TEST(PanelCache, SetReWritesTheEditAndLeavesTheStatePending) {
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  d->SetRe(3);  // the same value: nothing
  EXPECT_EQ(Look(*d), (TPanelLook{"3", "4", 4}));
  d->SetRe(5);
  EXPECT_EQ(Look(*d), (TPanelLook{"5", "4", 64}));
  ExpectC(d->CachedCValue(), 3, 4);
  EXPECT_TRUE(d->NewValues());
  EXPECT_TRUE(d->NewValues());  // until a getter takes the edit over
  d->SetIm(6);
  EXPECT_EQ(d->ValState(), 64);
  EXPECT_EQ(d->Re(), 5);  // the edit, as it stands
  EXPECT_EQ(d->ValState(), 64);
  ExpectC(d->CValue(), 5, 6);
  EXPECT_EQ(Look(*d), (TPanelLook{"5", "6", 4}));
  EXPECT_FALSE(d->NewValues());

  // Writing back what the caches hold ends the pending state on comparison.
  d->SetCalcAll(true);
  d->SetRe(1);
  d->SetRe(5);
  EXPECT_EQ(d->ValState(), 112);
  EXPECT_FALSE(d->NewValues());
  EXPECT_EQ(d->ValState(), 7);
}

// --- Mult and ScalMult with the caches valid on either side ---------------

enum TForm { fmCartesian, fmBoth, fmPolar };

std::unique_ptr<TCustomComplex> Operand(TForm Form, TComplexRec V) {
  EnsureQtApplication();
  std::unique_ptr<TCustomComplex> p;
  if (Form == fmPolar) {
    p = std::make_unique<TPolarCompl>(nullptr);
    p->SetPolVal(ComplToPolar(V));  // code 10
  } else {
    p = std::make_unique<TDComplex>(nullptr);
    p->SetCValue(V);  // code 4
    if (Form == fmBoth) p->SetCalcAll(true);  // code 7
  }
  return p;
}

TEST(PanelCache, MultUsesTheFormsValidOnBothSides) {
  struct TCase {
    TForm A, B;
    bool Polar;
    int StateAfter;  // of A, after its display was written
    int BStateAfter;
  };
  const std::vector<TCase> cases = {
      {fmBoth, fmBoth, false, 6, 7},  // both forms multiplied
      {fmBoth, fmPolar, false, 6, 10},  // polar product, shown Cartesian
      {fmBoth, fmCartesian, true, 4, 4},  // Cartesian product
      {fmPolar, fmCartesian, false, 7, 4},  // Cartesian product, shown polar
      {fmPolar, fmBoth, false, 10, 7},  // polar, since B has it
      {fmPolar, fmCartesian, true, 10, 7},  // polar preferred: B computes it
      {fmCartesian, fmPolar, true, 6, 10},  // A converted to polar
      {fmCartesian, fmBoth, true, 4, 7},  // B has the Cartesian form too
      {fmCartesian, fmPolar, false, 4, 6},  // B derives its Cartesian form
  };
  const TComplexRec a{1, 2}, b{3, -1};
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>{c.A, c.B, c.Polar}));
    auto pa = Operand(c.A, a);
    auto pb = Operand(c.B, b);
    pa->Mult(pb.get(), c.Polar);
    EXPECT_EQ(pa->ValState(), c.StateAfter);
    EXPECT_EQ(pb->ValState(), c.BStateAfter);
    ExpectC(pa->CValue(), 5, 5, 1e-15L);
    // The edits show what the caches hold.
    EXPECT_FALSE(pa->NewValues());
  }
  // Squaring in place.
  auto p = Operand(fmBoth, a);
  p->Mult(p.get(), false);
  ExpectC(p->CValue(), -3, 4, 1e-15L);
  EXPECT_NEAR(static_cast<double>(p->Norm()), 5, 1e-15);

  // The panel forms of CMult and PolarMult.
  auto x = Operand(fmCartesian, a);
  auto y = Operand(fmCartesian, b);
  ExpectC(x->CMult(y.get()), 5, 5);
  const TPolComplRec r = x->PolarMult(y.get());
  EXPECT_NEAR(static_cast<double>(r.Norm), std::sqrt(500.0), 1e-15);
  EXPECT_THROW(x->Mult(nullptr, false), EInvalidOperation);
  EXPECT_THROW(x->Inc(static_cast<TCustomComplex*>(nullptr)), EInvalidOperation);
}

TEST(PanelCache, ScalMultAgreesWhicheverFormsAreUsed) {
  const TComplexRec a{1, 2}, b{3, -1};
  for (TForm fa : {fmCartesian, fmBoth, fmPolar}) {
    for (TForm fb : {fmCartesian, fmBoth, fmPolar}) {
      auto pa = Operand(fa, a);
      auto pb = Operand(fb, b);
      const int stateA = pa->ValState();
      EXPECT_NEAR(static_cast<double>(pa->ScalMult(pb.get())), 1.0, 1e-15) << fa << " " << fb;
      // A polar-only panel multiplied with a Cartesian-only one derives its
      // Cartesian form; nothing else changes this panel's state.
      if (!(fa == fmPolar && fb == fmCartesian)) {
        EXPECT_EQ(pa->ValState(), stateA);
      }
    }
  }
}

// --- ScalNorm through Scale ------------------------------------------------

TEST(PanelCache, ScaleByANegativeFactorTurnsAValidAngle) {
  // Angle valid, norm not (code 8): the angle turns with the value.
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  d->Arg();
  ASSERT_EQ(d->ValState(), 8);
  d->Scale(-1);
  EXPECT_EQ(Look(*d), (TPanelLook{"-3", "-4", 128}));
  EXPECT_NEAR(static_cast<double>(d->Arg()), static_cast<double>(CArg({-3, -4})), 1e-18);
  EXPECT_EQ(d->ValState(), 8);

  // Scale(1) does not mark anything.
  d->Scale(1);
  EXPECT_EQ(d->ValState(), 8);

  // Norm and angle valid (code 7): norm |X| n, the angle turned, the
  // squared norm dropped.
  d->SetCValue({3, 4});
  d->SetCalcAll(true);
  d->Scale(-2);
  EXPECT_EQ(Look(*d), (TPanelLook{"-6", "-8", 96}));
  EXPECT_EQ(d->CachedPolVal().Norm, 10);
  EXPECT_FALSE(d->NewValues());
  EXPECT_EQ(d->ValState(), 6);
  EXPECT_EQ(d->SqrNorm(), 100);
}

}  // namespace
}  // namespace korvane
