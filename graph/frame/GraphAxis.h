// One axis of a plot drawn into a picture control: the axis model with its
// picture and its own font, painting the layout of its ticks, labels, title
// and axis line (graph/layout/AxisGeometry.h) on the picture's canvas and
// into the EPS file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graph/KorvanePlotExport.h"
#include "graph/axis/AxisModel.h"

namespace korvane {

class TCanvas;
class TFont;
class TImage;

class KORVANE_PLOT_EXPORT TGraphAxis : public TAxisCore {
 public:
  // An axis from AStartPoint (value ARangeStart) to AEndPoint (value
  // ARangeEnd) with ADivisions wanted intervals, ticks of ATickLength pixels
  // (the sign picks the side) and the title ATitle. The font is a copy of
  // the picture canvas's font at this moment.
  TGraphAxis(TImage* AImage, TPoint AStartPoint, TPoint AEndPoint, Extended ARangeStart,
             Extended ARangeEnd, double ADivisions, int32_t ATickLength, const std::string& ATitle);
  ~TGraphAxis() override;

  // The picture drawn on and measured with; not owned. Without a picture the
  // axis computes its step but paints nothing.
  TImage* Image;
  // The font of labels and title; its colour is that of the line and ticks.
  TFont* Font;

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
