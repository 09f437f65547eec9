// The Cartesian, the polar and the switchable complex panel.
#include "complex/panels/ComplexKinds.h"

#include <cmath>

#include "rtl/Component.h"

namespace korvane {

namespace {

// Specialises a base panel of two edits for complex numbers: the edits hold Re and Im in one
// class, norm and angle in another, and either pair in the third. The base keeps cached forms
// (FCValue, FPolVal) and a state code, FValState. Getters read an edit directly where it shows the
// wanted part and otherwise go through the caches; setters update the base and then the edits.
// ShowValues redraws only while a change is pending. In the switchable panel, FPolarView decides
// how the edits are read, so even a getter may change the display.
const char* const kCartesianCaption = " +_i* ";
const char* const kPolarCaption = " e^i* ";

}  // namespace

// ---------------------------------------------------------------------------
// TDComplex

TDComplex::TDComplex(TComponent* AOwner) : TCustomComplex(AOwner) { SetCaption(kCartesianCaption); }

uint8_t TDComplex::CheckValType() { return CheckValTypeFor(false); }
void TDComplex::CheckValChange() { CheckValChangeFor(false); }
void TDComplex::CheckNewValues() { CheckNewValuesFor(false); }

void TDComplex::ShowValues(uint8_t /*Mode*/) {
  if (!Pending()) return;
  EndPending();
  ShowCartesian();
}

Extended TDComplex::GetRe() { return FEdit1->GetValue(); }
Extended TDComplex::GetIm() { return FEdit2->GetValue(); }

void TDComplex::SetNorm(Extended X) {
  TCustomComplex::SetNorm(X);
  ShowValues(0);
}

// Builds a whole new polar value from the current norm, since no edit holds the angle here; X goes
// in unreduced.
void TDComplex::SetArg(Extended X) { SetPolVal(SetPolar(GetNorm(), X)); }

// Only turning this on has an effect: it computes the forms not yet cached. Passing false is
// ignored.
void TDComplex::SetCalcAll(bool Value) {
  if (!Value || GetCalcAll()) return;
  GetPolVal();
  // A norm that was valid without its square leaves the square to do.
  GetSqrNorm();
}

// A source showing Re and Im has its edits copied as they are, without a round trip through polar
// form; others are converted by GetCValue.
void TDComplex::AssignValues(TCustomComplex* Source) {
  Required(Source);
  auto* sw = As<TComplex>(Source);
  if (As<TDComplex>(Source) != nullptr || (sw != nullptr && !sw->PolarView())) {
    FEdit1->SetValue(Source->FEdit1->GetValue());
    FEdit2->SetValue(Source->FEdit2->GetValue());
  } else {
    SetCValue(Source->GetCValue());
  }
  CopyCaches(*Source);
}

void TDComplex::Scale(Extended X) {
  CheckNewValues();
  // The norm goes in without its sign: with a cached norm of -2 and X = 3 the second argument is
  // 6, where TPolarCompl passes -6.
  ScalNorm(X, X * std::fabs(FPolVal.Norm));
  FEdit1->SetValue(FCValue.Re);
  FEdit2->SetValue(FCValue.Im);
}

// ---------------------------------------------------------------------------
// TPolarCompl

TPolarCompl::TPolarCompl(TComponent* AOwner) : TCustomComplex(AOwner) { SetCaption(kPolarCaption); }

uint8_t TPolarCompl::CheckValType() { return CheckValTypeFor(true); }
void TPolarCompl::CheckValChange() { CheckValChangeFor(true); }
void TPolarCompl::CheckNewValues() { CheckNewValuesFor(true); }

void TPolarCompl::ShowValues(uint8_t /*Mode*/) {
  if (!Pending()) return;
  EndPending();
  ShowPolar();
}

Extended TPolarCompl::GetRe() { return GetCValue().Re; }
Extended TPolarCompl::GetIm() { return GetCValue().Im; }

void TPolarCompl::SetRe(Extended X) {
  // GetRe also refreshes FCValue through GetCValue, so the FCValue.Im used next is current; the
  // comparison must stay first.
  if (X == GetRe()) return;
  SetCValue(TComplexRec{X, FCValue.Im});
}

void TPolarCompl::SetIm(Extended X) {
  if (X == GetIm()) return;
  SetCValue(TComplexRec{FCValue.Re, X});
}

TPolComplRec TPolarCompl::GetPolVal() {
  CheckPolarVal(CheckValType());
  return FPolVal;
}

// Returns the number as it stands in the edit, so a negative norm comes back negative.
Extended TPolarCompl::GetNorm() { return FEdit1->GetValue(); }
Extended TPolarCompl::GetArg() { return FEdit2->GetValue(); }

void TPolarCompl::SetNorm(Extended X) {
  if (X < 0 && HasState(csLoading)) {
    // A stored negative norm was typed so: it is loaded as it stood, for the
    // angle read after it to mean what it meant when it was stored.
    if (FEdit1->GetValue() != X) {
      FEdit1->SetValue(X);
      MakePending();
    }
    return;
  }
  TCustomComplex::SetNorm(X);
  // Outside loading the edit gets the size only and the sign moves into the angle: -2 shows as 2,
  // with the angle edit turned.
  FEdit1->SetValue(std::fabs(X));
  if (X < 0) TurnArgEdit();
}

void TPolarCompl::SetCalcAll(bool Value) {
  if (!Value || GetCalcAll()) return;
  TCustomComplex::GetCValue();
  GetSqrNorm();
}

void TPolarCompl::AssignValues(TCustomComplex* Source) {
  Required(Source);
  auto* sw = As<TComplex>(Source);
  if (As<TPolarCompl>(Source) != nullptr || (sw != nullptr && sw->PolarView())) {
    FEdit1->SetValue(Source->FEdit1->GetValue());
    FEdit2->SetValue(Source->FEdit2->GetValue());
  } else {
    SetPolVal(Source->GetPolVal());
  }
  CopyCaches(*Source);
}

void TPolarCompl::Scale(Extended X) {
  CheckNewValues();
  ScalNorm(X, X * FPolVal.Norm);
  FEdit1->SetValue(FPolVal.Norm);
  FEdit2->SetValue(FPolVal.Arg);
}

// ---------------------------------------------------------------------------
// TComplex

TComplex::TComplex(TComponent* AOwner) : TCustomComplex(AOwner) { SetCaption(kCartesianCaption); }

uint8_t TComplex::CheckValType() { return CheckValTypeFor(FPolarView); }
void TComplex::CheckValChange() { CheckValChangeFor(FPolarView); }
void TComplex::CheckNewValues() { CheckNewValuesFor(FPolarView); }

void TComplex::SetPolarView(bool Value) {
  if (Value == FPolarView) return;
  // The caches are brought up to date while the edits still show the old
  // form (and by the base rules, so that no switch starts inside).
  if (Value) {
    TCustomComplex::GetPolVal();
    FEdit1->SetValue(FPolVal.Norm);
    FEdit2->SetValue(FPolVal.Arg);
    SetCaption(kPolarCaption);
  } else {
    TCustomComplex::GetCValue();
    FEdit1->SetValue(FCValue.Re);
    FEdit2->SetValue(FCValue.Im);
    SetCaption(kCartesianCaption);
  }
  // The new caption may need another layout; only a wider answer is taken.
  int32_t w = Width();
  int32_t h = Height();
  CanResize(w, h);
  // Asked with width 120, an answer of 150 widens the panel while 100 leaves it at 120; the height
  // answer is dropped.
  if (w > Width()) SetWidth(w);
  // Set last, because the Check methods read the edits by this flag, and the getters of this class
  // would call back into this method while it is unchanged.
  FPolarView = Value;
}

void TComplex::ShowValues(uint8_t Mode) {
  if (!Pending()) return;
  EndPending();
  // Read after EndPending, so the tests below see the settled code. Mode 1 forces the Cartesian
  // form and 2 the polar one; with 0 the code decides. Codes 6 and 7 keep whichever form is
  // showing, 8 and 9 go Cartesian, and 10 upwards goes polar.
  const uint8_t c = FValState;
  if (FPolarView) {
    if (Mode == 1 || (Mode == 0 && (c < 6 || c == 8 || c == 9))) {
      SetPolarView(false);
      return;
    }
    ShowPolar();
  } else {
    if (Mode == 2 || (Mode == 0 && c > 9)) {
      SetPolarView(true);
      return;
    }
    ShowCartesian();
  }
}

void TComplex::DblClick() {
  // Typed input must be taken in before the flip, while FPolarView still matches what the edits
  // mean.
  CheckValChange();
  SetPolarView(!FPolarView);
  TCustomComplex::DblClick();
}

TComplexRec TComplex::GetCValue() {
  TCustomComplex::GetCValue();
  SetPolarView(false);
  return FCValue;
}

// In polar view this read switches the panel to Cartesian, since GetCValue does so.
Extended TComplex::GetRe() { return FPolarView ? GetCValue().Re : FEdit1->GetValue(); }
Extended TComplex::GetIm() { return FPolarView ? GetCValue().Im : FEdit2->GetValue(); }

void TComplex::SetRe(Extended X) {
  // Switching first puts the current Re and Im into the edits, so the base setter replaces one
  // part of a Cartesian pair.
  SetPolarView(false);
  TCustomComplex::SetRe(X);
}

void TComplex::SetIm(Extended X) {
  SetPolarView(false);
  TCustomComplex::SetIm(X);
}

TPolComplRec TComplex::GetPolVal() {
  if (FPolarView) {
    CheckPolarVal(CheckValType());
  } else {
    SetPolarView(true);
  }
  return FPolVal;
}

Extended TComplex::GetNorm() {
  if (FPolarView) return FEdit1->GetValue();
  TCustomComplex::GetNorm();
  // Codes 8 and 9 switch to polar here too, although ShowValues in mode 0 would show them as
  // Cartesian.
  if (FValState >= 6) SetPolarView(true);
  return FPolVal.Norm;
}

Extended TComplex::GetArg() {
  if (FPolarView) return FEdit2->GetValue();
  TCustomComplex::GetArg();
  // Bit 2 marks a valid angle: 6 (binary 110) and 10 (1010) switch the view, 8 (1000) does not.
  if ((FValState & 2) != 0) SetPolarView(true);
  return FPolVal.Arg;
}

void TComplex::SetNorm(Extended X) {
  TCustomComplex::SetNorm(X);
  if (FPolarView) {
    FEdit1->SetValue(std::fabs(X));
    if (X < 0) TurnArgEdit();
  } else {
    // A pending code with a valid angle (6, 7, 10, 11) shows the polar form.
    ShowValues(FValState > 80 ? 2 : 0);
  }
}

void TComplex::SetArg(Extended X) {
  SetPolarView(true);
  TCustomComplex::SetArg(X);
}

void TComplex::SetCalcAll(bool Value) {
  if (!Value || GetCalcAll()) return;
  // Only the form not on display is computed, and by the base getters, because those of this class
  // would switch the view.
  if (FPolarView) {
    TCustomComplex::GetCValue();
  } else {
    TCustomComplex::GetPolVal();
  }
  GetSqrNorm();
}

void TComplex::AssignValues(TCustomComplex* Source) {
  Required(Source);
  if (auto* sw = As<TComplex>(Source)) {
    // The view is adopted before the edits are copied: switching rewrites both edits from this
    // panel's own value, which would overwrite the copied numbers if done afterwards. A source of
    // none of the three kinds leaves the view as it is.
    SetPolarView(sw->PolarView());
  } else if (As<TDComplex>(Source) != nullptr) {
    SetPolarView(false);
  } else if (As<TPolarCompl>(Source) != nullptr) {
    SetPolarView(true);
  }
  FEdit1->SetValue(Source->FEdit1->GetValue());
  FEdit2->SetValue(Source->FEdit2->GetValue());
  CopyCaches(*Source);
}

void TComplex::Scale(Extended X) {
  CheckNewValues();
  ScalNorm(X, X * FPolVal.Norm);
  if (FPolarView) {
    FEdit1->SetValue(FPolVal.Norm);
    FEdit2->SetValue(FPolVal.Arg);
  } else {
    FEdit1->SetValue(FCValue.Re);
    FEdit2->SetValue(FCValue.Im);
  }
}

}  // namespace korvane
