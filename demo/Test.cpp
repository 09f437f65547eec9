// The demonstration program: the main form with its plot, and the two print
// forms, which stay hidden. It takes no arguments and ends when the main
// form closes.
#include <exception>

#include "demo/TestUnit.h"
#include "graph/frame/ImagePrintUnit.h"
#include "graph/frame/PrintScalingUnit.h"
#include "vcl/Forms.h"

int main() {
  using namespace korvane;
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(PrintScalingDialog);
    Application->CreateForm(ImagePrintForm);
    Application->Run();
  } catch (const std::exception& E) {
    // A form that cannot be made: reported like any other error, then the
    // program ends.
    Application->ShowException(E);
    return 1;
  }
  return 0;
}
