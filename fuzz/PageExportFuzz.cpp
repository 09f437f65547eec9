// PDF and SVG pages of a plot with arbitrary titles, series names, font
// names and heights, file names, styles and data, made the frame's way
// (TImageFrame::Export, Latin-1 texts) and the widget's way (a scene of
// every item painted with the QPainter painter, UTF-8 texts). Every SVG
// must be well-formed XML holding nothing but the plot, with finite numbers
// and clean font families, and every PDF must be readable (PageChecks.h).
#include <unistd.h>

#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QString>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "PageChecks.h"
#include "graph/axis/AxisStep.h"
#include "graph/frame/ImageFrame.h"
#include "graph/frame/PlotQtText.h"
#include "graph/frame/VectorPage.h"
#include "graph/frame/VectorPainter.h"
#include "graph/layout/PlotScene.h"
#include "rtl/Exceptions.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

using namespace korvane;

namespace {

// Both ways use this size: the frame's image takes it and the scene is laid out and exported in
// it, so the fixed plot corners (40, 10) and (280, 170) lie inside.
constexpr int kWidth = 300;
constexpr int kHeight = 200;

// Ordinary values mostly, and the ends of what a value can be.
Extended Value(fuzz::TFuzzInput& In) {
  // Remainders 6 to 11 give ordinary values from -512 to just under 512: Raw 96 becomes 1.5. The
  // others give NaN, infinities and magnitudes a double may not hold though Extended does. Once
  // the input is used up the selector reads 0, so every later value is NaN.
  const int16_t Raw = In.Take<int16_t>();
  switch (In.Byte() % 12) {
    case 0: return std::numeric_limits<Extended>::quiet_NaN();
    case 1: return std::numeric_limits<Extended>::infinity() * (Raw < 0 ? -1 : 1);
    case 2: return Raw < 0 ? -LDBL_MAX : LDBL_MAX;
    case 3: return static_cast<Extended>(Raw) * 1e4000L;
    case 4: return static_cast<Extended>(Raw) * 1e-4000L;
    case 5: return static_cast<Extended>(Raw) * 1e300L;
    default: return static_cast<Extended>(Raw) / 64;
  }
}

// Read fills this by position in a braced list, so the order of the members must match the list
// there.
struct TSeriesInput {
  std::string Name;
  TColor Color;
  uint8_t Style;
  double Width, Size;
  std::vector<Extended> X, Y;
};

// The whole plot, decoded before anything is drawn. The frame's way ignores Utf8, Smooth,
// Placement and Colors; the scene's way ignores FileName.
struct TPlotInput {
  bool Scene, Pdf, Log, Utf8, Smooth;
  Extended X0, X1, Y0, Y1;
  double XDivisions, YDivisions;
  int32_t Tick;
  std::string XTitle, YTitle, FontName, FileName;
  int32_t FontHeight;
  uint8_t Placement;
  TPlotColors Colors;
  std::vector<TSeriesInput> Series;
};

TPlotInput Read(fuzz::TFuzzInput& In) {
  TPlotInput P;
  const uint8_t Flags = In.Byte();
  P.Scene = Flags & 1, P.Pdf = Flags & 2, P.Log = Flags & 4, P.Utf8 = Flags & 8;
  P.Smooth = Flags & 16;
  // Comma expressions and braced lists evaluate left to right, so the bytes are taken in the
  // written order. A field added in the middle changes the meaning of all stored input bytes after
  // it.
  P.X0 = Value(In), P.X1 = Value(In), P.Y0 = Value(In), P.Y1 = Value(In);
  P.XDivisions = In.Byte() % 16, P.YDivisions = In.Byte() % 16;
  P.Tick = In.Take<int8_t>();
  P.XTitle = In.Text(40), P.YTitle = In.Text(40), P.FontName = In.Text(48);
  P.FontHeight = In.Take<int8_t>();
  P.FileName = In.Text(24);
  // Without slashes the name stays a single entry of the run's folder, and without NULs the C call
  // that removes the file sees the whole name.
  for (char& C : P.FileName)
    if (C == '/' || C == '\0') C = '_';
  P.Placement = In.Byte();
  P.Colors = {In.Take<int32_t>(), In.Take<int32_t>(), In.Take<int32_t>(), In.Take<int32_t>(),
              In.Take<int32_t>()};
  const int Count = In.Byte() % 4;
  for (int S = 0; S < Count; ++S) {
    TSeriesInput I{In.Text(24), In.Take<int32_t>(), In.Byte(), In.Byte() / 8.0, In.Byte() / 4.0, {},
                   {}};
    const int Points = In.Byte() % 12;
    // X and Y grow together, so they have equal lengths within a series, at most 11.
    for (int K = 0; K < Points; ++K) I.X.push_back(Value(In)), I.Y.push_back(Value(In));
    P.Series.push_back(std::move(I));
  }
  return P;
}

void Check(const QByteArray& Page, bool Pdf) {
  // An empty fault text means the page passed.
  const std::string Fault = Pdf ? testing::PdfFault(std::string_view(Page.constData(), Page.size()))
                                : testing::SvgFault(Page, QString::fromLatin1(SvgTitle));
  if (!Fault.empty()) fuzz::Fail((Pdf ? "PDF: " : "SVG: ") + Fault);
}

// --- The frame's way ------------------------------------------------------------

TImageFrame& Frame() {
  // One frame serves all inputs of the run and is built at the first use, after the Qt application
  // exists. Its state carries over from input to input, so ThroughTheFrame has to set again
  // whatever it depends on.
  static const std::unique_ptr<TImageFrame> F = [] {
    auto Made = std::make_unique<TImageFrame>(nullptr);
    Made->Image->SetBounds(2, 36, kWidth, kHeight);
    return Made;
  }();
  return *F;
}

void ThroughTheFrame(const TPlotInput& P) {
  TImageFrame& F = Frame();
  F.ClearLines();
  F.Font()->SetName(P.FontName);
  F.Font()->SetHeight(P.FontHeight);
  F.InitGraph(40, 10, 280, 170, P.Tick, 0, P.X0, P.X1, true, P.XDivisions, P.XTitle, 0, P.Y0, P.Y1,
              true, P.YDivisions, P.YTitle);
  F.Axes[0]->Font->SetName(P.FontName);
  if (P.Log) {
    // The range is given again once the scale is logarithmic, since InitGraph received it before
    // the flag was set.
    F.Axes[1]->LogScale = true;
    F.Axes[1]->SetRange(P.Y0, P.Y1);
  }
  // The frame's series share one set of x values: the first series' gives
  // them, each series as long as the shortest.
  size_t Points = P.Series.empty() ? 0 : P.Series[0].X.size();
  for (const TSeriesInput& S : P.Series) Points = std::min(Points, S.Y.size());
  // Series of 5, 3 and 7 points are all cut to 3. One empty series brings Points to 0; then none
  // is added, and the last index never becomes -1.
  if (Points > 0) {
    F.SetXValues(TRealArray(P.Series[0].X.begin(), P.Series[0].X.begin() + Points));
    for (const TSeriesInput& S : P.Series)
      F.AddSeries(S.Color, S.Name, S.Style & 1, TRealArray(S.Y.begin(), S.Y.begin() + Points));
    F.SetLastPoint(static_cast<int32_t>(Points) - 1);
  }
  F.DrawGraph();
  // The leading p keeps an empty name, or one of dots, from naming the folder itself or its
  // parent.
  const std::string File = fuzz::RunFolder("korvane-page-fuzz") + "/p" + P.FileName;
  // Declared before the export, so the file also goes when Export throws. It refers to File, which
  // must outlive it.
  struct TRemove {
    const std::string& Name;
    ~TRemove() { ::unlink(Name.c_str()); }
  } Removed{File};
  F.Export(P.Pdf ? efPDF : efSVG, File);
  std::ifstream In(File, std::ios::binary);
  const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  Check(QByteArray::fromStdString(Bytes), P.Pdf);
}

// --- The widget's way ---------------------------------------------------------

std::unique_ptr<TAxisCore> Axis(TPoint From, TPoint To, Extended A, Extended B, double Divisions,
                                int32_t Tick, const std::string& Title, bool Log) {
  // The 0 to 1 range is a placeholder. Scale and range come before the step, because ChooseStep
  // works from the axis as it stands.
  auto Made = std::make_unique<TAxisCore>(From, To, 0, 1, Divisions, Tick, Title);
  Made->LogScale = Log;
  Made->SetRange(A, B);
  Made->SetStep(ChooseStep(*Made));
  return Made;
}

void ThroughAScene(const TPlotInput& P) {
  const auto X = Axis({40, 170}, {280, 170}, P.X0, P.X1, P.XDivisions, P.Tick, P.XTitle, false);
  const auto Y = Axis({40, 170}, {40, 10}, P.Y0, P.Y1, P.YDivisions, -P.Tick, P.YTitle, P.Log);
  const TTextEncoding Encoding = P.Utf8 ? TTextEncoding::Utf8 : TTextEncoding::Latin1;
  QFont Font(QString::fromUtf8(P.FontName.data(), static_cast<qsizetype>(P.FontName.size())));
  // Qt needs a pixel size above 0: a height of -12 gives 12, 0 gives 1 and -128 gives 100.
  Font.setPixelSize(std::clamp(std::abs(P.FontHeight), 1, 100));
  // Both outer vectors have their full size from the start, so no element moves while Series is
  // being filled.
  std::vector<std::vector<TPointF>> Points(P.Series.size());
  std::vector<std::vector<size_t>> Ends(P.Series.size());
  std::vector<TSceneSeries> Series;
  for (size_t S = 0; S < P.Series.size(); ++S) {
    const TSeriesInput& I = P.Series[S];
    for (size_t K = 0; K < I.X.size(); ++K)
      Points[S].push_back({X->ValueToXF(I.X[K]), Y->ValueToYF(I.Y[K])});
    // A single end index makes all points one run: five points give {5}, even when some are not
    // finite.
    Ends[S] = {Points[S].size()};
    const TColor Color = I.Color;
    // One Style byte sets several things at once: 200 gives dash 2 (200 % 6) and marker 1 (33 %
    // 8), and has bits 64 and 128 set.
    Series.push_back(
        {I.Name,
         Points[S],
         Ends[S],
         {Color, I.Width, static_cast<TDashStyle>(I.Style % 6)},
         (I.Style & 64) == 0,
         Points[S],
         {static_cast<TMarkerShape>(I.Style / 6 % 8), I.Size, Color, (I.Style & 128) != 0, I.Width},
         std::nullopt});
  }
  // Placement is split by bits: 0 for the titles, 1 and 2 for the grid, 3-4 and 5-6 for the
  // legend's place, 7 for clipping. 0xAD gives Apart, grid {false, true}, places 1 and 1, and
  // clipping.
  TPlotLook Look;
  Look.Colors = P.Colors;
  Look.Titles = P.Placement & 1 ? TTitlePlacement::Apart : TTitlePlacement::AtEndLabel;
  Look.Grid = {(P.Placement & 2) != 0, (P.Placement & 4) != 0};
  Look.Legend = true;
  Look.LegendAlignment = {static_cast<THorizontalPlace>(P.Placement >> 3 & 3),
                          static_cast<TVerticalPlace>(P.Placement >> 5 & 3)};
  Look.Clip = P.Placement & 128;
  const TPlotScene Scene = LayoutScene(kWidth, kHeight, *X, *Y, std::move(Series), Look,
                                       TPlotTextMetrics(Font, Encoding));
  // The painter gets the same font and encoding that measured the texts for the layout; otherwise
  // the drawn texts would not match the room reserved for them.
  const auto Paint = [&](QPainter& Painter) {
    Painter.setRenderHint(QPainter::Antialiasing, P.Smooth);
    TVectorPainter V(Painter, Encoding);
    V.SetTextFont(Font);
    V.Scene(Scene);
  };
  Check(VectorPageBytes(P.Pdf ? efPDF : efSVG, {kWidth, kHeight, 25}, Paint, QString()), P.Pdf);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // This must precede the application, which reads the variable when it is created. The final 0
  // keeps a platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  EnsureQtApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput In(Data, Size);
  const TPlotInput P = Read(In);
  try {
    // Only the library's own exceptions are accepted, and such an input ends without a page check.
    // Any other exception leaves the function and stops the run.
    P.Scene ? ThroughAScene(P) : ThroughTheFrame(P);
  } catch (const Exception&) {
    // A use the frame refuses (EGraphError) or a name the system refuses.
  }
  return 0;
}
