// Which ticks an axis draws: every minor tick, labelled tick and the title
// label, in drawing order, for a label step (ChooseStep,
// graph/axis/AxisStep.h), and the texts they write. The picture and the EPS
// output are laid out from these (AxisGeometry.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph/KorvanePlotExport.h"
#include "graph/axis/AxisModel.h"

namespace korvane {

enum TTickKind : uint8_t { tkMinor, tkLabel, tkTitle };

// Where a tick stands: at the pixel its value maps to, or (for the two end
// labels of an empty range, whose mapping sends every value to the middle of
// the axis) at the start or end point.
enum TTickAnchor : uint8_t { taValue, taStartPoint, taEndPoint };

struct TTickCommand {
  TTickKind Kind;
  Extended Value;
  TTickAnchor Anchor = taValue;
  friend bool operator==(const TTickCommand&, const TTickCommand&) = default;
};

// A run of ticks with more entries than this is left out: it would be far
// denser than the pixels of any axis.
inline constexpr int64_t TickRunLimit = 100000;

// Choices of the tick layout beyond the axis's own fields, all off by
// default (the frame's picture and EPS file).
struct TTickOptions {
  // A logarithmic axis whose labels are whole decades (one every n decades)
  // gets minor ticks at 2 to 9 times each power of ten as well.
  bool DecadeMinors = false;
};

// The tick commands of Axis with the label step Step: the end-labels layout
// when Step.Denom is 0, else the logarithmic layout when LogActive, else
// the linear layout. Without Step, the step the axis holds (ChooseStep has
// run).
std::vector<TTickCommand> LayoutTicks(const TAxisCore& Axis, const TAxisStep& Step,
                                      const TTickOptions& Options = {});
KORVANE_PLOT_INTERNAL std::vector<TTickCommand> LayoutTicks(const TAxisCore& Axis,
                                                            const TTickOptions& Options = {});

// The plain label text of a value: the label format by the float-to-text
// rules (the step's, or the axis's LabelFormat).
std::string LabelText(const TAxisStep& Step, Extended Value);
KORVANE_PLOT_INTERNAL std::string LabelText(const TAxisCore& Axis, Extended Value);

// How a label text is written: as the picture shows it, the exponent
// shortened by TidyExponent ('1E6'), or as formatted ('1,0E+006', the EPS
// file).
enum TLabelForm : uint8_t { lfShortExponent, lfAsFormatted };

// The texts of a tick: Text at the tick end and, for a title label of an
// axis whose labels are centred on their ticks (LabelAlignX other than 0 and
// 1), the title in After, written right after Text on the same line
// (TitleAfter). On the other axes the title stands in Text, before the
// number (labels left of the ticks) or after it (labels right of them). A
// minor tick has no text.
struct TTickTexts {
  std::string Text;
  std::string After;
  bool TitleAfter = false;
};
TTickTexts TickTexts(const TAxisCore& Axis, const TAxisStep& Step, const TTickCommand& Command,
                     TLabelForm Form = lfShortExponent);

}  // namespace korvane
