/*
 * Asks for the print scaling in a modal dialog, with PrintScale carrying the value both ways.
 * Execute copies the form's value into a new dialog, a choice button overwrites the dialog's copy,
 * and only an mrOk result brings it back to the form. The buttons that FormShow focuses are the
 * ones Loaded has looked up by name.
 */
#include "graph/frame/PrintScalingUnit.h"

#include <memory>

#include "rtl/ClassRegistry.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"
#include "vcl/ControlProperties.h"

namespace korvane {

TPrintScalingDialog* PrintScalingDialog = nullptr;

void TPrintScalingDialog::Register() {
  RunOnce([] {
    RegisterControlProperties();
    Published<TPrintScalingDialog, TForm>()
        .Method("FormShow", &TPrintScalingDialog::FormShow)
        .Method("PropButtonClick", &TPrintScalingDialog::PropButtonClick)
        .Method("PageButtonClick", &TPrintScalingDialog::PageButtonClick)
        .Method("NoButtonClick", &TPrintScalingDialog::NoButtonClick);
    RegisterClass<TPrintScalingDialog>();
  });
}

namespace {
// Registered with the library, so that descriptions naming the class can be
// read before the first dialog is made.
const TRunAtLoad kRegistered(TPrintScalingDialog::Register);
}  // namespace

TPrintScalingDialog::TPrintScalingDialog(TComponent* AOwner) : TForm(AOwner) {
  // Comes before the description is read, because reading it needs the class to be registered;
  // RunOnce makes repeated calls harmless.
  Register();
  InitFromDescription(PrintScalingDialogText);
}

void TPrintScalingDialog::Loaded() {
  TForm::Loaded();
  PropButton = As<TButton>(FindComponent("PropButton"));
  PageButton = As<TButton>(FindComponent("PageButton"));
  NoButton = As<TButton>(FindComponent("NoButton"));
  CancelButton = As<TBitBtn>(FindComponent("CancelButton"));
}

bool TPrintScalingDialog::Execute(TForm* Form) {
  if (Form == nullptr) throw EInvalidCast();
  // Owned by Form, and released here whatever happens.
  std::unique_ptr<TPrintScalingDialog> Dialog(new TPrintScalingDialog(Form));
  Dialog->SetPrintScale(Form->PrintScale());
  // The click handlers change only the dialog's own PrintScale, so on any other result the choice
  // goes away with the dialog.
  if (Dialog->ShowModal() != mrOk) return false;
  Form->SetPrintScale(Dialog->PrintScale());
  return true;
}

void TPrintScalingDialog::FormShow(TObject* /*Sender*/) {
  TButton* Current = nullptr;
  switch (PrintScale()) {
    case poNone: Current = NoButton; break;
    case poProportional: Current = PropButton; break;
    case poPrintToFit: Current = PageButton; break;
  }
  // Current is still null when the value matches no case or its button was not found; the focus is
  // then left alone.
  if (Current != nullptr) SetActiveControl(Current);
}

void TPrintScalingDialog::PropButtonClick(TObject* /*Sender*/) { SetPrintScale(poProportional); }

void TPrintScalingDialog::PageButtonClick(TObject* /*Sender*/) { SetPrintScale(poPrintToFit); }

void TPrintScalingDialog::NoButtonClick(TObject* /*Sender*/) { SetPrintScale(poNone); }

}  // namespace korvane
