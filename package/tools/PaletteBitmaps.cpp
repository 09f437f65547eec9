#include "PaletteBitmaps.h"

#include <array>
#include <string_view>

namespace korvane::tools {

namespace {

// Indices of the standard 16-colour palette.
enum : uint8_t {
  Black = 0,
  Silver = 7,  // light grey
  Grey = 8,  // dark grey
  Blue = 12,
  White = 15,
};

class TPicture {
 public:
  explicit TPicture(uint8_t Ground) : FPixels(PaletteBitmapSize * PaletteBitmapSize, Ground) {}

  void Set(int X, int Y, uint8_t C) {
    if (X >= 0 && X < PaletteBitmapSize && Y >= 0 && Y < PaletteBitmapSize) {
      FPixels[static_cast<size_t>(Y * PaletteBitmapSize + X)] = C;
    }
  }
  // Filled rectangle, corners included.
  void Fill(int X0, int Y0, int X1, int Y1, uint8_t C) {
    for (int y = Y0; y <= Y1; ++y) {
      for (int x = X0; x <= X1; ++x) Set(x, y, C);
    }
  }
  // One-pixel outline, corners included.
  void Frame(int X0, int Y0, int X1, int Y1, uint8_t C) {
    for (int x = X0; x <= X1; ++x) {
      Set(x, Y0, C);
      Set(x, Y1, C);
    }
    for (int y = Y0; y <= Y1; ++y) {
      Set(X0, y, C);
      Set(X1, y, C);
    }
  }
  // Draws the rows of a glyph ("#" set, anything else left) scaled by Scale.
  void Glyph(int X, int Y, std::initializer_list<std::string_view> Rows, uint8_t C, int Scale = 1) {
    int y = Y;
    for (std::string_view row : Rows) {
      for (size_t k = 0; k < row.size(); ++k) {
        if (row[k] == '#') {
          const int x = X + static_cast<int>(k) * Scale;
          Fill(x, y, x + Scale - 1, y + Scale - 1, C);
        }
      }
      y += Scale;
    }
  }
  std::vector<uint8_t> Take() { return std::move(FPixels); }

 private:
  std::vector<uint8_t> FPixels;
};

// Digits of three by five pixels; "." is a single pixel on the base line.
void Digits(TPicture& P, int X, int Y, std::string_view Text, uint8_t C, int Scale) {
  for (char ch : Text) {
    switch (ch) {
      case '1': P.Glyph(X, Y, {".#.", "##.", ".#.", ".#.", "###"}, C, Scale); break;
      case '2': P.Glyph(X, Y, {"###", "..#", "###", "#..", "###"}, C, Scale); break;
      case '3': P.Glyph(X, Y, {"###", "..#", "###", "..#", "###"}, C, Scale); break;
      case '5': P.Glyph(X, Y, {"###", "#..", "###", "..#", "###"}, C, Scale); break;
      case '.': P.Glyph(X, Y, {".", ".", ".", ".", "#"}, C, Scale); break;
      default: break;
    }
    X += (ch == '.' ? 2 : 4) * Scale;
  }
}

// The complex panels: a black-framed strip on light grey with two blue
// edit boxes and, between them, a white label box with the glyph of the
// kind.
std::vector<uint8_t> Panel(std::initializer_list<std::string_view> Glyph) {
  TPicture p(Silver);
  p.Frame(0, 6, 22, 16, Black);
  p.Fill(2, 8, 6, 14, Blue);
  p.Fill(8, 8, 14, 14, White);
  p.Fill(16, 8, 20, 14, Blue);
  p.Glyph(9, 9, Glyph, Black);
  return p.Take();
}

}  // namespace

std::vector<TPalettePicture> KorvanePalettePictures() {
  std::vector<TPalettePicture> pictures;

  // TNumStrCt: a number format, blue digits on dark grey.
  {
    TPicture p(Grey);
    Digits(p, 3, 7, "1.5", Blue, 2);  // 18 pixels wide, 10 high
    pictures.push_back({"TNUMSTRCT", p.Take()});
  }

  // TRealEdit: a white edit box with a sunken border, blue digits and the
  // text cursor after them.
  {
    TPicture p(Silver);
    p.Fill(1, 6, 22, 17, White);
    p.Fill(1, 6, 22, 6, Grey);  // top border
    p.Fill(1, 6, 1, 17, Grey);  // left border
    p.Fill(2, 7, 21, 7, Black);  // inner shadow
    p.Fill(2, 7, 2, 16, Black);
    Digits(p, 4, 10, "1.5", Blue, 1);
    p.Fill(15, 9, 15, 15, Black);  // text cursor
    p.Set(14, 9, Black);
    p.Set(16, 9, Black);
    p.Set(14, 15, Black);
    p.Set(16, 15, Black);
    pictures.push_back({"TREALEDIT", p.Take()});
  }

  // Cartesian panel: "+" as in a + ib.
  pictures.push_back({"TDCOMPLEX", Panel({"..#..", "..#..", "#####", "..#..", "..#.."})});
  // Polar panel: an angle.
  pictures.push_back({"TPOLARCOMPL", Panel({"....#", "...#.", "..#..", ".#...", "#####"})});
  // Switchable panel: arrows both ways.
  pictures.push_back({"TCOMPLEX", Panel({"...#.", "#####", ".....", "#####", ".#..."})});
  return pictures;
}

}  // namespace korvane::tools
