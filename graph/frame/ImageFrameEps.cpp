// The plot frame as an Encapsulated PostScript file: the header, the axes
// (each axis writes its own group), the data lines with their labels and
// the trailer, and the command that asks for the file name.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "graph/frame/ImageFrame.h"
#include "graph/eps/EpsWriter.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {

namespace {

// The filter of the save dialog while it asks for an EPS file name.
constexpr const char* kPSFilter = "Pictrue to PostScript file|*.eps;*.ps";

int64_t Abs64(int32_t V) { return V < 0 ? -int64_t{V} : int64_t{V}; }

// Name without the extension of its last part (from the last full stop
// on). A dot that starts the last part (".profile") begins no extension.
std::string WithoutExtension(const std::string& Name) {
  const size_t slash = Name.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = Name.rfind('.');
  if (dot == std::string::npos || dot <= start) return Name;
  return Name.substr(0, dot);
}

}  // namespace

void TImageFrame::WritePSHeader(const std::string& FileName) {
  const QImage& Picture = Image->Picture();
  TPSPage Page;
  Page.ScreenWidth = Screen->Width();
  Page.Width = Picture.width();
  Page.Height = Picture.height();
  Page.FontName = Font()->Name();
  Page.FontHeight = Font()->Height();
  Page.FontColor = Font()->Color();
  PSWriteHeader(FileName, Page);
}

void TImageFrame::WritePSSeries(const TImageFrame& Source) {
  if (Source.LastPoint < 1 || Source.Lines.size() < 2) return;
  const TGraphLine* XLine = Source.Lines[0];
  if (XLine == nullptr || XLine->Data == nullptr) return;
  const TRealArray& X = *XLine->Data;
  TCanvas* C = Image->Canvas();
  const TGraphAxis& XA = XAxis();
  const int64_t D2 = 2 * (Abs64(XA.Tick.X) + Abs64(XA.Tick.Y));
  for (size_t i = 1; i < Source.Lines.size(); ++i) {
    const TGraphLine* L = Source.Lines[i];
    if (L == nullptr || L->Data == nullptr) continue;
    const TRealArray& Y = *L->Data;
    PSWriteLn("gs");
    PSSetColor(L->Color);
    // The path through the unrounded, unclamped pixel positions. A point
    // without a place (a value that is not finite, or 0 on a logarithmic
    // axis) ends the run before it; the next point starts a new one.
    const size_t Count = std::min({static_cast<size_t>(Source.LastPoint) + 1, X.size(), Y.size()});
    bool InRun = false;
    for (size_t j = 0; j < Count; ++j) {
      const Extended PX = XPixelF(X[j]);
      const Extended PY = YPixelF(Y[j]);
      if (!std::isfinite(PX) || !std::isfinite(PY)) {
        InRun = false;
        continue;
      }
      if (InRun)
        PSLineTo(PX, PY);
      else
        PSMoveTo(PX, PY);
      InRun = true;
    }
    // The label: a stroke outward from the label axis and the name beside it.
    const size_t At = L->LabelAtStart ? 0 : static_cast<size_t>(Source.LastPoint);
    if (!L->Name.empty() && At < Y.size()) {
      const Extended PY = YPixelF(Y[At]);
      if (std::isfinite(PY)) {
        const int32_t AxisIndex = L->LabelAtStart ? LeftLabelAxis : RightLabelAxis;
        TGraphAxis& Side = *Axes[AxisIndex == 1 ? 1 : 0];
        const Extended X0 = Side.LabelOuterX(L->LabelAtStart, PY);
        const Extended TextY = PY - C->TextHeight(L->Name) / 2;
        PSMoveTo(X0, PY);
        if (L->LabelAtStart) {
          PSLineTo(X0 - D2, PY);
          PSShowText(L->Name, X0 - D2 - C->TextWidth(L->Name), TextY);
        } else {
          PSLineTo(X0 + D2, PY);
          PSShowText(L->Name, X0 + D2, TextY);
        }
      }
    }
    PSWriteLn(" s gr");
  }
}

void TImageFrame::WritePSGraph() {
  for (const std::unique_ptr<TGraphAxis>& A : Axes)
    if (A != nullptr) A->DrawPS();
  // Label texts are measured in the frame's font.
  Image->Canvas()->Font()->Assign(Font());
  if (!HasAxes()) return;
  WritePSSeries(*this);
  if (LinkedFrame != nullptr) WritePSSeries(*LinkedFrame);
}

void TImageFrame::WritePSTrailer() { PSWriteTrailer(); }

void TImageFrame::WritePS(const std::string& FileName) {
  try {
    WritePSHeader(FileName);
    WritePSGraph();
    WritePSTrailer();
  } catch (...) {
    // A file that could not be completed does not replace an earlier one.
    PSAbandon();
    throw;
  }
}

void SaveGraphPS(TImageFrame& Frame, TObject* /*Sender*/) {
  TSaveDialog* D = Frame.SaveDialog;
  if (D == nullptr) return;
  // The dialog goes back to the picture files afterwards, whatever happens.
  struct TRestore {
    TSaveDialog* Dialog;
    std::string Filter;
    int32_t FilterIndex;
    std::string DefaultExt;
    ~TRestore() {
      Dialog->SetFilter(Filter);
      Dialog->SetFilterIndex(FilterIndex);
      Dialog->SetDefaultExt(DefaultExt);
    }
  } Restore{D, D->Filter(), D->FilterIndex(), D->DefaultExt()};
  D->SetFilter(kPSFilter);
  D->SetFilterIndex(1);
  D->SetDefaultExt("eps");
  // The same name is offered for the EPS file.
  if (!D->FileName().empty()) D->SetFileName(WithoutExtension(D->FileName()));
  if (D->Execute()) Frame.WritePS(D->FileName());
}

}  // namespace korvane
