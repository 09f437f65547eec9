// TCustomComplex: children and layout, forwarded properties, the value
// cache with its state code, and the panel arithmetic.
#include "complex/panels/ComplexPanel.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "rtl/RunOnce.h"
#include "vcl/Controls.h"

namespace korvane {

namespace {

// Registration also runs when this unit is linked into a program, so that
// a description reader finds the panels before any instance was made.
const TRunAtLoad kRegistered(RegisterComplexPanelProperties);

constexpr Extended kPi = std::numbers::pi_v<Extended>;

// Every derived quantity of the caches is computed here, and counted.
Extended CountedSqrNorm(const TComplexRec& A) {
  ++PanelComputations().SqrNorms;
  return CSqrNorm(A);
}
Extended CountedRoot(Extended X) {
  ++PanelComputations().Roots;
  return std::sqrt(X);
}
Extended CountedArg(const TComplexRec& A) {
  ++PanelComputations().Angles;
  return CArg(A);
}
TComplexRec CountedPolarToDec(const TPolComplRec& A) {
  ++PanelComputations().PolarToDec;
  return CPolarToDec(A);
}
// ComplToPolar: the norm as the root of the squared norm, and the angle.
TPolComplRec CountedToPolar(const TComplexRec& A) {
  const Extended norm = CountedRoot(CountedSqrNorm(A));
  return TPolComplRec{norm, CountedArg(A)};
}

// Half a turn: minus pi for an angle above 0, plus pi otherwise.
Extended TurnedArg(Extended A) { return A > 0 ? A - kPi : A + kPi; }

bool AngleValid(uint8_t Code) { return Code >= 6 && Code <= 11; }
bool BothForms(uint8_t Code) { return Code == 6 || Code == 7; }
bool PolarOnly(uint8_t Code) { return Code == 10 || Code == 11; }
bool PolarValid(uint8_t Code) { return BothForms(Code) || PolarOnly(Code); }

}  // namespace

TPanelComputations& PanelComputations() {
  static TPanelComputations counts;
  return counts;
}

// ---------------------------------------------------------------------------
// Construction and layout

TCustomComplex::TCustomComplex(TComponent* AOwner) : TCustomPanel(AOwner) {
  RegisterComplexPanelProperties();
  // The edits do not exist yet: CanResize gives the platform's answer.
  SetHeight(21);
  SetWidth(153);
  FEdit1 = new TRealEdit(this);
  FEdit1->SetParent(this);
  FEdit1->SetWidth(64);
  FEdit1->StringFormat()->SetPressigion(4);
  FEdit2 = new TRealEdit(this);
  FEdit2->SetParent(this);
  FEdit2->SetWidth(64);
  FEdit2->SetLeft(Width() - FEdit2->Width());
  // Follows the right edge when the panel is stretched.
  FEdit2->SetAnchors(TAnchors{akTop, akRight});
  FEdit2->StringFormat()->SetPressigion(4);
  FEdit1->SetNextOnEnter(FEdit2);
  auto exit = [this](TObject* Sender) { EditExit(Sender); };
  FEdit1->OnExit = exit;
  FEdit2->OnExit = exit;
  FValState = 7;
}

TCustomComplex::~TCustomComplex() {
  // The edits go after this part of the panel: they must not call back.
  FEdit1->OnExit = nullptr;
  FEdit2->OnExit = nullptr;
}

bool TCustomComplex::CanResize(int32_t& NewWidth, int32_t& NewHeight) {
  if (FEdit1 == nullptr || FEdit2 == nullptr) return TCustomPanel::CanResize(NewWidth, NewHeight);
  LayoutEdits(NewWidth, NewHeight);
  if (TCustomPanel::CanResize(NewWidth, NewHeight)) return true;
  // The size stays: so does the layout for it.
  int32_t w = Width();
  int32_t h = Height();
  LayoutEdits(w, h);
  return false;
}

void TCustomComplex::LayoutEdits(int32_t& NewWidth, int32_t& NewHeight) {
  const int32_t w = Canvas()->TextWidth(Caption());
  // Half of what the caption leaves, and at least the font's point size.
  int32_t edit = (NewWidth - w) / 2;
  if (FEdit1->Font()->Size() > edit) edit = FEdit1->Font()->Size();
  FEdit1->SetWidth(edit);
  const int32_t h = std::abs(FEdit1->Font()->Height());
  if (h > NewHeight) NewHeight = h;
  FEdit1->SetHeight(NewHeight);
  FEdit2->SetWidth(FEdit1->Width());
  FEdit2->SetLeft(NewWidth - FEdit2->Width());
  FEdit2->SetHeight(NewHeight);
  if (w + FEdit1->Width() > FEdit2->Left()) {
    // Caption and edits do not fit: the panel grows.
    FEdit2->SetLeft(w + FEdit1->Width());
    NewWidth = FEdit2->Left() + FEdit2->Width();
  }
}

void TCustomComplex::Resize() {
  // The layout again for the size the panel took: the size may differ from
  // the proposed one (OnCanResize, the constraints), and the children's
  // anchoring has just moved them from where the layout had put them.
  if (FEdit1 != nullptr && FEdit2 != nullptr) {
    int32_t w = Width();
    int32_t h = Height();
    LayoutEdits(w, h);
  }
  TCustomPanel::Resize();
}

// ---------------------------------------------------------------------------
// Forwarded properties

TComponent* TCustomComplex::FormatControl() const { return FEdit1->FormatControl(); }
void TCustomComplex::SetFormatControl(TComponent* Value) {
  FEdit1->SetFormatControl(Value);
  FEdit2->SetFormatControl(Value);
}

TNumStringFormat* TCustomComplex::StringFormat1() const { return FEdit1->StringFormat(); }
void TCustomComplex::SetStringFormat1(TNumStringFormat* Value) {
  FEdit1->SetStringFormat(Value);
  FEdit2->SetStringFormat(Value);
}
TNumStringFormat* TCustomComplex::StringFormat2() const { return FEdit2->StringFormat(); }
void TCustomComplex::SetStringFormat2(TNumStringFormat* Value) {
  FEdit1->SetStringFormat(Value);
  FEdit2->SetStringFormat(Value);
}

bool TCustomComplex::ValueFormat() const { return FEdit1->ValueFormat(); }
void TCustomComplex::SetValueFormat(bool Value) {
  FEdit1->SetValueFormat(Value);
  FEdit2->SetValueFormat(Value);
}

TWinControl* TCustomComplex::NextOnEnter() const { return FEdit2->NextOnEnter(); }
void TCustomComplex::SetNextOnEnter(TWinControl* Value) { FEdit2->SetNextOnEnter(Value); }

bool TCustomComplex::RaiseConvertError() const { return FEdit1->RaiseConvertError(); }
void TCustomComplex::SetRaiseConvertError(bool Value) {
  FEdit1->SetRaiseConvertError(Value);
  FEdit2->SetRaiseConvertError(Value);
}

const TNotifyEvent& TCustomComplex::OnConvertError() const { return FEdit1->OnConvertError(); }
void TCustomComplex::SetOnConvertError(TNotifyEvent Value) {
  FEdit1->SetOnConvertError(Value);
  FEdit2->SetOnConvertError(std::move(Value));
}

bool TCustomComplex::HideSelection() const { return FEdit1->HideSelection(); }
void TCustomComplex::SetHideSelection(bool Value) {
  FEdit1->SetHideSelection(Value);
  FEdit2->SetHideSelection(Value);
}

int32_t TCustomComplex::MaxLength() const { return FEdit1->MaxLength(); }
void TCustomComplex::SetMaxLength(int32_t Value) {
  FEdit1->SetMaxLength(Value);
  FEdit2->SetMaxLength(Value);
}

bool TCustomComplex::ReadOnly() const { return FEdit1->ReadOnly(); }
void TCustomComplex::SetReadOnly(bool Value) {
  FEdit1->SetReadOnly(Value);
  FEdit2->SetReadOnly(Value);
}

const TNotifyEvent& TCustomComplex::OnChange() const { return FEdit1->OnChange; }
void TCustomComplex::SetOnChange(TNotifyEvent Value) {
  FEdit1->OnChange = Value;
  FEdit2->OnChange = std::move(Value);
}

bool TCustomComplex::Modified() const { return FEdit1->Modified() || FEdit2->Modified(); }
void TCustomComplex::SetModified(bool Value) {
  FEdit1->SetModified(Value);
  FEdit2->SetModified(Value);
}

std::string TCustomComplex::Text1() const { return FEdit1->Text(); }
std::string TCustomComplex::Text2() const { return FEdit2->Text(); }
std::string TCustomComplex::GetText() { return FEdit1->Text() + Caption() + FEdit2->Text(); }

// ---------------------------------------------------------------------------
// Comparing edits and caches

void TCustomComplex::EditExit(TObject* /*Sender*/) { CheckValChange(); }

uint8_t TCustomComplex::CheckValTypeFor(bool Polar) {
  // Text typed into an edit that still has the focus has not been
  // compared yet: it is compared now, as leaving the edit would.
  if (FValState < 16 && (FEdit1->Modified() || FEdit2->Modified())) CheckValChangeFor(Polar);
  if (Pending()) {
    const Extended first = Polar ? FPolVal.Norm : FCValue.Re;
    const Extended second = Polar ? FPolVal.Arg : FCValue.Im;
    if (FEdit1->GetValue() == first && FEdit2->GetValue() == second) EndPending();
  }
  return FValState;
}

void TCustomComplex::CheckValChangeFor(bool Polar) {
  const Extended first = Polar ? FPolVal.Norm : FCValue.Re;
  const Extended second = Polar ? FPolVal.Arg : FCValue.Im;
  if (FEdit1->GetValue() == first && FEdit2->GetValue() == second) {
    EndPending();
  } else {
    MakePending();
  }
}

void TCustomComplex::CheckNewValuesFor(bool Polar) {
  if (Polar) {
    CheckPolarVal(CheckValType());
  } else {
    CheckCValue(CheckValType());
  }
}

void TCustomComplex::CheckCValue(uint8_t Code) {
  if (Code <= 16) return;
  // Both edits are read before anything changes: an edit that refuses its
  // text leaves caches and state as they were.
  const Extended re = FEdit1->GetValue();
  const Extended im = FEdit2->GetValue();
  FCValue = TComplexRec{re, im};
  FValState = 4;
}

void TCustomComplex::CheckPolarVal(uint8_t Code) {
  if (Code <= 16) return;
  const Extended norm = FEdit1->GetValue();
  const Extended arg = FEdit2->GetValue();
  if (((Code >> 4) & 1) != 0 && norm == FPolVal.Norm) {
    FValState = 11;  // the norm is unchanged: its square stays valid
  } else {
    FPolVal.Norm = norm;
    FValState = 10;
  }
  FPolVal.Arg = arg;
}

// ---------------------------------------------------------------------------
// Writing the caches into the edits

void TCustomComplex::ShowCartesian() {
  if (FValState > 9) {
    FCValue = CountedPolarToDec(FPolVal);
    FValState -= 4;
  }
  FEdit1->SetValue(FCValue.Re);
  FEdit2->SetValue(FCValue.Im);
}

void TCustomComplex::ShowPolar() {
  switch (FValState) {
    case 2:
    case 3:
      FPolVal.Arg = CountedArg(FCValue);
      FValState += 4;
      break;
    case 4:
      FSqrNorm = CountedSqrNorm(FCValue);
      FPolVal.Norm = CountedRoot(FSqrNorm);
      FPolVal.Arg = CountedArg(FCValue);
      FValState = 7;
      break;
    case 5:
      FPolVal.Norm = CountedRoot(FSqrNorm);
      FPolVal.Arg = CountedArg(FCValue);
      FValState = 7;
      break;
    case 8:
      FSqrNorm = CountedSqrNorm(FCValue);
      FPolVal.Norm = CountedRoot(FSqrNorm);
      FValState = 7;
      break;
    case 9:
      FPolVal.Norm = CountedRoot(FSqrNorm);
      FValState = 7;
      break;
    default: break;  // 6, 7, 10, 11: complete
  }
  FEdit1->SetValue(FPolVal.Norm);
  FEdit2->SetValue(FPolVal.Arg);
}

void TCustomComplex::CopyCaches(const TCustomComplex& Source) {
  FCValue = Source.FCValue;
  FPolVal = Source.FPolVal;
  FSqrNorm = Source.FSqrNorm;
  FValState = Source.FValState;
}

TCustomComplex* TCustomComplex::Required(TCustomComplex* B) {
  if (B == nullptr) throw EInvalidOperation("No complex panel given");
  return B;
}

void TCustomComplex::TurnArgEdit() { FEdit2->SetValue(TurnedArg(FEdit2->GetValue())); }

// ---------------------------------------------------------------------------
// Reading

TComplexRec TCustomComplex::GetCValue() {
  CheckNewValues();
  if (FValState > 9) {
    FCValue = CountedPolarToDec(FPolVal);
    FValState -= 4;
  }
  return FCValue;
}

Extended TCustomComplex::GetNorm() {
  CheckNewValues();
  switch (FValState) {
    case 4:
    case 8:
      FSqrNorm = CountedSqrNorm(FCValue);
      FPolVal.Norm = CountedRoot(FSqrNorm);
      FValState -= 1;
      break;
    case 5:
    case 9:
      FPolVal.Norm = CountedRoot(FSqrNorm);
      FValState -= 2;
      break;
    default: break;  // the norm is valid
  }
  return FPolVal.Norm;
}

Extended TCustomComplex::GetArg() {
  const uint8_t c = CheckValType();
  if (AngleValid(c)) return FPolVal.Arg;
  CheckCValue(FValState);
  FPolVal.Arg = CountedArg(FCValue);
  FValState += 4;
  return FPolVal.Arg;
}

TPolComplRec TCustomComplex::GetPolVal() {
  TCustomComplex::GetNorm();
  if (FValState < 6) {
    FPolVal.Arg = CountedArg(FCValue);
    FValState += 4;
  }
  return FPolVal;
}

Extended TCustomComplex::GetSqrNorm() {
  CheckNewValues();
  if ((FValState & 1) == 0) {
    if ((FValState & 2) != 0) {
      ++PanelComputations().SqrNorms;
      FSqrNorm = FPolVal.Norm * FPolVal.Norm;
    } else {
      FSqrNorm = CountedSqrNorm(FCValue);
    }
    FValState += 1;
  }
  return FSqrNorm;
}

bool TCustomComplex::GetCalcAll() { return CheckValType() == 7; }
bool TCustomComplex::NewValues() { return CheckValType() > 16; }
bool TCustomComplex::MainValues() {
  const uint8_t c = CheckValType();
  return c == 4 || c == 10;
}

// ---------------------------------------------------------------------------
// Writing

void TCustomComplex::SetCValue(const TComplexRec& V) {
  // A Cartesian cache that is not valid holds no value to compare with.
  if (V.Re != FCValue.Re || V.Im != FCValue.Im || Code() > 9) {
    FCValue = V;
    FValState = 64;
  }
  ShowValues(1);
}

void TCustomComplex::SetPolVal(const TPolComplRec& V) {
  // Only valid caches count as holding the same norm or angle.
  const uint8_t c = Code();
  if (V.Norm != FPolVal.Norm || (c & 2) == 0) {
    FPolVal = V;
    FValState = 160;
  } else if (V.Arg != FPolVal.Arg || !AngleValid(c)) {
    FPolVal = V;
    FValState = (c & 1) != 0 ? 176 : 160;
  }
  ShowValues(2);
}

void TCustomComplex::SetRe(Extended X) {
  if (FEdit1->GetValue() == X) return;
  FEdit1->SetValue(X);
  MakePending();
}

void TCustomComplex::SetIm(Extended X) {
  if (FEdit2->GetValue() == X) return;
  FEdit2->SetValue(X);
  MakePending();
}

void TCustomComplex::SetArg(Extended X) {
  if (FEdit2->GetValue() == X) return;
  FEdit2->SetValue(X);
  MakePending();
}

void TCustomComplex::SetNorm(Extended X) {
  if (X == GetNorm()) return;
  const uint8_t c = CheckValType();
  if (c > 9) {
    // The kind writes the norm edit; the next read takes it over.
    FValState = 160;
  } else if (FPolVal.Norm != 0) {
    ScalNorm(X / FPolVal.Norm, X);
  } else {
    // From 0 the new value lies in the direction of the cached angle.
    FPolVal.Norm = std::fabs(X);
    if (X < 0) FPolVal.Arg = TurnedArg(FPolVal.Arg);
    FCValue = CountedPolarToDec(FPolVal);
    FValState = 96;
  }
}

void TCustomComplex::ScalNorm(Extended Factor, Extended NewNorm) {
  const uint8_t c = Code();
  if (c <= 9) CScale(FCValue, Factor);
  if ((c & 2) != 0) {
    FPolVal.Norm = std::fabs(NewNorm);
    if (NewNorm < 0 && AngleValid(c)) FPolVal.Arg = TurnedArg(FPolVal.Arg);
  } else if (Factor < 0 && AngleValid(c)) {
    // A valid angle without a valid norm still turns with the value.
    FPolVal.Arg = TurnedArg(FPolVal.Arg);
  }
  if (Factor != 1) {
    // The squared norm is dropped; the edits are written next.
    uint8_t code = c;
    if ((code & 1) != 0) code -= 1;
    FValState = static_cast<uint8_t>(code << 4);
  }
}

void TCustomComplex::SetSqrNorm(Extended X) {
  if (X < 0) return;
  const uint8_t c = CheckValType();
  if ((c & 1) != 0 && X == FSqrNorm) return;
  SetNorm(CountedRoot(X));
  FSqrNorm = X;
  if (FValState < 16) {
    if ((FValState & 1) == 0) FValState += 1;
  } else if (((FValState >> 4) & 1) == 0) {
    FValState += 16;
  }
}

// ---------------------------------------------------------------------------
// Arithmetic

TComplexRec TCustomComplex::Inc(const TComplexRec& B) {
  TComplexRec v = GetCValue();
  CInc(v, B);
  SetCValue(v);
  return FCValue;
}
TComplexRec TCustomComplex::Inc(TCustomComplex* B) { return Inc(Required(B)->GetCValue()); }

TComplexRec TCustomComplex::Dec(const TComplexRec& B) {
  const TComplexRec a = GetCValue();
  SetCValue(CDiff(a, B));
  return FCValue;
}
TComplexRec TCustomComplex::Dec(TCustomComplex* B) { return Dec(Required(B)->GetCValue()); }

TComplexRec TCustomComplex::CMult(const TComplexRec& B) {
  TComplexRec v = GetCValue();
  korvane::CMult(v, B);
  SetCValue(v);
  return FCValue;
}
TComplexRec TCustomComplex::CMult(TCustomComplex* B) {
  Mult(B, false);
  return GetCValue();
}

TPolComplRec TCustomComplex::PolarMult(const TPolComplRec& B) {
  TPolComplRec v = GetPolVal();
  korvane::PolarMult(v, B);
  SetPolVal(v);
  return FPolVal;
}
TPolComplRec TCustomComplex::PolarMult(TCustomComplex* B) {
  Mult(B, true);
  return GetPolVal();
}

void TCustomComplex::Mult(TCustomComplex* B, bool Polar) {
  Required(B);
  CheckNewValues();
  const uint8_t c = FValState;
  if (BothForms(c)) {
    B->CheckNewValues();
    const uint8_t t = B->FValState;
    if (BothForms(t)) {
      korvane::CMult(FCValue, B->FCValue);
      korvane::PolarMult(FPolVal, B->FPolVal);
      FValState = 96;
    } else if (PolarOnly(t)) {
      korvane::PolarMult(FPolVal, B->FPolVal);
      FValState = 160;
    } else {
      korvane::CMult(FCValue, B->FCValue);
      FValState = 64;
    }
  } else if (PolarOnly(c)) {
    if (!Polar) {
      B->CheckNewValues();
      Polar = PolarValid(B->FValState);
    }
    if (Polar) {
      const TPolComplRec b = B->GetPolVal();
      korvane::PolarMult(FPolVal, b);
      FValState = 160;
    } else {
      FCValue = CountedPolarToDec(FPolVal);
      korvane::CMult(FCValue, B->FCValue);
      FValState = 64;
    }
  } else {
    if (Polar) {
      B->CheckNewValues();
      Polar = B->FValState > 9;
    }
    if (Polar) {
      FPolVal = CountedToPolar(FCValue);
      korvane::PolarMult(FPolVal, B->FPolVal);
      FValState = 160;
    } else {
      const TComplexRec b = B->GetCValue();
      korvane::CMult(FCValue, b);
      FValState = 64;
    }
  }
  ShowValues(0);
}

Extended TCustomComplex::ScalMult(TCustomComplex* B) {
  Required(B);
  CheckNewValues();
  const uint8_t c = FValState;
  if (BothForms(c)) {
    B->CheckNewValues();
    if (PolarOnly(B->FValState)) return PolarScalMult(FPolVal, B->FPolVal);
    const TComplexRec b = B->GetCValue();
    return korvane::ScalMult(FCValue, b);
  }
  if (PolarOnly(c)) {
    B->CheckNewValues();
    if (PolarValid(B->FValState)) return PolarScalMult(FPolVal, B->FPolVal);
    const TComplexRec a = GetCValue();
    return korvane::ScalMult(a, B->FCValue);
  }
  const TComplexRec b = B->GetCValue();
  return korvane::ScalMult(FCValue, b);
}

void TCustomComplex::Conj() {
  FCValue.Im = -FCValue.Im;
  FPolVal.Arg = -FPolVal.Arg;
  FEdit2->SetValue(-FEdit2->GetValue());
}

void TCustomComplex::Inv() {
  const Extended s = GetSqrNorm();
  FCValue = TComplexRec{FCValue.Re / s, -FCValue.Im / s};
  if ((FValState & 2) != 0) FPolVal.Norm = 1 / FPolVal.Norm;
  FPolVal.Arg = -FPolVal.Arg;
  FValState -= 1;
  MakePending();
  ShowValues(0);
}

}  // namespace korvane
