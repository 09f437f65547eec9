// A script of operations on format holders sharing formats: number format
// components, number edits and complex panels, created into three owners or
// none, linked, unlinked, moved to other owners, destroyed alone or with
// their owner, placed into plain Qt widgets that may go first, given a
// next control and assigned to one another. After every step the sharing
// rule is checked: a holder that names a controller names a living one and
// holds that controller's format object, the links form no ring, and every
// next control named is alive. Any byte string is a valid script; a broken
// rule stops the run (Fail). Used by the fuzz target format_links and by the
// property test that runs random scripts from a fixed seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvane::fuzz {

// Runs Script; returns the number of steps run.
size_t RunFormatLinkScript(std::span<const uint8_t> Script);

// The operations, as the first byte of a step (modulo the count).
enum TLinkOp : uint8_t {
  loCreate,  // kind, owner (3: none)
  loLink,  // holder or panel, target
  loUnlink,  // holder or panel
  loLinkSelf,  // holder or panel
  loReown,  // item, owner (3: leave the owner)
  loDestroy,  // item
  loDestroyOwner,  // owner
  loSettings,  // target, precision
  loValue,  // edit, value
  loPlaceInWidget,  // control, how (even: SetParentWidget, odd: a layout)
  loDestroyWidget,  //
  loNextOnEnter,  // edit, control (none when out of range)
  loAssign,  // item, target
  loCount
};

}  // namespace korvane::fuzz
