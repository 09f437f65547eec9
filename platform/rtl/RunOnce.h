// Registration that runs once per process, on first use: the first call
// runs the set-up, calls from other threads meanwhile wait for it, later
// calls do nothing. A set-up that throws runs again at the next call.
//
//   void RegisterMyEdit() {
//     RunOnce([] {
//       Published<TMyEdit, TCustomEdit>().Add<bool>(...);
//       RegisterClass<TMyEdit>();
//     });
//   }
//
// The set-up is a lambda: every lambda expression has a type of its own and
// so a flag of its own.
#pragma once

#include <type_traits>

namespace korvane {

template <class TSetUp>
requires std::is_class_v<TSetUp>
void RunOnce(TSetUp SetUp) {
  static const bool done = (SetUp(), true);
  (void)done;
}

// Runs a registration when the library or program that holds this object
// is loaded, so that form descriptions naming a class can be read before
// the first instance is made. The registration itself runs once, also when
// a constructor calls it first during the start-up of another unit:
//
//   namespace {
//   const TRunAtLoad kRegistered(RegisterMyEdit);
//   }  // namespace
class TRunAtLoad {
 public:
  explicit TRunAtLoad(void (*Register)()) { Register(); }
};

}  // namespace korvane
