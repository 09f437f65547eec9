#include "vcl/Dialogs.h"

#include <QMessageBox>

#include "vcl/Forms.h"

namespace korvane {

namespace {

TMessageBoxHandler GHandler;

QString Latin1(const std::string& S) {
  return QString::fromLatin1(S.data(), static_cast<qsizetype>(S.size()));
}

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
  if (buttons == QMessageBox::NoButton) buttons = QMessageBox::Ok;
  QMessageBox box(icon, Latin1(R.Caption), Latin1(R.Text), buttons);
  const int answer = box.exec();
  for (const TMap& m : map) {
    if (answer == m.Qt && R.Buttons.Contains(m.Btn)) return m.Result;
  }
  return answer == QMessageBox::Ok ? mrOk : mrCancel;
}

}  // namespace

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler) {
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
  r.Caption = Application->Title();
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
    case mtCustom: r.Caption = Application->Title(); break;
  }
  r.Type = DlgType;
  r.Buttons = Buttons;
  return ShowMessageBox(r);
}

}  // namespace korvane
