// The environment of the lower controls: the application's once the library
// is loaded, another one while a host installs it, the plain one without.
#include <gtest/gtest.h>

#include <QPushButton>
#include <stdexcept>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "vcl/Environment.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace korvane {
namespace {

using testing::TMessageLog;

// A host's environment, installed for as long as it lives.
class THostEnvironment final : public TEnvironment {
 public:
  // SetEnvironment returns the environment it replaces, which the destructor installs again. Hosts
  // that overlap must end in reverse order.
  THostEnvironment() : FPrevious(SetEnvironment(this)) {}
  ~THostEnvironment() { SetEnvironment(FPrevious); }
  // A copy would put the former environment back a second time when it ends.
  THostEnvironment(const THostEnvironment&) = delete;
  THostEnvironment& operator=(const THostEnvironment&) = delete;

  int32_t ScreenWidth() override { return 1000; }
  int32_t ScreenHeight() override { return 700; }
  int32_t PixelsPerInch() override { return 120; }
  // Keeps the text only, as the exception itself ends with its handler.
  void HandleException(const std::exception& E) override { Errors.push_back(E.what()); }
  std::string Title() override { return "Host"; }
  bool ShowHint() override { return Hints; }

  std::vector<std::string> Errors;
  bool Hints = false;

 private:
  TEnvironment* FPrevious;
};

// A button whose click handler fails, clicked the way Qt clicks it.
void ClickFailingButton(TWinControl& Parent) {
  // The button is local, so it is gone from Parent when the function returns.
  TButton button(&Parent);
  button.SetParent(&Parent);
  button.OnClick = [](TObject*) { throw std::runtime_error("click failed"); };
  // The library has to catch the exception before it passes back through Qt's signal code. A
  // normal return from here shows that it does.
  static_cast<QPushButton*>(button.Handle())->click();
}

TEST(Environment, TheApplicationIsTheEnvironmentOnceTheLibraryIsLoaded) {
  TMessageLog log;
  TForm form(nullptr);
  std::string caught;
  Application->OnException = [&](TObject*, const std::exception& E) { caught = E.what(); };
  ClickFailingButton(form);
  Application->OnException = nullptr;
  EXPECT_EQ(caught, "click failed");

  Application->SetTitle("Plotter");
  ShowMessage("Saved");
  // The title belongs to the whole program, so it is set back for the tests that follow.
  Application->SetTitle("Korvane");
  ASSERT_EQ(log.Requests.size(), 1u);
  EXPECT_EQ(log.Requests[0].Caption, "Plotter");
}

TEST(Environment, AnInstalledEnvironmentServesFontsControlsAndDialogs) {
  TMessageLog log;
  TForm form(nullptr);
  THostEnvironment host;

  TFont font;
  font.SetSize(10);
  EXPECT_EQ(font.PixelsPerInch(), 120);
  // A point is 1/72 inch: 10 * 120 / 72 = 16.67, rounded to 17. The minus sign marks a height
  // given by character size.
  EXPECT_EQ(font.Height(), -17);  // 10 points at 120 pixels per inch
  EXPECT_EQ(Screen->PixelsPerInch(), 120);
  EXPECT_EQ(Screen->Width(), 1000);
  EXPECT_EQ(Screen->Height(), 700);

  ClickFailingButton(form);
  EXPECT_EQ(host.Errors, std::vector<std::string>{"click failed"});

  ShowMessage("Saved");
  ASSERT_EQ(log.Requests.size(), 1u);  // the application's report showed no box
  EXPECT_EQ(log.Requests[0].Caption, "Host");

  TButton button(&form);
  button.SetParent(&form);
  button.SetShowHint(true);
  button.SetHint("Save|Save the graph");
  // The button allows hints but the environment does not, so there is no tooltip.
  EXPECT_EQ(button.Handle()->toolTip(), "");
  host.Hints = true;
  // Set anew after the switch. Only the part before the bar becomes the tooltip.
  button.SetHint("Print|Print the graph");
  EXPECT_EQ(button.Handle()->toolTip(), "Print");
}

TEST(Environment, ThePlainOneWritesErrorsToStandardError) {
  // Null selects the plain environment. The former one is kept and put back before the values read
  // from the plain one are checked.
  TEnvironment* application = SetEnvironment(nullptr);
  TEnvironment& plain = Environment();
  ::testing::internal::CaptureStderr();
  plain.HandleException(std::runtime_error("lost"));
  const std::string written = ::testing::internal::GetCapturedStderr();
  const std::string title = plain.Title();
  const bool hints = plain.ShowHint();
  const int32_t ppi = plain.PixelsPerInch();
  // The return value shows that null stood for the very object Environment() gave.
  EXPECT_EQ(SetEnvironment(application), &plain);

  EXPECT_EQ(written, "lost\n");
  EXPECT_EQ(title, "Korvane");
  EXPECT_TRUE(hints);
  EXPECT_EQ(ppi, 96);  // the offscreen platform's screen
}

}  // namespace
}  // namespace korvane
