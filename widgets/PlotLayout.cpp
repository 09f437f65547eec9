// Where the plot widget puts its parts: the speed bar above the plot, the
// frame's picture (for saving and printing) of the plot's size, and the
// axes within margins that leave room for their labels and titles.
#include <QFontMetrics>
#include <algorithm>

#include "graph/axis/AxisStep.h"
#include "graph/axis/TidyExponent.h"
#include "graph/frame/ImageFrame.h"
#include "graph/frame/PlotQtText.h"
#include "graph/layout/AxisTicks.h"
#include "graph/layout/AxisTitleGeometry.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "widgets/HostedControl.h"
#include "widgets/PlotPalette.h"
#include "widgets/PlotSeriesPrivate.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// Room between a tick's end and its label, and around the titles.
constexpr int kLabelGap = 3;
constexpr int kEdge = 4;

// The widest label text of the axis's current step (the title stands
// apart), measured with Metrics.
int WidestLabel(TAxisCore& A, const TTextMetrics& Metrics, bool LastOnly) {
  RefreshStep(A);
  int widest = 0;
  for (const TTickCommand& c : LayoutTicks(A)) {
    if (c.Kind == tkMinor) continue;
    const int w = Metrics.TextWidth(TidyExponent(LabelText(A, c.Value), A.LabelFormat));
    widest = LastOnly ? w : std::max(widest, w);
  }
  return widest;
}

}  // namespace

int PlotWidgetPrivate::PictureTop() const {
  if (!SpeedBar || Frame == nullptr) return 0;
  return Frame->SpeedBar->Height() + 3;
}

QSize PlotWidgetPrivate::PictureSize() const {
  return QSize(std::max(1, q->width()), std::max(1, q->height() - PictureTop()));
}

void PlotWidgetPrivate::FontOf(TFont& Font) const {
  AssignQtFont(Font, q->font());
  Font.SetColor(PlotColorsOf(q->palette()).Text);
}

void PlotWidgetPrivate::ApplyLook() {
  if (Frame == nullptr) return;
  TFont font;
  FontOf(font);
  Frame->Font()->Assign(&font);
  Image->Canvas()->SetTextAntialiasing(AntialiasedText);
  if (!HasAxes()) return;
  for (int i = 0; i < 2; ++i) Axis(i).Font->Assign(&font);
}

void PlotWidgetPrivate::LayoutFrame() {
  if (Frame == nullptr) return;
  Frame->SpeedBar->SetVisible(SpeedBar);
  Frame->SetBounds(0, 0, q->width(), std::max(1, PictureTop()));
  LayoutAxes();
}

QMargins PlotWidgetPrivate::MeasuredMargins() const {
  if (Frame == nullptr) return QMargins();
  const QFont font = PlotFont();
  Texts.Use(font, TTextEncoding::Utf8);
  const TPlotTextMetrics measure(Texts);
  const QFontMetrics text(font);
  const int h = measure.TextHeight("0");
  const int yLabels =
      HasAxes() ? WidestLabel(Axis(1).Core, measure, false) : measure.TextWidth("0.0");
  const int xLast = HasAxes() ? WidestLabel(Axis(0).Core, measure, true) : measure.TextWidth("1.0");
  int left = Tick + kLabelGap + yLabels + kEdge;
  if (!Y.Title.isEmpty()) left += text.height() + TitleGap;
  int bottom = Tick + kLabelGap + h + kEdge;
  if (!X.Title.isEmpty()) bottom += text.height() + TitleGap;
  int right = std::max(xLast / 2, 0) + 2 * kEdge;
  if (LineNames) {
    // The names beside the lines' ends: a stroke of two ticks and the name.
    for (const PlotSeries* s : Series) {
      const PlotSeriesPrivate& sd = PlotSeriesPrivate::Of(*s);
      if (sd.Name.isEmpty()) continue;
      const int w = text.horizontalAdvance(sd.Name) + 2 * Tick + 2 * kEdge;
      if (sd.LabelAtStart)
        left += std::max(0, w);
      else
        right = std::max(right, w);
    }
  }
  return QMargins(left, h / 2 + 2 * kEdge, right, bottom);
}

void PlotWidgetPrivate::LayoutAxes() {
  if (Frame == nullptr) return;
  const QSize size = PictureSize();
  const QMargins m = Margins ? *Margins : MeasuredMargins();
  LaidOut = m;
  const int left = std::min(m.left(), size.width() - 1);
  const int right = std::max(left + 1, size.width() - m.right());
  const int top = std::min(m.top(), size.height() - 1);
  const int bottom = std::max(top + 1, size.height() - m.bottom());
  Area = QRect(QPoint(left, top), QPoint(right, bottom));

  // The view stays; settings come from the widget.
  Extended start[2], end[2];
  for (int i = 0; i < 2; ++i) {
    const TAxisSettings& s = Settings(i);
    start[i] = HasAxes() ? Axis(i).RangeStart() : s.Start;
    end[i] = HasAxes() ? Axis(i).RangeEnd() : s.End;
  }
  Frame->InitGraph(left, top, right, bottom, Tick, XPlace, start[0], end[0], XForward, X.Divisions,
                   std::string(), YPlace, start[1], end[1], YUp, Y.Divisions, std::string());
  Frame->SetVisible(SpeedBar);
  for (int i = 0; i < 2; ++i) {
    TGraphAxis& a = Axis(i);
    a.LogScale = Settings(i).Log;
    a.SetRange(start[i], end[i]);
    // Drawn apart from the labels, every character kept.
    a.Title = Settings(i).Title.toUtf8().toStdString();
  }
  ApplyLook();
  Changed();
}

void PlotWidgetPrivate::Prepare() {
  if (!Margins && MeasuredMargins() != LaidOut) LayoutAxes();
}

void PlotWidgetPrivate::AxisSettingChanged(int Index) {
  if (!HasAxes()) return;
  TGraphAxis& a = Axis(Index);
  const TAxisSettings& s = Settings(Index);
  // The axis counts labelled positions.
  a.Divisions = s.Divisions + 1.0;
  a.LogScale = s.Log;
  a.SetRange(a.RangeStart(), a.RangeEnd());
  Changed();
}

}  // namespace korvane
