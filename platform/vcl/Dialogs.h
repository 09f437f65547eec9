// Message boxes, the file dialogs and the print dialog. Each kind goes
// through one hook, so that tests answer them without a person.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "vcl/Sets.h"

namespace korvane {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp
};
using TMsgDlgButtons = TEnumSet<TMsgDlgBtn>;

// Answers of modal dialogs.
using TModalResult = int32_t;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

struct TMessageBoxRequest {
  std::string Text;
  std::string Caption;
  TMsgDlgType Type = mtInformation;
  TMsgDlgButtons Buttons{mbOK};
};

// Shows the box and returns the answer (a TModalResult).
using TMessageBoxHandler = std::function<TModalResult(const TMessageBoxRequest&)>;

// Installs Handler for every message box (nullptr: the default, a
// QMessageBox); returns the previous handler.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler);
// Asks the installed handler.
TModalResult ShowMessageBox(const TMessageBoxRequest& Request);

// An information box with an OK button; the caption is the application title.
void ShowMessage(const std::string& Msg);
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int32_t HelpCtx = 0);

// ---------------------------------------------------------------------------
// Dialog components

// A modal dialog of the system, kept as a component with its settings;
// Execute shows it.
class TCommonDialog : public TComponent {
  KORVANE_CLASS(TCommonDialog)
 public:
  using TComponent::TComponent;
  // Shows the dialog; true when the person confirmed it.
  virtual bool Execute() = 0;
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;
};

enum TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
using TOpenOptions = TEnumSet<TOpenOption>;

// One entry of a dialog filter: "Picture Bitmap (BMP)" with "*.BMP".
struct TFileFilter {
  std::string Name;
  std::string Mask;  // patterns separated by ";"
};
// The entries of a filter text "Name|*.ext|Name2|*.ext2;*.ext3" (a name
// without a mask at the end is left out).
std::vector<TFileFilter> ParseFileFilter(const std::string& Filter);
// Name with the default extension Ext ("BMP" or ".BMP") added when the last
// part of Name has none (a dot after its first character); else Name.
std::string AddDefaultExt(const std::string& Name, const std::string& Ext);

// The dialog that chooses a file to open.
class TOpenDialog : public TCommonDialog {
  KORVANE_CLASS(TOpenDialog)
 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  // Shows the dialog. On true FileName is the chosen file (with DefaultExt
  // added when the typed name had no extension) and FilterIndex the filter
  // in force. The handler of SetFileDialogHandler answers instead of a person
  // when there is one.
  bool Execute() override;

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  // The filter in force, from 1.
  int32_t FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int32_t Value) { FFilterIndex = Value; }
  // Without a dot: "BMP".
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }

  // Whether the dialog saves (the save dialog) or opens.
  virtual bool SaveMode() const { return false; }

  // Runs while the dialog is open, when the person picks another filter
  // (FilterIndex is the new one already).
  TNotifyEvent OnTypeChange;

 protected:
  virtual void DoTypeChange();

 private:
  friend class TFileDialogSession;
  bool ExecuteWithQt();
  // The checks after the person confirmed Name; true: accepted.
  bool Accept(std::string Name);

  std::string FFileName;
  std::string FFilter;
  int32_t FFilterIndex = 1;
  std::string FDefaultExt;
  std::string FInitialDir;
  std::string FTitle;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

// The dialog that chooses the file to save to. With ofOverwritePrompt an
// existing file is only taken when the person confirms (a message box,
// "... already exists. Do you want to replace it?", answered Yes).
class TSaveDialog : public TOpenDialog {
  KORVANE_CLASS(TSaveDialog)
 public:
  using TOpenDialog::TOpenDialog;
  bool SaveMode() const override { return true; }
};

// What a person does in an open file dialog, for the dialog handler.
class TFileDialogSession {
 public:
  explicit TFileDialogSession(TOpenDialog& ADialog);
  TOpenDialog& Dialog() const { return *FDialog; }
  // Picks the filter of that index (from 1): FilterIndex changes and
  // OnTypeChange runs (when it is another one).
  void SelectFilter(int32_t Index);
  // Types a name into the name box (the dialog starts with FileName there).
  void TypeFileName(const std::string& Name) { FTyped = Name; }
  const std::string& TypedFileName() const { return FTyped; }

 private:
  TOpenDialog* FDialog;
  std::string FTyped;
};

// Plays the person in file dialogs: true presses Save/Open (the typed name
// is then checked as by the dialog: default extension, overwrite prompt;
// a refused overwrite makes Execute false), false cancels.
using TFileDialogHandler = std::function<bool(TFileDialogSession& Session)>;
// Installs Handler for every file dialog (nullptr: the Qt dialog); returns
// the previous handler.
TFileDialogHandler SetFileDialogHandler(TFileDialogHandler Handler);

enum TPrintRange { prAllPages, prSelection, prPageNums };
enum TPrintDialogOption {
  poPrintToFile,
  poPageNums,
  poSelection,
  poWarning,
  poHelp,
  poDisablePrintToFile
};
using TPrintDialogOptions = TEnumSet<TPrintDialogOption>;

class TPrinter;

// The dialog that chooses and sets up the printer: on true the program's
// printer (Printer()) is configured as chosen, printing into a PDF file when
// the person chose a file.
class TPrintDialog : public TCommonDialog {
  KORVANE_CLASS(TPrintDialog)
 public:
  using TCommonDialog::TCommonDialog;
  // The handler of SetPrintDialogHandler answers instead of a person when
  // there is one.
  bool Execute() override;

  bool Collate() const { return FCollate; }
  void SetCollate(bool Value) { FCollate = Value; }
  // 0: the printer's setting.
  int32_t Copies() const { return FCopies; }
  void SetCopies(int32_t Value) { FCopies = Value; }
  int32_t FromPage() const { return FFromPage; }
  void SetFromPage(int32_t Value) { FFromPage = Value; }
  int32_t ToPage() const { return FToPage; }
  void SetToPage(int32_t Value) { FToPage = Value; }
  int32_t MinPage() const { return FMinPage; }
  void SetMinPage(int32_t Value) { FMinPage = Value; }
  int32_t MaxPage() const { return FMaxPage; }
  void SetMaxPage(int32_t Value) { FMaxPage = Value; }
  TPrintDialogOptions Options() const { return FOptions; }
  void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
  TPrintRange PrintRange() const { return FPrintRange; }
  void SetPrintRange(TPrintRange Value) { FPrintRange = Value; }
  bool PrintToFile() const { return FPrintToFile; }
  void SetPrintToFile(bool Value) { FPrintToFile = Value; }

 private:
  bool FCollate = false;
  int32_t FCopies = 0;
  int32_t FFromPage = 0;
  int32_t FToPage = 0;
  int32_t FMinPage = 0;
  int32_t FMaxPage = 0;
  TPrintDialogOptions FOptions;
  TPrintRange FPrintRange = prAllPages;
  bool FPrintToFile = false;
};

// Plays the person in print dialogs: sets up Printer (an output file, the
// copies, ...) and the dialog's fields, and returns true for Print, false
// for Cancel.
using TPrintDialogHandler = std::function<bool(TPrintDialog& Dialog, TPrinter& Printer)>;
TPrintDialogHandler SetPrintDialogHandler(TPrintDialogHandler Handler);

}  // namespace korvane
