// The EPS writer with arbitrary title, font-name and label bytes, colours,
// font heights, page sizes and coordinates. The file must stay plain text
// lines, every number separated, and each string must show exactly the
// bytes it was given; a target that is a dangling symbolic link is made
// through the link.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>

#include "FuzzFolder.h"
#include "FuzzInput.h"
#include "graph/eps/EpsWriter.h"
#include "rtl/Exceptions.h"

using namespace korvane;

namespace {

const std::string& Folder() { return fuzz::RunFolder("korvane-eps-fuzz"); }

// The files of one input, gone when it has been checked: a long run makes
// millions of names.
struct TRemoveFiles {
  const std::string& A;
  const std::string& B;
  ~TRemoveFiles() {
    ::unlink(A.c_str());
    ::unlink(B.c_str());
  }
};

Extended Coordinate(fuzz::TFuzzInput& In) {
  const int32_t raw = In.Take<int32_t>();
  switch (In.Byte() % 8) {
    case 0: return std::numeric_limits<Extended>::quiet_NaN();
    case 1: return std::numeric_limits<Extended>::infinity() * (raw < 0 ? -1 : 1);
    case 2: return static_cast<Extended>(raw) * 1e30L;
    default: return static_cast<Extended>(raw) / 64;
  }
}

// The bytes a PostScript string shows, read from Text at Pos (just after
// its "("); Pos ends after the closing ")". False when the string does not
// close.
bool ReadPSString(const std::string& Text, size_t& Pos, std::string& Out) {
  int depth = 1;
  while (Pos < Text.size()) {
    const char c = Text[Pos++];
    if (c == '\\') {
      if (Pos >= Text.size()) return false;
      const char e = Text[Pos++];
      if (e >= '0' && e <= '7') {
        int v = e - '0';
        for (int k = 0; k < 2 && Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '7'; ++k) {
          v = v * 8 + (Text[Pos++] - '0');
        }
        Out += static_cast<char>(v);
      } else if (e == 'n') {
        Out += '\n';
      } else if (e == 'r') {
        Out += '\r';
      } else if (e == 't') {
        Out += '\t';
      } else {
        Out += e;
      }
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return true;
    Out += c;
  }
  return false;
}

// The Nth drawing line (from 0; a line starting with a blank, not a
// comment) of Text that ends with Marker, or empty.
std::string LineEndingWith(const std::string& Text, const std::string& Marker, int Nth) {
  size_t from = 0;
  while (from < Text.size()) {
    const size_t eol = Text.find("\r\n", from);
    const std::string line = Text.substr(from, eol - from);
    if (!line.empty() && line[0] == ' ' && line.size() >= Marker.size() && line.compare(line.size() - Marker.size(), Marker.size(), Marker) == 0 &&
        Nth-- == 0) {
      return line;
    }
    if (eol == std::string::npos) break;
    from = eol + 2;
  }
  return {};
}

void CheckShown(const std::string& Line, const std::string& Expected, const std::string& Tail,
                const char* What) {
  const size_t open = Line.find('(');
  if (open == std::string::npos) fuzz::Fail(std::string(What) + ": no string");
  size_t pos = open + 1;
  std::string shown;
  if (!ReadPSString(Line, pos, shown)) fuzz::Fail(std::string(What) + ": the string does not close");
  if (shown != Expected) fuzz::Fail(std::string(What) + ": the string shows other bytes");
  if (Line.compare(pos, Tail.size(), Tail) != 0) {
    fuzz::Fail(std::string(What) + ": the string ends early");
  }
}

bool IsRatio(const std::string& S) {
  return S.size() == 6 && (S[0] == '0' || S[0] == '1') && S[1] == '.' &&
         S.find_first_not_of("0123456789", 2) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const uint8_t flags = in.Byte();
  TPSPage page;
  page.ScreenWidth = in.Take<int16_t>();
  page.Width = in.Take<int16_t>();
  page.Height = in.Take<int16_t>();
  page.FontHeight = in.Take<int32_t>();
  page.FontColor = in.Take<int32_t>();
  page.CreationDate = in.Text(40);
  const TColor color = in.Take<int32_t>();
  const int32_t height = in.Take<int32_t>();
  const Extended x = Coordinate(in);
  const Extended y = Coordinate(in);
  std::string title = in.Text(64);
  for (char& ch : title) {
    if (ch == '/' || ch == '\0') ch = '_';
  }
  page.FontName = in.Text(64);
  const std::string font = in.Text(64);
  const std::string label = in.Rest();

  const std::string name = Folder() + "/t" + title;
  const std::string made = Folder() + "/made.eps";
  ::unlink(name.c_str());
  ::unlink(made.c_str());
  const TRemoveFiles removed{name, made};
  const bool viaLink = (flags & 1) != 0;
  if (viaLink && ::symlink(made.c_str(), name.c_str()) != 0) return 0;
  try {
    PSWriteHeader(name, page);
  } catch (const Exception&) {
    PSAbandon();
    return 0;  // a page beyond 32-bit coordinates, or a name the system refuses
  }
  PSSetColor(color);
  PSSetFont(font, height);
  PSMoveTo(x, y);
  PSLineTo(y, x);
  PSShowText(label, x, y);
  PSWriteTrailer();

  std::ifstream file(viaLink ? made : name, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (b < 32 || b == 127) fuzz::Fail("a control byte in the file");
  }
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) fuzz::Fail("an open last line");
  if (viaLink) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) fuzz::Fail("the link was replaced");
  }

  // Every colour line: three ratios from 0 to 1, separated, then srgb.
  for (int n = 0;; ++n) {
    const std::string line = LineEndingWith(text, " srgb", n);
    if (line.empty()) break;
    std::string rest = line.substr(0, line.size() - 5);
    for (int k = 0; k < 3; ++k) {
      const size_t blank = rest.find_first_not_of(' ');
      if (blank == 0 || blank == std::string::npos) fuzz::Fail("colour numbers not separated: " + line);
      rest = rest.substr(blank);
      const size_t stop = rest.find(' ');
      if (!IsRatio(rest.substr(0, stop))) fuzz::Fail("not a colour ratio: " + line);
      rest = stop == std::string::npos ? std::string() : rest.substr(stop);
    }
    if (!rest.empty()) fuzz::Fail("more than three colour numbers: " + line);
  }
  CheckShown(LineEndingWith(text, " scf sf", 0), page.FontName, " ff ", "header font");
  const std::string fontLine = LineEndingWith(text, " scf sf", 1);
  CheckShown(fontLine, font, " ff ", "font");
  const size_t size = fontLine.rfind(" ff ");
  if (std::atoll(fontLine.c_str() + size + 4) < 1) fuzz::Fail("a font of size 0");
  CheckShown(LineEndingWith(text, ") sh", 0), label, " sh", "label");
  return 0;
}
