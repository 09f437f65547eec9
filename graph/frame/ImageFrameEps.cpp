// The plot frame as an Encapsulated PostScript file: the header, the axes
// (each axis writes its own group), the data lines with their labels and
// the trailer, and the command that asks for the file name.
#include <QImage>
#include <span>
#include <string>

#include "graph/eps/EpsWriter.h"
#include "graph/frame/CanvasMetrics.h"
#include "graph/frame/FrameSeriesAxes.h"
#include "graph/frame/ImageFrame.h"
#include "graph/layout/SeriesGeometry.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {

namespace {

// The filter of the save dialog while it asks for an EPS file name. The
// text is the program's own, "Pictrue" included, letter for letter: file
// dialog handlers and hosts that pick the EPS entry match it.
constexpr const char* kPSFilter = "Pictrue to PostScript file|*.eps;*.ps";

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
  const TSeriesAxes Axes(*this);
  for (const TEpsUnitSeries& S : LayoutSeriesEpsUnits(*Axes, Source.Lines, Source.LastPoint,
                                                      TCanvasMetrics(Image->Canvas()), PSScale)) {
    // One group a series: its path, and its label on the same line.
    PSWriteLn("gs");
    PSSetColor(S.Color);
    for (size_t K = 0; K < S.RunCount(); ++K) PSWriteRun(S.Run(K));
    if (S.Label) {
      PSMoveTo(S.Label->StrokeFrom.X, S.Label->StrokeFrom.Y);
      PSLineTo(S.Label->StrokeTo.X, S.Label->StrokeTo.Y);
      PSShowText(S.Label->Text, S.Label->TextAt.X, S.Label->TextAt.Y);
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
