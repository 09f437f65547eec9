// Form descriptions: a component, its stored published properties and the
// components it owns, as plain text. Programs carry them as strings.
//
//   korvane form 1
//   # a comment line
//   TForm1 Form1 {
//     Caption = "Form1"
//     Color = clBtnFace
//     Font = {
//       Name = "MS Sans Serif"
//       Height = -11
//     }
//     OnCreate = FormCreate
//     TNumStrCt Format1 {
//       DecSeparator = ','
//       DefaultDec = true
//     }
//     TRealEdit yEnd {
//       Value = 10
//       FormatControl = Format1
//       Anchors = [akLeft, akTop]
//       OnEnterPress = EditEnter
//     }
//   }
//
// The first line names the format and its version. A block "Class Name {"
// ... "}" describes one component (the name may be left out for an unnamed
// one); the blocks inside it describe the components it owns. A line
// "Property = value" gives one stored property, in the order of the class's
// property list; "Property = {" ... "}" gives the stored properties of a
// nested object. Lines are indented by two spaces a level (any blanks are
// accepted); blank lines and lines starting with "#" are skipped.
//
// Values:
//   integers      -11, 200
//   reals         10, 0.1, 1.5e-300, -0, inf, -inf, nan (the shortest
//                 decimal text that reads back as the same bits; "." point)
//   Booleans      true, false
//   characters    'x', ',', '\'', '\\', '\xA0' (any byte: \xHH, \n, \r, \t)
//   texts         "MS Sans Serif", "a \"b\"\n" (escapes as for characters;
//                 bytes outside 0x20..0x7E are written \xHH)
//   enumerations  ffGeneral
//   sets          [akLeft, akTop], []
//   colours       a registered name (clBtnFace), or 0x00BBGGRR (the 32-bit
//                 value in hexadecimal, red in the low byte)
//   references    Format1, Panel1.Edit2 (the path of names below the root,
//                 or the root's own name), nil
//   events        the name of a published method of the root class, nil
// Names of properties, enumeration values, colours and methods compare
// without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "rtl/Component.h"
#include "rtl/Properties.h"

namespace korvane {

// The first line of every description.
inline constexpr std::string_view DescriptionHeader = "korvane form 1";

// The deepest nesting of blocks (components and property blocks, the root
// counting as one) that a description may have; a real form stays far below.
inline constexpr int DescriptionNestingLimit = 256;

// Writes Root with everything that its storing rules say is stored, and the
// components it owns (unless its class does not store owned components).
// Raises EWriteError for an owned component of an unregistered class, a
// name that is not an identifier, or a reference to a component that cannot
// be named from Root.
std::string WriteDescription(TComponent& Root);

// Reads a description into an existing root of the class the description
// names (a form created in code that reads its own description): sets its
// name and properties and creates the components it owns. A block naming a
// component that its owner already has (made by a constructor) fills that
// component. Raises EReadError naming the line for anything malformed or
// unknown; the components created by the read are destroyed again then.
void ReadDescription(std::string_view Text, TComponent& Root);

// Creates the root component of a description by its registered class,
// owned by Owner (nullptr: the caller owns it), and reads the description
// into it. On error nothing stays created.
TComponent* CreateFromDescription(std::string_view Text, TComponent* Owner);

}  // namespace korvane
