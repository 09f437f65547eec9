// A form's Enter and Escape that no control took: they click the form's
// default and cancel buttons. This part of the form knows the push button,
// whose own click goes to the form it stands on.
#include <Qt>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace korvane {

bool TCustomForm::DialogKey(int QtKey) {
  const bool escape = QtKey == Qt::Key_Escape;
  const bool enter = QtKey == Qt::Key_Return || QtKey == Qt::Key_Enter;
  if (!escape && !enter) return false;
  // The first button, in the order of the controls, that takes the key.
  std::vector<TWinControl*> todo{this};
  while (!todo.empty()) {
    TWinControl* w = todo.front();
    todo.erase(todo.begin());
    for (int i = 0; i < w->ControlCount(); ++i) {
      TControl* c = w->Controls(i);
      if (auto* b = dynamic_cast<TButton*>(c)) {
        if ((escape ? b->Cancel() : b->Default()) && b->Showing() && b->Enabled()) {
          b->Click();
          return true;
        }
      }
      if (auto* child = dynamic_cast<TWinControl*>(c)) todo.push_back(child);
    }
  }
  return false;
}

}  // namespace korvane
