// Unit ImagePrintUnit: the plain window that holds a copy of the plot's
// picture while it is printed.
#pragma once

#include "graph/KorvanePlotExport.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace korvane {

class KORVANE_PLOT_EXPORT TImagePrintForm : public TForm {
  KORVANE_CLASS(TImagePrintForm)
 public:
  // The form as its description lays it out.
  explicit TImagePrintForm(TComponent* AOwner);

  // Fills the client area.
  TImage* Image = nullptr;

  // Registers the class (done by the constructor).
  static void Register();

 protected:
  void Loaded() override;
};

// The form the program creates at start-up; while a print runs, the print
// form of that print (nullptr otherwise).
extern KORVANE_PLOT_EXPORT TImagePrintForm* ImagePrintForm;

// The form's description, read by the form itself; the plotting library
// does not export it.
extern const char ImagePrintFormText[];

}  // namespace korvane
