/*
 * Asks the person through Qt message boxes, file dialogs and a print dialog, or through a handler
 * installed in their place. ShowMessage, MessageDlg and the checks of the file dialogs share
 * ShowMessageBox, so one message handler answers them all. A file dialog gets a name from Qt or
 * from a TFileDialogSession, and both ways end in Accept, which completes, checks and stores it.
 * The print dialog works on the program's shared printer. The three handlers are globals, and an
 * empty one selects the Qt dialog.
 */
#include "vcl/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "vcl/Environment.h"
#include "vcl/Latin1Text.h"
#include "vcl/Printers.h"

namespace korvane {

namespace {

TMessageBoxHandler GHandler;
TFileDialogHandler GFileDialogHandler;
TPrintDialogHandler GPrintDialogHandler;

// Turns the requested buttons into Qt flags with one table, then reads the same table backwards to
// turn the clicked button into a TModalResult.
TModalResult DefaultMessageBox(const TMessageBoxRequest& R) {
  EnsureQtApplication();
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (R.Type) {
    case mtWarning: icon = QMessageBox::Warning; break;
    case mtError: icon = QMessageBox::Critical; break;
    case mtInformation: icon = QMessageBox::Information; break;
    case mtConfirmation: icon = QMessageBox::Question; break;
    case mtCustom: break;
  }
  struct TMap {
    TMsgDlgBtn Btn;
    QMessageBox::StandardButton Qt;
    TModalResult Result;
  };
  static const TMap map[] = {
      {mbYes, QMessageBox::Yes, mrYes},         {mbNo, QMessageBox::No, mrNo},
      {mbOK, QMessageBox::Ok, mrOk},            {mbCancel, QMessageBox::Cancel, mrCancel},
      {mbAbort, QMessageBox::Abort, mrAbort},   {mbRetry, QMessageBox::Retry, mrRetry},
      {mbIgnore, QMessageBox::Ignore, mrIgnore}, {mbAll, QMessageBox::YesToAll, mrAll},
      {mbNoToAll, QMessageBox::NoToAll, mrNoToAll}, {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
      {mbHelp, QMessageBox::Help, mrNone},
  };
  QMessageBox::StandardButtons buttons;
  for (const TMap& m : map) {
    if (R.Buttons.Contains(m.Btn)) buttons |= m.Qt;
  }
  // An empty set still gets a button to close the box with. This OK is not in R.Buttons, so the
  // loop below finds no row for it and the last line returns mrOk.
  if (buttons == QMessageBox::NoButton) buttons = QMessageBox::Ok;
  QMessageBox box(icon, Latin1(R.Caption), Latin1(R.Text), buttons);
  const int answer = box.exec();
  // mbAll and mbYesToAll share one Qt button, so the row must also have been requested: with
  // mbYesToAll alone, the mbAll row is passed over and the answer is mrYesToAll.
  for (const TMap& m : map) {
    if (answer == m.Qt && R.Buttons.Contains(m.Btn)) return m.Result;
  }
  return answer == QMessageBox::Ok ? mrOk : mrCancel;
}

}  // namespace

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler) {
  // The old handler is moved out before the new one takes its place, so the caller can pass the
  // returned value back later to restore it.
  TMessageBoxHandler previous = std::move(GHandler);
  GHandler = std::move(Handler);
  return previous;
}

TModalResult ShowMessageBox(const TMessageBoxRequest& Request) {
  if (GHandler) return GHandler(Request);
  return DefaultMessageBox(Request);
}

void ShowMessage(const std::string& Msg) {
  TMessageBoxRequest r;
  r.Text = Msg;
  r.Caption = Environment().Title();
  r.Type = mtCustom;
  r.Buttons = TMsgDlgButtons{mbOK};
  ShowMessageBox(r);
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int32_t /*HelpCtx*/) {
  TMessageBoxRequest r;
  r.Text = Msg;
  switch (DlgType) {
    case mtWarning: r.Caption = "Warning"; break;
    case mtError: r.Caption = "Error"; break;
    case mtInformation: r.Caption = "Information"; break;
    case mtConfirmation: r.Caption = "Confirm"; break;
    case mtCustom: r.Caption = Environment().Title(); break;
  }
  r.Type = DlgType;
  r.Buttons = Buttons;
  return ShowMessageBox(r);
}

// ---------------------------------------------------------------------------
// File dialogs

std::vector<TFileFilter> ParseFileFilter(const std::string& Filter) {
  std::vector<std::string> parts;
  size_t from = 0;
  if (!Filter.empty()) {
    for (;;) {
      const size_t bar = Filter.find('|', from);
      parts.push_back(Filter.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
  }
  std::vector<TFileFilter> result;
  // Takes the pieces in pairs, and a pair needs both halves: "A|*.a|B" is cut into three pieces
  // and gives one entry, as B has no mask. "A|" does give an entry, with an empty mask.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) result.push_back(TFileFilter{parts[i], parts[i + 1]});
  return result;
}

std::string AddDefaultExt(const std::string& Name, const std::string& Ext) {
  std::string ext = Ext;
  // Both "BMP" and ".BMP" are allowed, and the dot is put back when the name is built.
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  if (ext.empty() || Name.empty()) return Name;
  // Only the last part is examined, so a dot in a folder name does not count: "/v1.2/pic" becomes
  // "/v1.2/pic.BMP".
  const size_t slash = Name.find_last_of('/');
  const std::string last = slash == std::string::npos ? Name : Name.substr(slash + 1);
  if (last.empty()) return Name;  // a folder
  // The search starts at the second character, so ".setup" counts as having no extension and
  // becomes ".setup.BMP", while "pic." keeps its bare dot.
  if (last.find('.', 1) != std::string::npos) return Name;
  return Name + "." + ext;
}

TFileDialogHandler SetFileDialogHandler(TFileDialogHandler Handler) {
  TFileDialogHandler previous = std::move(GFileDialogHandler);
  GFileDialogHandler = std::move(Handler);
  return previous;
}

TFileDialogSession::TFileDialogSession(TOpenDialog& ADialog)
    : FDialog(&ADialog), FTyped(ADialog.FileName()) {}

void TFileDialogSession::SelectFilter(int32_t Index) {
  if (Index == FDialog->FilterIndex()) return;
  // The index is set before the event runs, so that its handler reads the new filter.
  FDialog->SetFilterIndex(Index);
  FDialog->DoTypeChange();
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

TOpenDialog::~TOpenDialog() = default;

void TOpenDialog::DoTypeChange() {
  if (OnTypeChange) OnTypeChange(this);
}

bool TOpenDialog::Accept(std::string Name) {
  if (Name.empty()) return false;
  // The extension comes first, so that the checks and the prompt concern the file that will really
  // be used: "pic" may be free while "pic.BMP" exists.
  Name = AddDefaultExt(Name, FDefaultExt);
  const bool exists = QFileInfo::exists(Latin1(Name));
  if (SaveMode() && exists && FOptions.Contains(ofOverwritePrompt)) {
    const TModalResult answer =
        MessageDlg(Name + " already exists.\nDo you want to replace it?", mtWarning,
                   TMsgDlgButtons{mbYes, mbNo});
    if (answer != mrYes) return false;
  }
  if (!SaveMode() && !exists && FOptions.Contains(ofFileMustExist)) {
    MessageDlg(Name + "\nFile not found.\nPlease verify the correct file name was given.",
               mtWarning, TMsgDlgButtons{mbOK});
    return false;
  }
  // Reached only when the checks have passed; a refused name leaves the earlier FileName in place.
  FFileName = Name;
  return true;
}

bool TOpenDialog::Execute() {
  if (OnShow) OnShow(this);
  bool result;
  if (GFileDialogHandler) {
    // Runs a copy, so the handler may install another one during the call without destroying the
    // function that is running.
    const TFileDialogHandler handler = GFileDialogHandler;
    TFileDialogSession session(*this);
    // Accept runs only when the handler returned true. A refusal ends Execute with false here,
    // while the Qt dialog is shown again.
    result = handler(session) && Accept(session.TypedFileName());
  } else {
    result = ExecuteWithQt();
  }
  if (OnClose) OnClose(this);
  return result;
}

bool TOpenDialog::ExecuteWithQt() {
  EnsureQtApplication();
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(SaveMode() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(SaveMode() ? QFileDialog::AnyFile
                                : (FOptions.Contains(ofFileMustExist) ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile));
  // Overwriting is asked for by Accept, through the message box hook.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setSizeGripEnabled(FOptions.Contains(ofEnableSizing));
  if (!FTitle.empty()) dialog.setWindowTitle(Latin1(FTitle));
  const std::vector<TFileFilter> filters = ParseFileFilter(FFilter);
  QStringList names;
  for (const TFileFilter& f : filters) {
    QString masks = Latin1(f.Mask);
    // Qt separates the patterns of a name filter with spaces: "*.a;*.b" under the name N becomes
    // "N (*.a *.b)".
    masks.replace(u';', u' ');
    names << Latin1(f.Name) + QStringLiteral(" (") + masks + u')';
  }
  if (!names.isEmpty()) {
    dialog.setNameFilters(names);
    // FilterIndex counts from 1 and is not checked when set, so it is brought into range before it
    // indexes the list: with two filters, 0 selects the first and 9 the second.
    const int index = std::clamp<int>(FFilterIndex, 1, static_cast<int>(names.size()));
    dialog.selectNameFilter(names[index - 1]);
  }
  const QFileInfo current(Latin1(FFileName));
  // InitialDir wins over the folder of FileName, which is used only if it exists.
  if (!FInitialDir.empty()) {
    dialog.setDirectory(Latin1(FInitialDir));
  } else if (!FFileName.empty() && current.dir().exists()) {
    dialog.setDirectory(current.dir());
  }
  if (!FFileName.empty()) dialog.selectFile(current.fileName());
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& Name) {
    // An unknown name gives -1 + 1 = 0, which the next line ignores along with a repeated choice.
    const auto index = static_cast<int32_t>(names.indexOf(Name)) + 1;
    if (index <= 0 || index == FFilterIndex) return;
    FFilterIndex = index;
    // The slot is called from Qt's event loop, which exceptions must not pass through, so they are
    // reported here and the dialog stays open.
    try {
      DoTypeChange();
    } catch (const std::exception& E) {
      Environment().HandleException(E);
    }
  });
  // A name that Accept refuses brings the dialog back; only cancelling or an empty selection ends
  // the loop with false.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    if (const auto index = static_cast<int32_t>(names.indexOf(dialog.selectedNameFilter())) + 1;
        index > 0) {
      FFilterIndex = index;
    }
    if (Accept(FromQt(files.front()))) return true;
  }
}

// ---------------------------------------------------------------------------
// Print dialog

TPrintDialogHandler SetPrintDialogHandler(TPrintDialogHandler Handler) {
  TPrintDialogHandler previous = std::move(GPrintDialogHandler);
  GPrintDialogHandler = std::move(Handler);
  return previous;
}

bool TPrintDialog::Execute() {
  TPrinter* printer = Printer();
  if (OnShow) OnShow(this);
  bool result;
  if (GPrintDialogHandler) {
    const TPrintDialogHandler handler = GPrintDialogHandler;
    result = handler(*this, *printer);
  } else {
    QPrinter* q = printer->QtPrinter();
    if (FCopies > 0) q->setCopyCount(FCopies);
    q->setCollateCopies(FCollate);
    if (FMinPage > 0 || FMaxPage > 0) q->setFromTo(FFromPage, FToPage);
    // The dialog edits the shared printer itself, so later printing uses the choices without a
    // further step.
    QPrintDialog dialog(q);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    // poDisablePrintToFile overrides poPrintToFile when both are set.
    if (FOptions.Contains(poPrintToFile) && !FOptions.Contains(poDisablePrintToFile)) {
      options |= QAbstractPrintDialog::PrintToFile;
    }
    if (FOptions.Contains(poPageNums)) options |= QAbstractPrintDialog::PrintPageRange;
    if (FOptions.Contains(poSelection)) options |= QAbstractPrintDialog::PrintSelection;
    options |= QAbstractPrintDialog::PrintCollateCopies;
    dialog.setOptions(options);
    if (FMinPage > 0 || FMaxPage > 0) dialog.setMinMax(FMinPage, FMaxPage);
    result = dialog.exec() == QDialog::Accepted;
    // After a cancel the fields keep their values. After a confirmation FCopies holds the actual
    // count, so the next Execute presets that number even if it was 0 before.
    if (result) {
      FCopies = q->copyCount();
      FCollate = q->collateCopies();
      FFromPage = q->fromPage();
      FToPage = q->toPage();
      // A PDF target is recognised by its output file name, which is empty when printing goes to a
      // device.
      FPrintToFile = !q->outputFileName().isEmpty();
      switch (q->printRange()) {
        case QPrinter::Selection: FPrintRange = prSelection; break;
        case QPrinter::PageRange: FPrintRange = prPageNums; break;
        default: FPrintRange = prAllPages; break;
      }
    }
  }
  if (OnClose) OnClose(this);
  return result;
}

}  // namespace korvane
