// Unit TestUnit: the main form of the demonstration program. A plot frame
// with a linear x axis (0 to 1) and a logarithmic y axis (1 to 10), four
// number edits for the axis ranges, two spin edits for their numbers of
// divisions, an OK button that applies them and a Close button.
//
// The form reads its layout from its description (TestUnit.kform, built
// into the program) when it is created; the create handler then sets up and
// draws the graph.
#pragma once

#include "graph/frame/ImageFrameUnit.h"
#include "realedit/RealEdit.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/Spin.h"

namespace korvane {

class TForm1 : public TForm {
  KORVANE_CLASS(TForm1)
 public:
  // Reads the form's description; FormCreate runs at its end.
  explicit TForm1(TComponent* AOwner);

  // The parts of the form, found by name once the description is read.
  TImageFrame* ImageFrame = nullptr;
  TRealEdit* yEnd = nullptr;
  TRealEdit* yStart = nullptr;
  TSpinEdit* yDiv = nullptr;
  TRealEdit* xStart = nullptr;
  TRealEdit* xEnd = nullptr;
  TSpinEdit* xDiv = nullptr;
  TBitBtn* BitBtn1 = nullptr;  // Close
  TBitBtn* BitBtn2 = nullptr;  // OK

  // Sets up the graph: both axes, the y axis logarithmic from 1 to 10.
  void FormCreate(TObject* Sender);
  // Applies the edits to the axes and redraws: the spin values become the
  // axes' Divisions as they are, the number edits their ranges.
  void BitBtn2Click(TObject* Sender);

 protected:
  void Loaded() override;
};

// The program's main form.
extern TForm1* Form1;

// The form's description (TestUnit.kform, built into the program).
extern const char Form1Text[];

// Registers TForm1 and its handlers for description readers (and the
// classes its description names). Runs once; the constructor calls it.
void RegisterTestUnit();

}  // namespace korvane
