// One axis of a plot drawn into a picture control: the axis model (its
// core) with its picture and its own font, painting the layout of its
// ticks, labels, title and axis line (graph/layout/AxisGeometry.h) on the
// picture's canvas and into the EPS file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graph/KorvanePlotExport.h"
#include "graph/axis/AxisModel.h"
#include "rtl/Persistent.h"

namespace korvane {

class TCanvas;
class TFont;
class TImage;

class KORVANE_PLOT_EXPORT TGraphAxis : public TObject {
 public:
  // An axis from AStartPoint (value ARangeStart) to AEndPoint (value
  // ARangeEnd) with ADivisions wanted intervals, ticks of ATickLength pixels
  // (the sign picks the side) and the title ATitle. The font is a copy of
  // the picture canvas's font at this moment.
  TGraphAxis(TImage* AImage, TPoint AStartPoint, TPoint AEndPoint, Extended ARangeStart,
             Extended ARangeEnd, double ADivisions, int32_t ATickLength, const std::string& ATitle);
  ~TGraphAxis() override;

  // The numeric axis: range, mapping and label step. It is what the step
  // choice and the layouts take.
  TAxisCore Core;

  // The picture drawn on and measured with; not owned. Without a picture the
  // axis computes its step but paints nothing.
  TImage* Image;
  // The font of labels and title; its colour is that of the line and ticks.
  TFont* Font;

  // The fields of the axis, each a view of the same field of Core (a
  // reference: reading or writing one reads or writes Core, also through a
  // const axis), so that hosts keep their names.
  TPoint& StartPoint = Core.StartPoint;
  TPoint& EndPoint = Core.EndPoint;
  TPoint& Span = Core.Span;
  uint8_t& LabelAlignX = Core.LabelAlignX;
  uint8_t& LabelAlignY = Core.LabelAlignY;
  int64_t& StepDenom = Core.StepDenom;
  Extended& StepNumer = Core.StepNumer;
  Extended& TickBase = Core.TickBase;
  bool& Ascending = Core.Ascending;
  bool& StepDirty = Core.StepDirty;
  bool& LogActive = Core.LogActive;
  TAxisMap& ToPixel = Core.ToPixel;
  TAxisMap& ToValue = Core.ToValue;
  TPoint& Tick = Core.Tick;
  TPoint& MinorTick = Core.MinorTick;
  std::string& LabelFormat = Core.LabelFormat;
  TPoint& Origin = Core.Origin;
  Extended& ScaleX = Core.ScaleX;
  Extended& ScaleY = Core.ScaleY;
  Extended& RangeMin = Core.RangeMin;
  Extended& RangeMax = Core.RangeMax;
  double& Divisions = Core.Divisions;
  std::string& Title = Core.Title;
  bool& LogScale = Core.LogScale;

  // The operations of the numeric axis (TAxisCore).
  void SetRange(Extended A, Extended B) { Core.SetRange(A, B); }
  Extended ValueToXF(Extended Value) const { return Core.ValueToXF(Value); }
  Extended ValueToYF(Extended Value) const { return Core.ValueToYF(Value); }
  int32_t ValueToX(Extended Value) const { return Core.ValueToX(Value); }
  int32_t ValueToY(Extended Value) const { return Core.ValueToY(Value); }
  Extended XToValue(Extended X) const { return Core.XToValue(X); }
  Extended YToValue(Extended Y) const { return Core.YToValue(Y); }
  Extended RangeStart() const { return Core.RangeStart(); }
  Extended RangeEnd() const { return Core.RangeEnd(); }

  // Paints the axis on the canvas of Image: minor ticks, labelled ticks, the
  // title label and then the axis line, all in the colour of Font. Chooses
  // the step first when the range has changed. Painting changes no field;
  // an empty range drawn with its end labels leaves Origin at the middle of
  // the axis.
  void Draw();

  // The column just outside the axis and its tick labels at row Y, on the
  // left or the right side.
  int32_t LabelOuterX(bool LeftSide, Extended Y);

  // Writes the axis into the EPS file being written (PSFile): a group with
  // the tick line width, the font and colour, the labelled ticks and the
  // title of the picture (no minor ticks, exponents as formatted), and the
  // axis line. Texts are measured on the picture's canvas, whose font
  // becomes the axis font when name or height differ. Draws the axis first
  // when the range has changed.
  void DrawPS();

 private:
  void ChooseStep();
  // The canvas that texts are measured on: the picture's, or (without a
  // picture) one that paints nowhere.
  TCanvas* MeasureCanvas();
  std::unique_ptr<TCanvas> FMeasure;
};

}  // namespace korvane
