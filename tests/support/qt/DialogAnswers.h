// The person in front of message boxes and file dialogs, played for the
// duration of a test.
#pragma once

#include <utility>
#include <vector>

#include "vcl/Dialogs.h"

namespace korvane::testing {

// Answers every message box with OK and keeps what it was asked.
class TMessageLog {
 public:
  TMessageLog() {
    FPrevious = SetMessageBoxHandler([this](const TMessageBoxRequest& R) {
      Requests.push_back(R);
      return mrOk;
    });
  }
  ~TMessageLog() { SetMessageBoxHandler(FPrevious); }
  TMessageLog(const TMessageLog&) = delete;
  TMessageLog& operator=(const TMessageLog&) = delete;

  std::vector<TMessageBoxRequest> Requests;

 private:
  TMessageBoxHandler FPrevious;
};

// Answers file dialogs through Handler.
class TFileAnswer {
 public:
  explicit TFileAnswer(TFileDialogHandler Handler) {
    FPrevious = SetFileDialogHandler(std::move(Handler));
  }
  ~TFileAnswer() { SetFileDialogHandler(std::move(FPrevious)); }
  TFileAnswer(const TFileAnswer&) = delete;
  TFileAnswer& operator=(const TFileAnswer&) = delete;

 private:
  TFileDialogHandler FPrevious;
};

}  // namespace korvane::testing
