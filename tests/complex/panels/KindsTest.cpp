// The three panel kinds: which form each shows, how each reads and writes
// its edits, the switchable panel's view changes, AssignValues and Scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "PanelTestSupport.h"

namespace korvane {
namespace {

using testing::Look;
using testing::NewPanel;
using testing::TComputeCounter;
using testing::TPanelLook;

constexpr Extended kPi = std::numbers::pi_v<Extended>;

double D(Extended X) { return static_cast<double>(X); }

TEST(CartesianPanel, NormAndArgChangeTheShownParts) {
  auto d = NewPanel<TDComplex>();
  EXPECT_EQ(d->Caption(), " +_i* ");
  d->SetRe(3);
  d->SetIm(4);
  EXPECT_EQ(d->Norm(), 5);
  d->SetNorm(10);
  EXPECT_EQ(Look(*d), (TPanelLook{"6", "8", 2}));
  EXPECT_EQ(d->CValue().Re, 6);

  auto n = NewPanel<TDComplex>();
  n->SetCValue({3, 4});
  n->SetNorm(-5);
  EXPECT_EQ(n->Text1(), "-3");
  EXPECT_EQ(n->Text2(), "-4");
  EXPECT_EQ(n->Norm(), 5);

  auto a = NewPanel<TDComplex>();
  a->SetCValue({3, 4});
  a->SetArg(kPi / 2);
  EXPECT_NEAR(D(a->Re()), 0, 1e-17);
  EXPECT_EQ(a->Text2(), "5");
  EXPECT_EQ(a->Im(), 5);
  EXPECT_EQ(a->Arg(), kPi / 2);
  EXPECT_EQ(a->ValState(), 7);  // the norm was unchanged: its square stays

  // From the norm 0 the new value lies along the cached angle.
  auto z = NewPanel<TDComplex>();
  z->SetNorm(-2);
  EXPECT_EQ(Look(*z), (TPanelLook{"-2", z->Text2(), 6}));
  EXPECT_NEAR(D(z->CValue().Im), 0, 1e-18);
  EXPECT_EQ(z->PolVal().Norm, 2);
  EXPECT_EQ(z->PolVal().Arg, kPi);
}

TEST(PolarPanel, ShowsNormAndAngleAndDerivesTheParts) {
  auto p = NewPanel<TPolarCompl>();
  EXPECT_EQ(p->Caption(), " e^i* ");
  p->SetCValue({0, 2});
  EXPECT_EQ(Look(*p), (TPanelLook{"2", "1.571", 7}));
  EXPECT_EQ(p->Re(), 0);
  EXPECT_EQ(p->Im(), 2);
  EXPECT_EQ(p->Arg(), kPi / 2);

  // A new part keeps the other from the Cartesian cache.
  p->SetRe(2);
  EXPECT_EQ(Look(*p), (TPanelLook{p->Text1(), "0.7854", 7}));
  EXPECT_EQ(p->CachedCValue().Im, 2);
  p->SetIm(0);
  EXPECT_EQ(Look(*p), (TPanelLook{"2", "0", 7}));

  // Norm and angle are the edits as they stand.
  p->SetArg(1);
  EXPECT_EQ(p->ValState(), 112);
  EXPECT_EQ(p->Arg(), 1);
  EXPECT_EQ(p->PolVal().Arg, 1);
  EXPECT_EQ(p->ValState(), 11);
}

TEST(PolarPanel, NegativeNormsTurnTheAngle) {
  auto p = NewPanel<TPolarCompl>();
  p->SetPolVal({1, 0.5L});
  p->SetNorm(-2);
  EXPECT_EQ(Look(*p), (TPanelLook{"2", "-2.642", 160}));
  const TPolComplRec v = p->PolVal();
  EXPECT_EQ(v.Norm, 2);
  EXPECT_EQ(v.Arg, 0.5L - kPi);
  EXPECT_EQ(p->ValState(), 10);
}

TEST(PolarPanel, ScaleByAReal) {
  struct TCase {
    Extended X;
    TPanelLook After;
    TPolComplRec Value;
  };
  const TCase cases[] = {
      {-2, {"2", "-2.642", 160}, {2, 0.5L - kPi}},
      {3, {"3", "0.5", 160}, {3, 0.5L}},
      {1, {"1", "0.5", 10}, {1, 0.5L}},
  };
  for (const TCase& c : cases) {
    auto p = NewPanel<TPolarCompl>();
    p->SetPolVal({1, 0.5L});
    p->Scale(c.X);
    EXPECT_EQ(Look(*p), c.After) << D(c.X);
    EXPECT_EQ(p->PolVal().Norm, c.Value.Norm);
    EXPECT_EQ(p->PolVal().Arg, c.Value.Arg);
    EXPECT_EQ(p->ValState(), 10);
  }
  // A negative norm typed in is scaled with its sign.
  auto p = NewPanel<TPolarCompl>();
  p->SetPolVal({1, 0.5L});
  p->SetNorm(0);  // norm 0 at the angle 0.5
  p->Edit1()->SetText("-1");
  EXPECT_EQ(p->Norm(), -1);
  p->Scale(-2);
  EXPECT_EQ(Look(*p), (TPanelLook{"2", "0.5", 160}));
}

TEST(SwitchablePanel, ReadingOrWritingTheOtherFormSwitchesTheView) {
  auto c = NewPanel<TComplex>();
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(c->Caption(), " +_i* ");
  c->SetCValue({3, 4});
  c->SetCalcAll(true);
  ASSERT_EQ(c->ValState(), 7);
  EXPECT_FALSE(c->PolarView());

  TComputeCounter count;
  EXPECT_EQ(c->Norm(), 5);
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(Look(*c), (TPanelLook{"5", "0.9273", 7}));
  EXPECT_EQ(c->Caption(), " e^i* ");
  EXPECT_EQ(c->Re(), 3);
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(Look(*c), (TPanelLook{"3", "4", 7}));
  EXPECT_EQ(c->Caption(), " +_i* ");
  EXPECT_EQ(count.Total(), 0u);  // both forms were cached

  // In polar view a Cartesian value shows the Cartesian form, a polar value
  // the polar form.
  c->SetPolarView(true);
  c->SetCValue({1, 1});
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(Look(*c), (TPanelLook{"1", "1", 4}));
  c->SetPolVal({2, 1});
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(Look(*c), (TPanelLook{"2", "1", 10}));
  c->Inc(TComplexRec{1, 0});
  EXPECT_FALSE(c->PolarView());
  const TComplexRec sum = c->CachedCValue();
  c->PolarMult(TPolComplRec{1, 1});
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(c->PolVal().Arg, CArg(sum) + 1);
  c->SetRe(7);
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(c->Text1(), "7");
  c->SetArg(0);
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(c->Text2(), "0");
  EXPECT_EQ(c->Im(), 0);
  EXPECT_FALSE(c->PolarView());
}

TEST(SwitchablePanel, ANormWithoutItsAngleKeepsTheCartesianView) {
  auto c = NewPanel<TComplex>();
  c->SetCValue({3, 4});
  EXPECT_EQ(c->Norm(), 5);  // the angle is not valid yet
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(c->ValState(), 3);
  EXPECT_EQ(c->Arg(), CArg({3, 4}));  // now both are
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(c->ValState(), 7);

  // The angle first: still Cartesian until the norm is there too.
  c->SetCValue({0, 1});
  EXPECT_EQ(c->Arg(), kPi / 2);
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(c->ValState(), 8);
  // Changing the norm with a valid angle shows the polar form.
  c->SetNorm(2);
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(c->Text1(), "2");
  EXPECT_EQ(c->PolVal().Norm, 2);
}

TEST(SwitchablePanel, SetNormInEitherView) {
  // Polar view: the same number as the polar panel gives.
  auto c = NewPanel<TComplex>();
  c->SetPolVal({1, 0.5L});
  ASSERT_TRUE(c->PolarView());
  c->SetNorm(-2);
  EXPECT_EQ(Look(*c), (TPanelLook{"2", "-2.642", 160}));
  EXPECT_EQ(c->PolVal().Arg, 0.5L - kPi);
  EXPECT_TRUE(c->PolarView());

  // Cartesian view without a valid angle: the Cartesian form is scaled.
  auto d = NewPanel<TComplex>();
  d->SetCValue({3, 4});
  d->SetNorm(10);
  EXPECT_FALSE(d->PolarView());
  EXPECT_EQ(Look(*d), (TPanelLook{"6", "8", 2}));
}

TEST(SwitchablePanel, SetCalcAllKeepsTheView) {
  for (bool polar : {false, true}) {
    auto c = NewPanel<TComplex>();
    if (polar) {
      c->SetPolVal({2, 1});
    } else {
      c->SetCValue({1, 2});
    }
    c->SetCalcAll(true);
    EXPECT_EQ(c->PolarView(), polar);
    EXPECT_TRUE(c->CalcAll());
  }
}

TEST(PanelAssignValues, CopiesValueCachesAndStateIntoTheOwnForm) {
  // Polar into Cartesian: the Cartesian value is shown.
  auto p = NewPanel<TPolarCompl>();
  p->SetPolVal({2, kPi / 2});
  auto d = NewPanel<TDComplex>();
  d->AssignValues(p.get());
  EXPECT_EQ(d->Text2(), "2");
  EXPECT_NEAR(D(d->Edit1()->Value()), 0, 1e-18);
  EXPECT_EQ(d->ValState(), p->ValState());
  EXPECT_EQ(d->CachedPolVal().Arg, kPi / 2);
  EXPECT_EQ(d->CachedCValue().Im, p->CachedCValue().Im);
  EXPECT_FALSE(d->NewValues());

  // A switchable panel in polar view is read through its Cartesian form,
  // which switches it.
  auto c = NewPanel<TComplex>();
  c->SetPolVal({2, kPi / 2});
  ASSERT_TRUE(c->PolarView());
  auto d2 = NewPanel<TDComplex>();
  d2->AssignValues(c.get());
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(d2->Text2(), "2");
  EXPECT_EQ(d2->ValState(), c->ValState());

  // Cartesian into Cartesian: the edits as they stand, pending included.
  auto src = NewPanel<TDComplex>();
  src->SetCValue({1, 2});
  src->SetRe(5);
  auto d3 = NewPanel<TDComplex>();
  d3->AssignValues(src.get());
  EXPECT_EQ(Look(*d3), (TPanelLook{"5", "2", 64}));
  EXPECT_EQ(d3->CValue().Re, 5);

  // Cartesian into polar.
  auto p2 = NewPanel<TPolarCompl>();
  auto d4 = NewPanel<TDComplex>();
  d4->SetCValue({0, 3});
  p2->AssignValues(d4.get());
  EXPECT_EQ(Look(*p2), (TPanelLook{"3", "1.571", 7}));
  EXPECT_EQ(d4->ValState(), 7);
}

TEST(PanelAssignValues, TheSwitchablePanelTakesTheSourceViewFirst) {
  auto p = NewPanel<TPolarCompl>();
  p->SetPolVal({2, 1});
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  auto polarSource = NewPanel<TComplex>();
  polarSource->SetPolarView(true);
  polarSource->SetPolVal({4, -1});

  auto c = NewPanel<TComplex>();
  c->AssignValues(p.get());
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(Look(*c), Look(*p));
  c->AssignValues(d.get());
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(Look(*c), Look(*d));
  c->AssignValues(polarSource.get());
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(Look(*c), Look(*polarSource));
  EXPECT_EQ(c->PolVal().Norm, 4);
  EXPECT_EQ(c->Re(), polarSource->Re());
  EXPECT_THROW(c->AssignValues(nullptr), EInvalidOperation);
}

TEST(PanelScale, CartesianAndSwitchableKinds) {
  auto d = NewPanel<TDComplex>();
  d->SetCValue({3, 4});
  d->Norm();
  d->Scale(-2);
  EXPECT_EQ(Look(*d), (TPanelLook{"-6", "-8", 32}));
  EXPECT_EQ(d->CachedPolVal().Norm, 10);
  EXPECT_EQ(d->Norm(), 10);
  EXPECT_EQ(d->ValState(), 2);

  // The switchable panel in polar view scales like the polar panel.
  auto c = NewPanel<TComplex>();
  c->SetPolVal({1, 0.5L});
  c->Scale(-2);
  EXPECT_EQ(Look(*c), (TPanelLook{"2", "-2.642", 160}));
  EXPECT_TRUE(c->PolarView());
  c->SetPolarView(false);
  c->Scale(0.5L);
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(c->PolVal().Norm, 1);
  EXPECT_NEAR(D(c->CValue().Re), D(std::cos(0.5L - kPi)), 1e-18);
}

}  // namespace
}  // namespace korvane
