// The Encapsulated PostScript writer of the plot frame: one module-level
// output file and coordinate transform, shared by the frame and its axes,
// and the primitives that write PostScript text into that file. Only one
// EPS file is written at a time; every primitive is used between
// PSWriteHeader and PSWriteTrailer.
//
// Coordinates given to the primitives are picture pixels (column, row as
// extended reals). The page is scaled by 0.04, so one EPS unit is 1/25 of a
// PostScript point; PSScale units make one picture pixel.
//
// The file replaces its target only when PSWriteTrailer completes it; any
// failed write raises EInOutError and leaves an earlier file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "graph/KorvanePlotExport.h"
#include "rtl/SafeFile.h"
#include "rtl/Types.h"

namespace korvane {

// ---------------------------------------------------------------------------
// Writer state. All start at zero; PSWriteHeader sets the transform,
// PSSetFont the font sizes (which keep their values across files).

extern KORVANE_PLOT_EXPORT TSafeFile PSFile;
// EPS units per picture pixel; also the line width.
extern KORVANE_PLOT_EXPORT int32_t PSScale;
// EPS coordinates of picture column 0 and row 0 (EPS y grows upward).
extern KORVANE_PLOT_EXPORT int32_t PSOriginX;
extern KORVANE_PLOT_EXPORT int32_t PSOriginY;
// Pixel height of the font last set (absolute value), and that times PSScale.
extern KORVANE_PLOT_EXPORT int32_t PSFontHeight;
extern KORVANE_PLOT_EXPORT int32_t PSFontSize;

// ---------------------------------------------------------------------------
// Primitives.

// Pixel * Scale rounded, halves to even in 64 bits, held within
// +-PSUnitLimit (so that adding an origin cannot overflow); not a number
// gives 0. A picture coordinate in EPS units, before the page origin.
inline constexpr int64_t PSUnitLimit = int64_t{1} << 62;
KORVANE_PLOT_EXPORT int64_t PSUnits(Extended Pixel, int32_t Scale);

// A point in EPS units before the page origin: PSUnits of the column and of
// the row.
struct TPSUnits {
  int64_t X = 0;
  int64_t Y = 0;
  friend bool operator==(const TPSUnits&, const TPSUnits&) = default;
};

// The path of one run of points: " X Y m" at the first, " X Y l" at each
// following one, with X = PSOriginX + P.X and Y = PSOriginY - P.Y, as
// PSMoveTo and PSLineTo write them. No line end.
KORVANE_PLOT_EXPORT void PSWriteRun(std::span<const TPSUnits> Points);

// " X Y" with X = round(x * PSScale) + PSOriginX and Y = PSOriginY -
// round(y * PSScale), rounding halves to even in 64 bits. A coordinate that
// is not a number counts as 0; products beyond +-2^62 are held there.
KORVANE_PLOT_EXPORT void PSPoint(Extended X, Extended Y);
// PSPoint, then " m" / " l". No line end.
KORVANE_PLOT_EXPORT void PSMoveTo(Extended X, Extended Y);
KORVANE_PLOT_EXPORT void PSLineTo(Extended X, Extended Y);
inline void PSMoveTo(TPoint P) { PSMoveTo(P.X, P.Y); }
inline void PSLineTo(TPoint P) { PSLineTo(P.X, P.Y); }

// " r g b srgb" and a line end: each channel / 255 with 4 decimals, red in
// a field of 6, green and blue in fields of 7. A system colour (high bit
// set), clNone and clDefault are written as the plain colour the picture
// paints for them (ColorToRGB).
KORVANE_PLOT_EXPORT void PSSetColor(TColor Color);

// PSFontHeight := |Height| (Height 0: the picture's default pixel size,
// DefaultFontPixelHeight), PSFontSize := PSFontHeight * PSScale; writes
// " (Name) ff <PSFontSize> scf sf" and a line end, the size at least 1. A
// name longer than PSFontNameLimit is written as PSFallbackFont.
KORVANE_PLOT_EXPORT void PSSetFont(const std::string& Name, int32_t Height);

// As PSSetFont, for a font whose texts are Latin-1: the font is written
// with the ISO Latin-1 encoding (PostScript's own fonts show the bytes above
// 127 as other characters otherwise). The same line with the encoding
// between "ff" and the size.
void PSSetLatin1Font(const std::string& Name, int32_t Height);

// The longest font name PostScript readers take: the language's limit on
// the length of a name (Ghostscript stops at about 2,000 characters).
inline constexpr size_t PSFontNameLimit = 127;
// The font of a name beyond it: the standard face nearest to the frame's
// Times New Roman.
inline constexpr const char* PSFallbackFont = "Times-Roman";

// Text whose top-left corner is at (X, Y): PSMoveTo(X, Y + PSFontHeight),
// then " (Text) sh" and a line end.
KORVANE_PLOT_EXPORT void PSShowText(const std::string& Text, Extended X, Extended Y);

// ---------------------------------------------------------------------------
// Plain writing into PSFile, for the groups the axes write.

KORVANE_PLOT_EXPORT void PSWrite(std::string_view Text);
// Appends Text and the line end CR LF.
KORVANE_PLOT_EXPORT void PSWriteLn(std::string_view Text = {});
// The decimal integer, "-" when negative, no blanks.
KORVANE_PLOT_EXPORT void PSWriteInt(int64_t Value);
// The text as a PostScript string: "(", the escaped text, ")".
KORVANE_PLOT_EXPORT void PSWriteString(std::string_view Text);

// The body of a PostScript string that shows Text byte for byte: "(", ")"
// and "\" get a backslash before them, and bytes below 32 or above 126 are
// written as "\ooo" (three octal digits), so that the file stays plain text
// and no label can end its string early.
KORVANE_PLOT_EXPORT std::string PSEscapeText(std::string_view Text);

// ---------------------------------------------------------------------------
// The page.

struct TPSPage {
  // Width of the primary display in pixels; a picture as wide as the screen
  // becomes about 8 inches wide. Not positive: the picture's own width is
  // taken instead.
  int32_t ScreenWidth = 0;
  // The picture's size in pixels (negative counts as 0).
  int32_t Width = 0;
  int32_t Height = 0;
  // The frame's font and its colour.
  std::string FontName;
  int32_t FontHeight = 0;
  TColor FontColor = 0;
  // The text after "%%CreationDate: "; when not set, the current local date
  // and time as the default date-time text.
  std::optional<std::string> CreationDate;
};

// Sets PSScale = 14400 div screen width, PSOriginX (picture centred 4 inches
// from the left, left edge at 0 when wider than 8 inches) and PSOriginY
// (centre 5 inches above the bottom, bottom edge at 0 when taller than 10
// inches). A picture whose page would not fit 32-bit coordinates raises
// Exception and leaves the transform as it was.
KORVANE_PLOT_EXPORT void PSSetTransform(int32_t ScreenWidth, int32_t Width, int32_t Height);

// Sets the transform, starts the file FileName and writes the header: the
// comments with title (the name without its folder), creation date and
// bounding box, the dictionary of short procedure names, the page scale,
// the line width, the font and colour of Page, and an empty line.
KORVANE_PLOT_EXPORT void PSWriteHeader(const std::string& FileName, const TPSPage& Page);

// Writes "showpage", "end", "grestore" and completes the file: it now
// replaces any earlier file of that name.
KORVANE_PLOT_EXPORT void PSWriteTrailer();

// Drops a file that is being written (after an error on the way); an
// earlier file of that name stays. Never raises.
KORVANE_PLOT_EXPORT void PSAbandon() noexcept;

}  // namespace korvane
