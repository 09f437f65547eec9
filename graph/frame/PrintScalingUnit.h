// Unit PrintScalingUnit: the small dialog that asks how a picture is scaled
// on the printed page (proportionally, to the page width, not at all).
#pragma once

#include "graph/KorvanePlotExport.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace korvane {

class KORVANE_PLOT_EXPORT TPrintScalingDialog : public TForm {
  KORVANE_CLASS(TPrintScalingDialog)
 public:
  // The dialog as its description lays it out.
  explicit TPrintScalingDialog(TComponent* AOwner);

  TButton* PropButton = nullptr;
  TButton* PageButton = nullptr;
  TButton* NoButton = nullptr;
  TBitBtn* CancelButton = nullptr;

  // Asks for the scaling of Form's printout: a new dialog owned by Form
  // starts with Form's PrintScale and, when a choice button closes it, puts
  // the choice back into Form. True when a choice was made; Cancel and
  // Escape leave Form as it was. The dialog is released in every case.
  static bool Execute(TForm* Form);

  // Focuses the button of the current choice.
  void FormShow(TObject* Sender);
  // Store their choice in PrintScale (the button's modal result closes the
  // dialog).
  void PropButtonClick(TObject* Sender);
  void PageButtonClick(TObject* Sender);
  void NoButtonClick(TObject* Sender);

  // Registers the class and its published methods (done by the constructor).
  static void Register();

 protected:
  void Loaded() override;
};

// The dialog the program creates at start-up (it stays hidden; Execute
// builds its own each time).
extern KORVANE_PLOT_EXPORT TPrintScalingDialog* PrintScalingDialog;

// The form's description, read by the dialog itself; the plotting library
// does not export it.
extern const char PrintScalingDialogText[];

}  // namespace korvane
