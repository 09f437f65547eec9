// The form-description reader with every registered class: any text gives
// a component tree or an EReadError, never a crash or a leak. A tree that
// was read keeps the sharing rule of format links (a holder naming a
// controller holds its format object), and is written and read once more.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "FuzzInput.h"
#include "complex/panels/ComplexPanel.h"
#include "graph/frame/ImageFrame.h"
#include "numstrct/FormatComponent.h"
#include "realedit/RealEdit.h"
#include "rtl/Exceptions.h"
#include "rtl/FormDescription.h"
#include "vcl/ControlProperties.h"
#include "vcl/Forms.h"

using namespace korvane;

namespace {

void CheckSharing(const TComponent& C) {
  if (const auto* h = dynamic_cast<const IFormatHolder*>(&C)) {
    if (TComponent* controller = h->FormatControl()) {
      const auto* ch = dynamic_cast<const IFormatHolder*>(controller);
      if (ch == nullptr || ch->HeldFormat() != h->HeldFormat()) {
        fuzz::Fail("a holder does not hold its controller's format object");
      }
    }
  }
  for (int i = 0; i < C.ComponentCount(); ++i) CheckSharing(*C.Components(i));
}

std::unique_ptr<TComponent> Read(std::string_view Text) {
  try {
    return std::unique_ptr<TComponent>(CreateFromDescription(Text, nullptr));
  } catch (const Exception&) {
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  EnsureQtApplication();
  RegisterControlProperties();
  RegisterFormatProperties();
  RegisterRealEditProperties();
  RegisterComplexPanelProperties();
  RegisterImageFrameProperties();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  std::unique_ptr<TComponent> root = Read(text);
  if (root == nullptr) return 0;
  CheckSharing(*root);
  std::string written;
  try {
    written = WriteDescription(*root);
  } catch (const Exception&) {
    return 0;
  }
  root.reset();
  if (auto again = Read(written)) CheckSharing(*again);
  return 0;
}
