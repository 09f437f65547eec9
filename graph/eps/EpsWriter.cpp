/*
 * Turns picture pixels, colours, fonts and texts into PostScript text and sends it to one shared
 * file object. PSSetTransform keeps the scale and origin in module variables that the point and
 * font writers read, so PSWriteHeader sets them before it creates the file and selects a font.
 * Single points and texts are built in a string and written at once, while PSWriteRun formats long
 * paths straight into the file's buffer. PSWriteTrailer commits the result, and PSAbandon drops it
 * after an error.
 */
#include "graph/eps/EpsWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "graph/eps/PageScale.h"
#include "rtl/DateTimeText.h"
#include "rtl/Exceptions.h"
#include "rtl/Painting.h"
#include "rtl/RoundHalfEven.h"

namespace korvane {

TSafeFile PSFile;
int32_t PSScale = 0;
int32_t PSOriginX = 0;
int32_t PSOriginY = 0;
int32_t PSFontHeight = 0;
int32_t PSFontSize = 0;

namespace {

// The page centre.
constexpr int64_t kCentreX = 7200;
constexpr int64_t kCentreY = 9000;

// Appends the decimal text of Value.
void AppendInt(std::string& Out, int64_t Value) {
  // The longest int64_t text is 20 characters, sign included, so to_chars cannot run out of room
  // and its error code needs no check.
  char buf[24];
  const auto result = std::to_chars(buf, buf + sizeof buf, Value);
  Out.append(buf, result.ptr);
}


// Appends Channel / 255 with 4 decimals, right-aligned in Width. The ratio of
// an integer to 255 never lies exactly halfway between two 4-decimal values,
// so rounding the exact quotient gives the nearest text of the real ratio.
void AppendRatio(std::string& Out, int32_t Channel, size_t Width) {
  const int64_t magnitude = Channel < 0 ? -static_cast<int64_t>(Channel) : Channel;
  // Doubling both sides keeps the rounding in integers: 128 gives 2560255 / 510 = 5020, written as
  // 0.5020, and 255 gives 10000, written as 1.0000.
  const int64_t q = (magnitude * 20000 + 255) / 510;  // round(magnitude * 10000 / 255)
  std::string text;
  if (Channel < 0) text += '-';
  AppendInt(text, q / 10000);
  text += '.';
  const int64_t decimals = q % 10000;
  // The four digits are put out one by one because AppendInt would drop leading zeros: 1 gives q =
  // 39, which must read 0.0039.
  text += static_cast<char>('0' + decimals / 1000);
  text += static_cast<char>('0' + decimals / 100 % 10);
  text += static_cast<char>('0' + decimals / 10 % 10);
  text += static_cast<char>('0' + decimals % 10);
  if (text.size() < Width) Out.append(Width - text.size(), ' ');
  Out += text;
}

// Appends " (Text)" escaped.
void AppendString(std::string& Out, std::string_view Text) {
  // No blank goes before the parenthesis here; callers that need one write it themselves.
  Out += '(';
  Out += PSEscapeText(Text);
  Out += ')';
}

// A comment line must stay one line: control characters become "?".
std::string CommentText(std::string_view Text) {
  std::string out(Text);
  for (char& c : out) {
    // Through unsigned char, bytes above 127 stay above 127 and pass unchanged; as a signed char
    // they would be negative and count as control characters.
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) c = '?';
  }
  return out;
}

// Rounds up for either sign: 26 gives 50 / 25 = 2, and -26 gives -1 because integer division
// already cuts toward zero.
int64_t CeilDiv25(int64_t A) { return A >= 0 ? (A + 24) / 25 : A / 25; }

}  // namespace

// ---------------------------------------------------------------------------

int64_t PSUnits(Extended Pixel, int32_t Scale) {
  // With a scale of 10, pixel 0.25 is 2.5 units and gives 2, while 0.75 is 7.5 and gives 8.
  return RoundHalfEvenClamped(Pixel * static_cast<Extended>(Scale), PSUnitLimit);
}

namespace {

// Two decimal digits of each number below 100.
constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The four digits of X < 10000 at Out.
[[gnu::always_inline]] inline char* PutFour(char* Out, uint32_t X) {
  // For 1234 this gives 12 and leaves 34, so two table pairs make up the four digits.
  const uint32_t High = (X * 5243) >> 19;  // X / 100, exact below 43699
  const uint32_t Low = X - High * 100;
  std::memcpy(Out, kDigitPairs + 2 * High, 2);
  std::memcpy(Out + 2, kDigitPairs + 2 * Low, 2);
  return Out + 4;
}

// The digits of X < 10000 at Out, without leading zeros.
[[gnu::always_inline]] inline char* PutUpToFour(char* Out, uint32_t X) {
  // Zero passes all three tests and comes out as the single digit 0.
  if (X >= 1000) return PutFour(Out, X);
  if (X >= 100) {
    const uint32_t High = (X * 5243) >> 19;
    *Out = static_cast<char>('0' + High);
    std::memcpy(Out + 1, kDigitPairs + 2 * (X - High * 100), 2);
    return Out + 3;
  }
  if (X >= 10) {
    std::memcpy(Out, kDigitPairs + 2 * X, 2);
    return Out + 2;
  }
  *Out = static_cast<char>('0' + X);
  return Out + 1;
}

// Writes " " and the decimal text of V at Out; returns the end.
[[gnu::always_inline]] inline char* PutInt(char* Out, int64_t V) {
  *Out++ = ' ';
  uint64_t M = static_cast<uint64_t>(V);
  if (V < 0) {
    *Out++ = '-';
    // Negated as unsigned, because the lowest int64_t has no positive counterpart in the signed
    // type.
    M = 0 - M;
  }
  if (M < 10000) return PutUpToFour(Out, static_cast<uint32_t>(M));
  if (M < 100000000) {
    const auto X = static_cast<uint32_t>(M);
    // 1230004 splits into 123 and 4; only the leading group may drop zeros, so the second is
    // written as 0004.
    return PutFour(PutUpToFour(Out, X / 10000), X % 10000);
  }
  char Digits[20];
  char* P = Digits + sizeof Digits;
  // Groups of four fill the buffer from its end: 123456789 stores 6789, then 2345 before it, and
  // leaves 1 for PutUpToFour. The stored groups are then copied behind that leading part.
  while (M >= 10000) {
    P -= 4;
    PutFour(P, static_cast<uint32_t>(M % 10000));
    M /= 10000;
  }
  char* const Start = PutUpToFour(Out, static_cast<uint32_t>(M));
  const auto N = static_cast<size_t>(Digits + sizeof Digits - P);
  std::memcpy(Start, P, N);
  return Start + N;
}

}  // namespace

void PSWriteRun(std::span<const TPSUnits> Points) {
  // Each point takes at most 2 * 21 + 2 bytes.
  constexpr size_t kPoint = 48;
  // A long run is split so that no request to Room exceeds kRoomLimit bytes.
  constexpr size_t kBatch = TSafeFile::kRoomLimit / kPoint;
  const int64_t OX = PSOriginX;
  const int64_t OY = PSOriginY;
  for (size_t From = 0; From < Points.size(); From += kBatch) {
    const size_t To = std::min(Points.size(), From + kBatch);
    // Room is asked for the worst case, and Used then reports the bytes really written; Out must
    // not pass the requested size in between.
    char* const Start = PSFile.Room((To - From) * kPoint);
    char* Out = Start;
    for (size_t I = From; I < To; ++I) {
      // The origins fit 32 bits, so points from PSUnits, held within PSUnitLimit, cannot overflow
      // here.
      Out = PutInt(Out, Points[I].X + OX);
      Out = PutInt(Out, OY - Points[I].Y);
      Out[0] = ' ';
      Out[1] = I == 0 ? 'm' : 'l';
      Out += 2;
    }
    PSFile.Used(static_cast<size_t>(Out - Start));
  }
}

void PSWrite(std::string_view Text) { PSFile.Write(Text); }

void PSWriteLn(std::string_view Text) { PSFile.WriteLn(Text); }

void PSWriteInt(int64_t Value) {
  std::string text;
  AppendInt(text, Value);
  PSFile.Write(text);
}

void PSWriteString(std::string_view Text) {
  std::string text;
  AppendString(text, Text);
  PSFile.Write(text);
}

std::string PSEscapeText(std::string_view Text) {
  std::string out;
  out.reserve(Text.size() + 8);
  for (const char c : Text) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 32 || b > 126) {
      out += '\\';
      // Byte 233 becomes \351. All three digits are written even for small bytes, since a digit
      // that follows in the text would otherwise be read as part of the escape.
      out += static_cast<char>('0' + (b >> 6));
      out += static_cast<char>('0' + ((b >> 3) & 7));
      out += static_cast<char>('0' + (b & 7));
    } else {
      out += c;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------

namespace {

void AppendPoint(std::string& Out, Extended X, Extended Y) {
  Out += ' ';
  AppendInt(Out, PSUnits(X, PSScale) + PSOriginX);
  Out += ' ';
  // Rows grow downward and EPS y upward, hence the subtraction.
  AppendInt(Out, PSOriginY - PSUnits(Y, PSScale));
}

}  // namespace

void PSPoint(Extended X, Extended Y) {
  std::string text;
  AppendPoint(text, X, Y);
  PSFile.Write(text);
}

void PSMoveTo(Extended X, Extended Y) {
  std::string text;
  AppendPoint(text, X, Y);
  text += " m";
  PSFile.Write(text);
}

void PSLineTo(Extended X, Extended Y) {
  std::string text;
  AppendPoint(text, X, Y);
  text += " l";
  PSFile.Write(text);
}

void PSSetColor(TColor Color) {
  // System colours and the special values stand for the plain colour the
  // picture paints; the channels are then 0 to 255, and every ratio fits
  // its field with a blank before it.
  const TColor rgb = ColorToRGB(Color);
  // Red is the lowest byte: 33023 (hex 80FF) gives red 255, green 128 and blue 0.
  const int32_t red = rgb % 256;
  const int32_t green = (rgb % 65536) / 256;
  const int32_t blue = (rgb % 16777216) / 65536;
  std::string text = " ";
  AppendRatio(text, red, 6);
  AppendRatio(text, green, 7);
  AppendRatio(text, blue, 7);
  text += " srgb";
  PSFile.WriteLn(text);
}

namespace {

// Sets the font sizes and writes " (Name) ff", Change, " <size> scf sf".
void SetFont(const std::string& Name, int32_t Height, std::string_view Change) {
  // Height 0 leaves the size to the platform: the picture's default size.
  const int64_t height =
      Height == 0 ? DefaultFontPixelHeight
                  : std::min<int64_t>(std::abs(static_cast<int64_t>(Height)),
                                      std::numeric_limits<int32_t>::max());
  // The product of two 32-bit values fits 64 bits, so it is clamped only after multiplying.
  const int64_t size = std::clamp<int64_t>(height * PSScale, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max());
  PSFontHeight = static_cast<int32_t>(height);
  // Uses the scale in force now; if PSSetTransform changes the scale later, the font must be set
  // again for PSFontSize to match.
  PSFontSize = static_cast<int32_t>(size);
  std::string text = " ";
  AppendString(text, Name.size() <= PSFontNameLimit ? std::string_view(Name) : PSFallbackFont);
  text += " ff";
  text += Change;
  text += ' ';
  // PostScript cannot show text at size 0 (a page whose scale is 0).
  AppendInt(text, std::max<int32_t>(PSFontSize, 1));
  text += " scf sf";
  PSFile.WriteLn(text);
}

}  // namespace

void PSSetFont(const std::string& Name, int32_t Height) { SetFont(Name, Height, {}); }

// Change runs while findfont's result is on the stack. It copies all entries but FID, which
// definefont must supply itself, replaces the encoding, and leaves the new font there for scf.
void PSSetLatin1Font(const std::string& Name, int32_t Height) {
  // A copy of the font whose encoding is ISO Latin-1, under a name of its own.
  SetFont(Name, Height,
          " dup length dict begin {1 index /FID ne {def} {pop pop} ifelse} forall"
          " /Encoding ISOLatin1Encoding def currentdict end /KorvaneLatin1 exch definefont");
}

void PSShowText(const std::string& Text, Extended X, Extended Y) {
  std::string text;
  // The height is added in pixels, before scaling and flipping, which moves the baseline down from
  // the top edge given by Y.
  AppendPoint(text, X, Y + PSFontHeight);
  text += " m ";
  AppendString(text, Text);
  text += " sh";
  PSFile.WriteLn(text);
}

// ---------------------------------------------------------------------------

void PSSetTransform(int32_t ScreenWidth, int32_t Width, int32_t Height) {
  const int64_t w = std::max<int32_t>(Width, 0);
  const int64_t h = std::max<int32_t>(Height, 0);
  const int64_t scale = PageScale(ScreenWidth, Width);
  const int64_t wide = w * scale;
  const int64_t tall = h * scale;
  // At scale 10, a picture of 600 by 400 pixels is 6000 by 4000 units, so column 0 lies at 7200 -
  // 3000 = 4200 and row 0 at 2000 + 9000 = 11000.
  const int64_t originX = std::max<int64_t>(kCentreX - wide / 2, 0);
  // This is the top edge. A height of 20000 units would give 19000 and put the bottom at -1000, so
  // the height itself is taken and the bottom lies at 0.
  const int64_t originY = std::max<int64_t>(tall / 2 + kCentreY, tall);
  // Checked before the first assignment, so that an exception leaves the old transform whole.
  if (wide + originX > std::numeric_limits<int32_t>::max() || originY > std::numeric_limits<int32_t>::max())
    throw Exception("The picture is too large for a PostScript page");
  PSScale = static_cast<int32_t>(scale);
  PSOriginX = static_cast<int32_t>(originX);
  PSOriginY = static_cast<int32_t>(originY);
}

void PSWriteHeader(const std::string& FileName, const TPSPage& Page) {
  PSSetTransform(Page.ScreenWidth, Page.Width, Page.Height);
  const int64_t wide = static_cast<int64_t>(std::max<int32_t>(Page.Width, 0)) * PSScale;
  const int64_t tall = static_cast<int64_t>(std::max<int32_t>(Page.Height, 0)) * PSScale;
  const size_t slash = FileName.rfind('/');
  const std::string title = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
  // Worked out before Create, like the transform, so that a failure up to here has not started a
  // file.
  const std::string date = Page.CreationDate ? *Page.CreationDate : NowText();

  PSFile.Create(FileName);
  std::string box = "%%BoundingBox: ";
  // The box is in points, 25 units each. Lower edges round down and upper edges round up, so it
  // covers the whole picture: origin (4200, 11000) with size 6000 by 4000 gives 168 280 408 440.
  AppendInt(box, PSOriginX / 25);
  box += ' ';
  AppendInt(box, (PSOriginY - tall) / 25);
  box += ' ';
  AppendInt(box, CeilDiv25(wide + PSOriginX));
  box += ' ';
  AppendInt(box, CeilDiv25(PSOriginY));

  PSWriteLn("%!PS-Adobe-2.0 EPSF-2.0");
  PSWriteLn("%%Title: " + CommentText(title));
  PSWriteLn("%%CreationDate: " + CommentText(date));
  PSWriteLn(box);
  PSWriteLn("%%EndComments");
  // The capacity equals the number of names defined below; PostScript Level 1 dictionaries do not
  // grow, so a further procedure needs a larger number here.
  PSWriteLn("/gsdict 12 dict def");
  PSWriteLn("gsdict begin");
  PSWriteLn("/gr {grestore} bind def");
  PSWriteLn("/gs {gsave} bind def");
  PSWriteLn("/l {lineto} bind def");
  PSWriteLn("/m {moveto} bind def");
  PSWriteLn("/s {stroke} bind def");
  PSWriteLn("/sc {scale} bind def");
  PSWriteLn("/sh {show} bind def");
  PSWriteLn("/slw {setlinewidth} bind def");
  PSWriteLn("/srgb {setrgbcolor} bind def");
  PSWriteLn("/ff {findfont} bind def");
  PSWriteLn("/sf {setfont} bind def");
  PSWriteLn("/scf {scalefont} bind def");
  PSWriteLn();
  PSWriteLn("%%Page: 1 1");
  PSWriteLn();
  // From here on one user unit is 1/25 point; sc is a name from gsdict, so this must follow the
  // definitions.
  PSWriteLn("0.04 0.04 sc");
  PSWriteInt(PSScale);
  PSWriteLn(" slw");
  // Needs the transform set above, since the written size is the pixel height times PSScale.
  PSSetFont(Page.FontName, Page.FontHeight);
  PSSetColor(Page.FontColor);
  PSWriteLn();
}

// The end closes the gsdict begin of the header. Commit comes last, so a write that raises on the
// way leaves the target unreplaced and the caller can still use PSAbandon.
void PSWriteTrailer() {
  PSWriteLn("showpage");
  PSWriteLn("end");
  PSWriteLn("grestore");
  PSFile.Commit();
}

void PSAbandon() noexcept { PSFile.Abandon(); }

}  // namespace korvane
