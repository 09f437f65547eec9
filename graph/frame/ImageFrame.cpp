#include "graph/frame/ImageFrame.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "graph/frame/CanvasMetrics.h"
#include "graph/frame/FrameGlyphs.h"
#include "graph/frame/FrameSeriesAxes.h"
#include "graph/layout/SeriesGeometry.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FloatText.h"
#include "rtl/FormDescription.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"
#include "vcl/Buttons.h"
#include "vcl/ControlProperties.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

namespace {

// Lines 0 to this minus one can be marked as borrowed: records by their
// index, value arrays by their index + 128, in one set of 256.
constexpr size_t kShareableLines = 128;

// -T without overflow (the most negative tick length becomes the largest).
int32_t Negated(int32_t T) {
  return T == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -T;
}

// (A + B) div 2 without overflow.
int32_t Middle(int32_t A, int32_t B) { return static_cast<int32_t>((int64_t{A} + B) / 2); }

std::string LineText(size_t Index) { return "line " + std::to_string(Index); }

// The stroke and name of a series label, in the series' colour.
void PaintLineLabel(TCanvas& C, TColor Color, const TLineLabel<TPoint>& Label) {
  C.Pen()->SetColor(Color);
  C.Font()->SetColor(Color);
  C.MoveTo(Label.StrokeFrom.X, Label.StrokeFrom.Y);
  C.LineTo(Label.StrokeTo.X, Label.StrokeTo.Y);
  C.TextOut(Label.TextAt.X, Label.TextAt.Y, Label.Text);
}

}  // namespace

TFrameCommands& TImageFrame::Commands() {
  // Built on first use, so that installing a command from another unit's
  // start-up code cannot come before it.
  static TFrameCommands Installed = StandardFrameCommands();
  return Installed;
}

void RegisterImageFrameProperties() {
  RunOnce([] {
    RegisterControlProperties();
    Published<TImageFrame, TFrame>()
        .Method("ImageMouseMove", &TImageFrame::ImageMouseMove)
        .Method("SaveAs", &TImageFrame::SaveAs)
        .Method("SavePS", &TImageFrame::SavePS)
        .Method("ImagePrint", &TImageFrame::ImagePrint)
        .Method("SaveDialogTypeChange", &TImageFrame::SaveDialogTypeChange);
    RegisterClass<TImageFrame>();
  });
}

namespace {

// Registered with the library, so that descriptions naming the class can be
// read before the first frame is made.
const TRunAtLoad kRegistered(RegisterImageFrameProperties);

// The part Name of Owner, which the frame's description must have made as
// a T.
template <class T>
T* FramePart(TComponent& Owner, const char* Name) {
  TComponent* C = Owner.FindComponent(Name);
  if (C == nullptr)
    throw EReadError(0, std::string("The frame's description has no ") + Name);
  T* Part = dynamic_cast<T*>(C);
  if (Part == nullptr) {
    throw EReadError(0, std::string("The frame's part ") + Name + " is a " + C->ClassName() +
                            ", not a " + T::StaticClassName());
  }
  return Part;
}

}  // namespace

TImageFrame::TImageFrame(TComponent* AOwner) : TFrame(AOwner) {
  RegisterImageFrameProperties();
  ReadDescription(ImageFrameText, *this);
  FindParts();
  // The pictures are drawn in code rather than kept in the description.
  SpeedButton2->SetGlyph(SaveImageGlyph());
  SpeedButton3->SetGlyph(SavePSGlyph());
  SpeedButton4->SetGlyph(PrintGlyph());
}

void TImageFrame::FindParts() {
  SpeedBar = FramePart<TPanel>(*this, "SpeedBar");
  SpeedButton2 = FramePart<TSpeedButton>(*SpeedBar, "SpeedButton2");
  SpeedButton3 = FramePart<TSpeedButton>(*SpeedBar, "SpeedButton3");
  SpeedButton4 = FramePart<TSpeedButton>(*SpeedBar, "SpeedButton4");
  Image = FramePart<TImage>(*this, "Image");
  SaveDialog = FramePart<TSaveDialog>(*this, "SaveDialog");
  PrintDialog = FramePart<TPrintDialog>(*this, "PrintDialog");
}

TImageFrame::~TImageFrame() {
  // The lines, last first: a value array unless it is marked as borrowed
  // (index + 128), then the record unless it is (index).
  for (size_t i = Lines.size(); i-- > 0;) {
    TGraphLine* L = Lines[i];
    if (L == nullptr) continue;
    if (L->Data != nullptr && !(i + 128 <= 255 && SharedItems.test(i + 128))) {
      delete L->Data;
      L->Data = nullptr;
    }
    if (!(i <= 255 && SharedItems.test(i))) delete L;
  }
  Lines.clear();
  ReleaseAxes();
  // LinkedFrame is not ours; the component link to it goes with the base.
}

void TImageFrame::ReleaseAxes() {
  while (!Axes.empty()) Axes.pop_back();
}

void TImageFrame::Notification(TComponent* AComponent, TOperation Operation) {
  TFrame::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent != nullptr && AComponent == LinkedFrame)
    LinkedFrame = nullptr;
}

// ---------------------------------------------------------------------------
// Layout

void TImageFrame::InitGraph(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                            int32_t TickLength, uint8_t XPlace, Extended XStart, Extended XEnd,
                            bool XForward, double XDivisions, const std::string& XTitle,
                            uint8_t YPlace, Extended YStart, Extended YEnd, bool YUp,
                            double YDivisions, const std::string& YTitle) {
  // The axes take their font from the canvas when they are made.
  Image->Canvas()->Font()->Assign(Font());
  if (XPlace > 2) XPlace = 0;
  if (YPlace > 2) YPlace = 0;
  const bool YRange = YStart != YEnd;
  const bool XRange = XStart != XEnd;
  const int32_t T = TickLength;
  const int32_t MinusT = Negated(T);

  // "Through y = 0" is the start or end row when 0 is a bound of the y range.
  if (XPlace == 2 && YRange) {
    if (YStart == 0)
      XPlace = 0;
    else if (YEnd == 0)
      XPlace = 1;
  }
  int32_t Row;
  int32_t XTick;
  switch (XPlace) {
    case 0:
      Row = YUp ? Bottom : Top;
      XTick = YUp ? T : MinusT;
      break;
    case 1:
      Row = YUp ? Top : Bottom;
      XTick = YUp ? MinusT : T;
      break;
    default:
      // Placed again below when the y axis knows where 0 is.
      Row = Middle(Top, Bottom);
      XTick = T;
      break;
  }
  const int32_t XFirst = XForward ? Left : Right;
  const int32_t XLast = XForward ? Right : Left;

  std::unique_ptr<TGraphAxis> XAxisNew;
  std::unique_ptr<TGraphAxis> YAxisNew;
  // When both axes go through 0, this x axis only tells the y axis its column.
  if (!(XPlace == 2 && YRange && YPlace != 2))
    XAxisNew = std::make_unique<TGraphAxis>(Image, TPoint{XFirst, Row}, TPoint{XLast, Row}, XStart,
                                            XEnd, XDivisions, XTick, XTitle);

  if (YPlace == 2 && XRange) {
    if (XStart == 0)
      YPlace = 0;
    else if (XEnd == 0)
      YPlace = 1;
  }
  int32_t Column;
  int32_t YTick;
  int32_t LeftAxis;
  int32_t RightAxis;
  const bool YAtLeft = (YPlace == 0) == XForward;
  switch (YPlace) {
    case 0:
    case 1:
      Column = YAtLeft ? Left : Right;
      YTick = YAtLeft ? MinusT : T;
      LeftAxis = YAtLeft ? 1 : 0;
      RightAxis = YAtLeft ? 0 : 1;
      break;
    default:
      // YPlace stays 2 only as given, and then the x axis exists.
      Column = XAxisNew->Origin.X;
      YTick = T;
      LeftAxis = 0;
      RightAxis = 0;
      break;
  }
  const TPoint YBottom{Column, Bottom};
  const TPoint YTop{Column, Top};
  YAxisNew = std::make_unique<TGraphAxis>(Image, YUp ? YBottom : YTop, YUp ? YTop : YBottom, YStart,
                                          YEnd, YDivisions, YTick, YTitle);

  if (XPlace == 2 && YRange) {
    Row = YAxisNew->Origin.Y;
    XAxisNew = std::make_unique<TGraphAxis>(Image, TPoint{XFirst, Row}, TPoint{XLast, Row}, XStart,
                                            XEnd, XDivisions, T, XTitle);
  }

  std::vector<std::unique_ptr<TGraphAxis>> NewAxes;
  NewAxes.reserve(2);
  NewAxes.push_back(std::move(XAxisNew));
  NewAxes.push_back(std::move(YAxisNew));
  ReleaseAxes();
  Axes = std::move(NewAxes);
  LeftLabelAxis = LeftAxis;
  RightLabelAxis = RightAxis;
  ShowCoords = !IsZeroScale(Axes[0]->ScaleX) || !IsZeroScale(Axes[1]->ScaleY);
  LastPoint = -1;
  DrawGraph();
  SetVisible(true);
}

// ---------------------------------------------------------------------------
// Mapping

bool TImageFrame::HasAxes() const {
  return Axes.size() >= 2 && Axes[0] != nullptr && Axes[1] != nullptr;
}

const TGraphAxis& TImageFrame::XAxis() const {
  if (!HasAxes()) throw EGraphError("The graph has no axes before InitGraph");
  return *Axes[0];
}

const TGraphAxis& TImageFrame::YAxis() const {
  if (!HasAxes()) throw EGraphError("The graph has no axes before InitGraph");
  return *Axes[1];
}

Extended TImageFrame::XPixelF(Extended X) const { return XAxis().ValueToXF(X); }

Extended TImageFrame::YPixelF(Extended Y) const { return YAxis().ValueToYF(Y); }

int32_t TImageFrame::XPixel(Extended X) const { return PictureColumn(XAxis(), X); }

int32_t TImageFrame::YPixel(Extended Y) const { return PictureRow(YAxis(), Y); }

Extended TImageFrame::XValue(Extended X) const { return XAxis().XToValue(X); }

Extended TImageFrame::YValue(Extended Y) const { return YAxis().YToValue(Y); }

// ---------------------------------------------------------------------------
// Drawing

void TImageFrame::DrawGraph() {
  TCanvas* C = Image->Canvas();
  C->Font()->Assign(Font());
  C->Brush()->SetColor(clWhite);
  C->Brush()->SetStyle(bsSolid);
  C->Pen()->SetColor(Font()->Color());
  const QImage& Picture = Image->Picture();
  C->FillRect(Rect(0, 0, Picture.width(), Picture.height()));
  for (const std::unique_ptr<TGraphAxis>& A : Axes)
    if (A != nullptr) A->Draw();
  if (!HasAxes()) return;
  DrawSeries(*this);
  if (LinkedFrame != nullptr) DrawSeries(*LinkedFrame);
}

void TImageFrame::DrawSeries(const TImageFrame& Source) {
  TCanvas* C = Image->Canvas();
  const TSeriesAxes Axes(*this);
  for (const TPictureSeries& S :
       LayoutSeriesPicture(*Axes, Source.Lines, Source.LastPoint, TCanvasMetrics(C))) {
    C->Pen()->SetColor(S.Color);
    C->Font()->SetColor(S.Color);
    for (size_t K = 0; K < S.RunCount(); ++K) C->Polyline(S.Run(K));
    if (S.Label) PaintLineLabel(*C, S.Color, *S.Label);
  }
}

void TImageFrame::DrawLineLabel(const TGraphLine& Line, int32_t LastIndex) {
  if (!HasPictureLabel(Line, LastIndex)) return;
  const TSeriesAxes Axes(*this);
  TCanvas* C = Image->Canvas();
  if (const auto Label = PictureLineLabel(*Axes, Line, LastIndex, TCanvasMetrics(C)))
    PaintLineLabel(*C, Line.Color, *Label);
}

// ---------------------------------------------------------------------------
// Mouse read-out and commands

void TImageFrame::ImageMouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int32_t X, int32_t Y) {
  if (!ShowCoords || !HasAxes()) return;
  std::string Text;
  Text.reserve(64);
  Text.append("(").append(std::to_string(X)).append(", ").append(std::to_string(Y));
  Text.append(") : (").append(FormatFloat("%.4g", XValue(X)));
  Text.append(", ").append(FormatFloat("%.4g", YValue(Y))).append(")");
  SetHint(Text);
}

void TImageFrame::SaveAs(TObject* Sender) {
  const TFrameCommand Command = Commands().SaveAs;
  if (Command) Command(*this, Sender);
}

void TImageFrame::SavePS(TObject* Sender) {
  const TFrameCommand Command = Commands().SavePS;
  if (Command) Command(*this, Sender);
}

void TImageFrame::ImagePrint(TObject* Sender) {
  const TFrameCommand Command = Commands().ImagePrint;
  if (Command) Command(*this, Sender);
}

// ---------------------------------------------------------------------------
// Data lines

bool TImageFrame::RecordShared(size_t Index) const {
  return Index <= 255 && SharedItems.test(Index);
}

bool TImageFrame::ValuesShared(size_t Index) const {
  return Index + 128 <= 255 && SharedItems.test(Index + 128);
}

void TImageFrame::ReleaseLine(size_t Index) {
  TGraphLine* L = Lines[Index];
  if (L != nullptr) {
    if (L->Data != nullptr && !ValuesShared(Index)) {
      delete L->Data;
      L->Data = nullptr;
    }
    if (!RecordShared(Index)) delete L;
  }
  Lines[Index] = nullptr;
  if (Index < kShareableLines) {
    SharedItems.reset(Index);
    SharedItems.reset(Index + 128);
  }
}

void TImageFrame::CheckPlace(size_t Index, bool Borrowing) const {
  const size_t NewSize = std::max(Lines.size(), Index + 1);
  if (Borrowing) {
    if (Index >= kShareableLines)
      throw EGraphError("Cannot borrow " + LineText(Index) +
                        ": only lines 0 to 127 can be marked as borrowed");
    if (NewSize > kShareableLines)
      throw EGraphError("Cannot borrow " + LineText(Index) + ": the frame has " +
                        std::to_string(Lines.size()) +
                        " lines, and a frame that borrows holds at most 128");
    return;
  }
  if (NewSize <= kShareableLines) return;
  // Above 128 lines the marks of lines 128 and up would be read as value
  // marks of lines 0 to 127 and the other way round.
  std::bitset<256> Others = SharedItems;
  if (Index < kShareableLines) {
    Others.reset(Index);
    Others.reset(Index + 128);
  }
  if (Others.any())
    throw EGraphError("Cannot add " + LineText(Index) +
                      ": a frame that borrows lines or values holds at most 128 lines");
}

void TImageFrame::CheckValues(const TRealArray* Values) const {
  if (Values == nullptr) throw EGraphError("A data line needs a value array");
  if (LastPoint >= 0 && Values->size() <= static_cast<size_t>(LastPoint))
    throw EGraphError("A value array of " + std::to_string(Values->size()) +
                      " values is too short for the points 0 to " + std::to_string(LastPoint));
}

void TImageFrame::CheckXValues() const {
  if (Lines.empty() || Lines[0] == nullptr)
    throw EGraphError("A series needs the x values first");
}

void TImageFrame::PutLine(size_t Index, std::unique_ptr<TGraphLine> Own, TGraphLine* Shared,
                          std::unique_ptr<TRealArray> OwnValues) {
  if (Index == Lines.size())
    Lines.push_back(nullptr);
  else
    ReleaseLine(Index);
  TGraphLine* L = Own != nullptr ? Own.release() : Shared;
  const bool SharedValues = OwnValues == nullptr;
  if (!SharedValues) L->Data = OwnValues.release();
  Lines[Index] = L;
  if (Shared != nullptr) SharedItems.set(Index);
  if (SharedValues) SharedItems.set(Index + 128);
}

void TImageFrame::SetXValues(TRealArray Values) {
  CheckValues(&Values);
  CheckPlace(0, false);
  auto V = std::make_unique<TRealArray>(std::move(Values));
  PutLine(0, std::make_unique<TGraphLine>(), nullptr, std::move(V));
}

void TImageFrame::ShareXValues(TRealArray* Values) {
  CheckValues(Values);
  CheckPlace(0, true);
  auto L = std::make_unique<TGraphLine>();
  L->Data = Values;
  PutLine(0, std::move(L), nullptr, nullptr);
}

int32_t TImageFrame::AddSeries(TColor Color, const std::string& Name, bool LabelAtStart,
                               TRealArray Values) {
  CheckXValues();
  CheckValues(&Values);
  const size_t Index = Lines.size();
  CheckPlace(Index, false);
  auto L = std::make_unique<TGraphLine>(TGraphLine{Color, Name, LabelAtStart, nullptr});
  auto V = std::make_unique<TRealArray>(std::move(Values));
  PutLine(Index, std::move(L), nullptr, std::move(V));
  return static_cast<int32_t>(Index);
}

int32_t TImageFrame::AddSharedSeries(TColor Color, const std::string& Name, bool LabelAtStart,
                                     TRealArray* Values) {
  CheckXValues();
  CheckValues(Values);
  const size_t Index = Lines.size();
  CheckPlace(Index, true);
  auto L = std::make_unique<TGraphLine>(TGraphLine{Color, Name, LabelAtStart, Values});
  PutLine(Index, std::move(L), nullptr, nullptr);
  return static_cast<int32_t>(Index);
}

int32_t TImageFrame::AddSharedLine(TGraphLine* Line) {
  if (Line == nullptr) throw EGraphError("No line to borrow");
  CheckXValues();
  CheckValues(Line->Data);
  const size_t Index = Lines.size();
  CheckPlace(Index, true);
  PutLine(Index, nullptr, Line, nullptr);
  return static_cast<int32_t>(Index);
}

void TImageFrame::ReplaceSeries(int32_t Index, TColor Color, const std::string& Name,
                                bool LabelAtStart, TRealArray Values) {
  if (Index < 1 || static_cast<size_t>(Index) >= Lines.size())
    throw EGraphError("There is no series " + std::to_string(Index));
  CheckValues(&Values);
  CheckPlace(static_cast<size_t>(Index), false);
  auto L = std::make_unique<TGraphLine>(TGraphLine{Color, Name, LabelAtStart, nullptr});
  auto V = std::make_unique<TRealArray>(std::move(Values));
  PutLine(static_cast<size_t>(Index), std::move(L), nullptr, std::move(V));
}

void TImageFrame::DeleteSeries(int32_t Index) {
  if (Index < 1 || static_cast<size_t>(Index) >= Lines.size())
    throw EGraphError("There is no series " + std::to_string(Index));
  const size_t At = static_cast<size_t>(Index);
  ReleaseLine(At);
  Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(At));
  // The marks of the lines after it move down with them (a frame with
  // marks has at most 128 lines, so every mark is one of lines 0 to 127).
  std::bitset<256> Moved;
  for (size_t j = 0; j < Lines.size() && j < kShareableLines; ++j) {
    const size_t Old = j < At ? j : j + 1;
    if (Old >= kShareableLines) break;
    Moved[j] = SharedItems[Old];
    Moved[j + 128] = SharedItems[Old + 128];
  }
  SharedItems = Moved;
}

void TImageFrame::ClearLines() {
  for (size_t i = Lines.size(); i-- > 0;) ReleaseLine(i);
  Lines.clear();
  SharedItems.reset();
  LastPoint = -1;
}

void TImageFrame::SetLastPoint(int32_t Value) {
  if (Value < -1) throw EGraphError("LastPoint " + std::to_string(Value) + " is below -1");
  if (Value >= 0) {
    if (Lines.empty() || Lines[0] == nullptr)
      throw EGraphError("LastPoint " + std::to_string(Value) + " needs the x values first");
    for (size_t i = 0; i < Lines.size(); ++i) {
      const TGraphLine* L = Lines[i];
      if (L == nullptr || L->Data == nullptr) continue;
      if (L->Data->size() <= static_cast<size_t>(Value))
        throw EGraphError("LastPoint " + std::to_string(Value) + " is beyond the " +
                          std::to_string(L->Data->size()) + " values of " + LineText(i));
    }
  }
  LastPoint = Value;
}

void TImageFrame::SetLinkedFrame(TImageFrame* Value) {
  if (Value == this) throw EGraphError("A frame cannot be linked to itself");
  if (Value == LinkedFrame) return;
  if (LinkedFrame != nullptr) RemoveFreeNotification(LinkedFrame);
  LinkedFrame = Value;
  if (LinkedFrame != nullptr) LinkedFrame->FreeNotification(this);
}

}  // namespace korvane
