// The demonstration program: the main form with its plot, and the two print
// forms, which stay hidden. Started without arguments it ends when the main
// form closes.
//
//   Test                      the program
//   Test --screenshot FILE    shows the main form, writes a picture of its
//                             client area to FILE (PNG), and ends
#include <QImage>
#include <QString>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "demo/TestUnit.h"
#include "graph/frame/ImagePrintUnit.h"
#include "graph/frame/PrintScalingUnit.h"
#include "vcl/Forms.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: Test [--screenshot FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvane;
  std::string screenshot;
  if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0)
    screenshot = argv[2];
  else if (argc != 1)
    return Usage();
  int status = 0;
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(PrintScalingDialog);
    Application->CreateForm(ImagePrintForm);
    if (!screenshot.empty()) {
      // Once the main form is on the screen: its picture, then the end.
      QTimer::singleShot(0, [&] {
        if (!Form1->GetFormImage().save(QString::fromLocal8Bit(screenshot.c_str()), "PNG")) {
          std::fprintf(stderr, "Test: cannot write %s\n", screenshot.c_str());
          status = 1;
        }
        Application->Terminate();
      });
    }
    Application->Run();
  } catch (const std::exception& E) {
    // A form that cannot be made: reported like any other error, then the
    // program ends.
    Application->ShowException(E);
    return 1;
  }
  return status;
}
