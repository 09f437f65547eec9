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
// index, value arrays by their index + kShareableLines, in SharedItems.
constexpr size_t kShareableLines = 128;
constexpr size_t kMarks = 2 * kShareableLines;
static_assert(decltype(TImageFrame::SharedItems)().size() == kMarks);

// Indices into Axes, also the values of LeftLabelAxis and RightLabelAxis.
constexpr int32_t kXAxis = 0;
constexpr int32_t kYAxis = 1;

// Where an axis of InitGraph lies across the other: on the row (or column)
// where the other one starts, where it ends, or where it has the value 0.
// Other values count as the start.
enum TAxisPlace : uint8_t { apAtStart = 0, apAtEnd = 1, apThroughZero = 2 };

TAxisPlace KnownPlace(uint8_t Place) {
  return Place > apThroughZero ? apAtStart : static_cast<TAxisPlace>(Place);
}

// Through 0 is the start or the end of the other axis when 0 is its range
// start or end (and the range is not empty).
TAxisPlace ThroughZero(TAxisPlace Place, Extended OtherStart, Extended OtherEnd) {
  if (Place != apThroughZero || OtherStart == OtherEnd) return Place;
  if (OtherStart == 0) return apAtStart;
  if (OtherEnd == 0) return apAtEnd;
  return Place;
}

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
  // The lines, last first, each as ReleaseLine releases it: what is marked
  // as borrowed stays.
  for (size_t i = Lines.size(); i-- > 0;) ReleaseLine(i);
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
  const int32_t T = TickLength;
  const int32_t MinusT = Negated(T);

  // The x axis: on the row where the y axis starts or ends, ticks pointing
  // out of the plot; through y = 0 it is placed once the y axis knows where
  // 0 is (a y range that is empty keeps it on the middle row).
  const TAxisPlace XAt = ThroughZero(KnownPlace(XPlace), YStart, YEnd);
  const bool XAtYZero = XAt == apThroughZero && YStart != YEnd;
  const bool XLow = (XAt == apAtStart) == YUp;  // on the bottom row
  const int32_t Row = XAt == apThroughZero ? Middle(Top, Bottom) : XLow ? Bottom : Top;
  const int32_t XTick = XAt == apThroughZero || XLow ? T : MinusT;
  const int32_t XFirst = XForward ? Left : Right;
  const int32_t XLast = XForward ? Right : Left;
  auto MakeXAxis = [&](int32_t AtRow, int32_t Tick) {
    return std::make_unique<TGraphAxis>(Image, TPoint{XFirst, AtRow}, TPoint{XLast, AtRow}, XStart,
                                        XEnd, XDivisions, Tick, XTitle);
  };
  const TAxisPlace YGiven = KnownPlace(YPlace);
  std::unique_ptr<TGraphAxis> XAxisNew;
  // When both axes go through 0, this x axis only tells the y axis its column.
  if (!(XAtYZero && YGiven != apThroughZero)) XAxisNew = MakeXAxis(Row, XTick);

  // The y axis: on the column where the x axis starts or ends, ticks and
  // line labels outward; through x = 0 (the x axis exists then), ticks to
  // the right and line labels beside the x axis's ends.
  const TAxisPlace YAt = ThroughZero(YGiven, XStart, XEnd);
  const bool YAtLeft = (YAt == apAtStart) == XForward;
  const int32_t Column = YAt == apThroughZero ? XAxisNew->Origin.X : YAtLeft ? Left : Right;
  const int32_t YTick = YAt == apThroughZero || !YAtLeft ? T : MinusT;
  const TPoint YBottom{Column, Bottom};
  const TPoint YTop{Column, Top};
  std::unique_ptr<TGraphAxis> YAxisNew = std::make_unique<TGraphAxis>(
      Image, YUp ? YBottom : YTop, YUp ? YTop : YBottom, YStart, YEnd, YDivisions, YTick, YTitle);

  if (XAtYZero) XAxisNew = MakeXAxis(YAxisNew->Origin.Y, T);

  std::vector<std::unique_ptr<TGraphAxis>> NewAxes;
  NewAxes.reserve(2);
  NewAxes.push_back(std::move(XAxisNew));
  NewAxes.push_back(std::move(YAxisNew));
  ReleaseAxes();
  Axes = std::move(NewAxes);
  const bool YOnEdge = YAt != apThroughZero;
  LeftLabelAxis = YOnEdge && YAtLeft ? kYAxis : kXAxis;
  RightLabelAxis = YOnEdge && !YAtLeft ? kYAxis : kXAxis;
  ShowCoords = !IsZeroScale(Axes[kXAxis]->ScaleX) || !IsZeroScale(Axes[kYAxis]->ScaleY);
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

int32_t TImageFrame::XPixel(Extended X) const { return PictureColumn(XAxis().Core, X); }

int32_t TImageFrame::YPixel(Extended Y) const { return PictureRow(YAxis().Core, Y); }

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
  const TPictureLines Pen = C->PaintsPixelLines() ? TPictureLines::PixelLines : TPictureLines::AnyPen;
  for (const TPictureSeries& S :
       LayoutSeriesPicture(*Axes, Source.Lines, Source.LastPoint, TCanvasMetrics(C), Pen)) {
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
  return Index < kMarks && SharedItems.test(Index);
}

bool TImageFrame::ValuesShared(size_t Index) const {
  return Index + kShareableLines < kMarks && SharedItems.test(Index + kShareableLines);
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
    SharedItems.reset(Index + kShareableLines);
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
  decltype(SharedItems) Others = SharedItems;
  if (Index < kShareableLines) {
    Others.reset(Index);
    Others.reset(Index + kShareableLines);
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
  if (SharedValues) SharedItems.set(Index + kShareableLines);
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
  decltype(SharedItems) Moved;
  for (size_t j = 0; j < Lines.size() && j < kShareableLines; ++j) {
    const size_t Old = j < At ? j : j + 1;
    if (Old >= kShareableLines) break;
    Moved[j] = SharedItems[Old];
    Moved[j + kShareableLines] = SharedItems[Old + kShareableLines];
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
