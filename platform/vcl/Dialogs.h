// Message boxes and other modal questions. They all go through one hook, so
// that tests answer them without a person.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vcl/Sets.h"

namespace korvane {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                  mbYesToAll, mbHelp };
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

}  // namespace korvane
