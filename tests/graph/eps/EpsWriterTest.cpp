#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "FileSizeLimit.h"
#include "Ghostscript.h"
#include "TestFolder.h"
#include "graph/eps/EpsShapes.h"
#include "graph/eps/EpsWriter.h"
#include "rtl/Exceptions.h"
#include "rtl/Painting.h"

namespace korvane {
namespace {

class EpsWriterTest : public testing::TTestFolder {
 protected:
  void TearDown() override {
    PSAbandon();
    testing::TTestFolder::TearDown();
  }

  // What the primitives of Body write into a file, with the given transform.
  std::string Written(const std::function<void()>& Body, int32_t Scale = 1, int32_t OriginX = 0,
                      int32_t OriginY = 0) {
    PSScale = Scale;
    PSOriginX = OriginX;
    PSOriginY = OriginY;
    PSFile.Create(Path("primitives.eps"));
    Body();
    PSFile.Commit();
    return ReadFile(Path("primitives.eps"));
  }

  // The demonstration program's page: a 600 x 400 picture, the frame font
  // "Times New Roman" 13 pixels in black.
  static TPSPage DemoPage(int32_t ScreenWidth) {
    TPSPage page;
    page.ScreenWidth = ScreenWidth;
    page.Width = 600;
    page.Height = 400;
    page.FontName = "Times New Roman";
    page.FontHeight = -13;
    page.FontColor = 0;
    page.CreationDate = "05.03.2024 14:07:09";
    return page;
  }
};

std::string Lines(std::initializer_list<std::string> Lines) {
  std::string text;
  for (const auto& line : Lines) text += line + "\r\n";
  return text;
}

TEST_F(EpsWriterTest, HeaderOfTheDemonstrationPageForEachScreenWidth) {
  const struct {
    int32_t Screen, Scale, OriginX, OriginY;
    std::string Box, FontSize;
  } cases[] = {
      {1024, 14, 3000, 11800, "120 248 456 472", "182"},
      {800, 18, 1800, 12600, "72 216 504 504", "234"},
      {1280, 11, 3900, 11200, "156 272 420 448", "143"},
      {1920, 7, 5100, 10400, "204 304 372 416", "91"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Screen);
    PSWriteHeader(Path("plot.eps"), DemoPage(c.Screen));
    EXPECT_EQ(PSScale, c.Scale);
    EXPECT_EQ(PSOriginX, c.OriginX);
    EXPECT_EQ(PSOriginY, c.OriginY);
    EXPECT_EQ(PSFontHeight, 13);
    EXPECT_EQ(PSFontSize, c.Scale * 13);
    PSWriteTrailer();
    EXPECT_EQ(ReadFile(Path("plot.eps")),
              Lines({"%!PS-Adobe-2.0 EPSF-2.0",
                     "%%Title: plot.eps",
                     "%%CreationDate: 05.03.2024 14:07:09",
                     "%%BoundingBox: " + c.Box,
                     "%%EndComments",
                     "/gsdict 12 dict def",
                     "gsdict begin",
                     "/gr {grestore} bind def",
                     "/gs {gsave} bind def",
                     "/l {lineto} bind def",
                     "/m {moveto} bind def",
                     "/s {stroke} bind def",
                     "/sc {scale} bind def",
                     "/sh {show} bind def",
                     "/slw {setlinewidth} bind def",
                     "/srgb {setrgbcolor} bind def",
                     "/ff {findfont} bind def",
                     "/sf {setfont} bind def",
                     "/scf {scalefont} bind def",
                     "",
                     "%%Page: 1 1",
                     "",
                     "0.04 0.04 sc",
                     std::to_string(c.Scale) + " slw",
                     " (Times New Roman) ff " + c.FontSize + " scf sf",
                     " 0.0000 0.0000 0.0000 srgb",
                     "",
                     "showpage",
                     "end",
                     "grestore"}));
  }
}

TEST_F(EpsWriterTest, PicturePixelsMapOntoThePage) {
  PSWriteHeader(Path("plot.eps"), DemoPage(1024));
  PSMoveTo(80, 310);
  PSLineTo(580, 10);
  PSWriteLn();
  PSShowText("x", 80, 310);
  PSWriteTrailer();
  const std::string text = ReadFile(Path("plot.eps"));
  // The point of the text's top-left corner moves down by the font height.
  EXPECT_NE(text.find("\r\n\r\n 4120 7460 m 11120 11660 l\r\n 4120 7278 m (x) sh\r\nshowpage\r\n"),
            std::string::npos)
      << text;
}

TEST_F(EpsWriterTest, TheTitleIsTheNameWithoutItsFolderOnOneLine) {
  PSWriteHeader(Path("my plot.eps"), DemoPage(1024));
  PSWriteTrailer();
  EXPECT_EQ(ReadFile(Path("my plot.eps")).substr(25, 25), "%%Title: my plot.eps\r\n%%C");

  // A line break in a name would end the comment and start PostScript.
  TPSPage page = DemoPage(1024);
  page.CreationDate = "today\r";
  PSWriteHeader(Path("a\nshowpage.eps"), page);
  PSWriteTrailer();
  const std::string text = ReadFile(Path("a\nshowpage.eps"));
  EXPECT_NE(text.find("%%Title: a?showpage.eps\r\n%%CreationDate: today?\r\n"), std::string::npos) << text;
}

TEST_F(EpsWriterTest, TransformOfWideTallAndOddPictures) {
  const struct {
    const char* Case;
    int32_t Screen, Width, Height, Scale, OriginX, OriginY;
    std::string Box;
  } cases[] = {
      // Wider than 8 inches: the left edge at 0.
      {"wide", 1024, 1200, 100, 14, 0, 9700, "0 332 672 388"},
      // Taller than 10 inches: the bottom edge at 0.
      {"tall", 1024, 100, 1300, 14, 6500, 18200, "260 0 316 728"},
      // A screen wider than the page's 14400 units: every point collapses.
      {"huge screen", 16000, 600, 400, 0, 7200, 9000, "288 360 288 360"},
      // An unknown screen width: the picture itself is taken as the screen.
      {"no screen", 0, 600, 400, 24, 0, 13800, "0 168 576 552"},
      // An empty picture is a point at the page centre.
      {"empty", 1024, 0, 0, 14, 7200, 9000, "288 360 288 360"},
      // The ceiling of the right and top edges.
      {"ceiling", 1024, 601, 401, 14, 2993, 11807, "119 247 457 473"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TPSPage page = DemoPage(c.Screen);
    page.Width = c.Width;
    page.Height = c.Height;
    PSWriteHeader(Path("t.eps"), page);
    PSMoveTo(80, 310);
    PSWriteLn();
    PSWriteTrailer();
    EXPECT_EQ(PSScale, c.Scale);
    EXPECT_EQ(PSOriginX, c.OriginX);
    EXPECT_EQ(PSOriginY, c.OriginY);
    const std::string text = ReadFile(Path("t.eps"));
    EXPECT_NE(text.find("%%BoundingBox: " + c.Box + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n" + std::to_string(c.Scale) + " slw\r\n"), std::string::npos);
    const std::string point = " " + std::to_string(80 * c.Scale + c.OriginX) + " " +
                              std::to_string(c.OriginY - 310 * c.Scale) + " m";
    EXPECT_NE(text.find("\r\n\r\n" + point + "\r\nshowpage"), std::string::npos) << text;
  }
}

TEST_F(EpsWriterTest, PageBeyond32BitCoordinatesIsRefused) {
  PSSetTransform(1024, 600, 400);
  TPSPage page = DemoPage(1);
  page.Height = 200000;  // 200000 pixels of 14400 units
  EXPECT_THROW(PSWriteHeader(Path("t.eps"), page), Exception);
  EXPECT_EQ(PSScale, 14);
  EXPECT_FALSE(PSFile.IsOpen());
  EXPECT_TRUE(Entries().empty());
}

TEST_F(EpsWriterTest, PointsRoundHalvesToEvenAndStayFinite) {
  const struct {
    Extended X, Y;
    std::string Text;
  } cases[] = {
      {0.5L, 0.5L, " 100 200"},  {1.5L, 1.5L, " 102 198"},   {2.5L, -2.5L, " 102 202"},
      {-0.5L, -1.5L, " 100 202"}, {0.49L, 0.51L, " 100 199"}, {3.2L, 7.7L, " 103 192"},
      {NAN, -INFINITY, " 100 4611686018427388104"},
      {INFINITY, 1e300L, " 4611686018427388004 -4611686018427387704"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(Written([&] { PSPoint(c.X, c.Y); }, 1, 100, 200), c.Text);
  }
  EXPECT_EQ(Written([] { PSPoint(0.125L, 0.375L); }, 4, 0, 0), " 0 -2");  // 0.5 -> 0, 1.5 -> 2
  EXPECT_EQ(Written([] {
              PSMoveTo(1, 2);
              PSLineTo(TPoint{3, 4});
            }, 10, 5, 50),
            " 15 30 m 35 10 l");
}

// A run in units is the text PSMoveTo and PSLineTo write for the same
// points, numbers of every length and sign included, in runs long enough to
// pass the file buffer on several times.
TEST_F(EpsWriterTest, RunsInUnitsAreWhatMoveToAndLineToWrite) {
  std::vector<TPSUnits> Run;
  for (const int64_t V : {int64_t{0}, int64_t{7}, int64_t{-9}, int64_t{10}, int64_t{99}, int64_t{100},
                          int64_t{-999}, int64_t{1000}, int64_t{9999}, int64_t{10000}, int64_t{-54321},
                          int64_t{99999999}, int64_t{100000000}, int64_t{1234567890123},
                          PSUnitLimit, -PSUnitLimit})
    Run.push_back({V, -V});
  for (int64_t i = 0; i < 30000; ++i) Run.push_back({i * 37 % 20011 - 3000, i * 53 % 9973});
  std::string Want;
  for (size_t i = 0; i < Run.size(); ++i)
    Want += " " + std::to_string(Run[i].X + 300) + " " + std::to_string(1200 - Run[i].Y) +
            (i == 0 ? " m" : " l");
  EXPECT_EQ(Written([&] { PSWriteRun(Run); }, 14, 300, 1200), Want);
  // The units are those of the primitives' rounding.
  EXPECT_EQ(PSUnits(2.5L / 14, 14), 2);
  EXPECT_EQ(PSUnits(NAN, 14), 0);
  EXPECT_EQ(PSUnits(-INFINITY, 14), -PSUnitLimit);
}

TEST_F(EpsWriterTest, ColourLines) {
  const struct {
    TColor Color;
    std::string Line;
  } cases[] = {
      {0x000000, " 0.0000 0.0000 0.0000 srgb"},
      {0xFFFFFF, " 1.0000 1.0000 1.0000 srgb"},
      {0x336699, " 0.6000 0.4000 0.2000 srgb"},
      {0x0D0201, " 0.0039 0.0078 0.0510 srgb"},
      {0x808080, " 0.5020 0.5020 0.5020 srgb"},
      // System colours are written as the colours the picture paints.
      {clWindow, " 1.0000 1.0000 1.0000 srgb"},
      {clWindowText, " 0.0000 0.0000 0.0000 srgb"},
      {clHighlight, " 0.0000 0.4706 0.8431 srgb"},
      {std::numeric_limits<TColor>::min(), " 0.7843 0.7843 0.7843 srgb"},
      {static_cast<TColor>(0x800000FF), " 0.0000 0.0000 0.0000 srgb"},
      {clNone, " 1.0000 1.0000 1.0000 srgb"},
      {0x02336699, " 0.6000 0.4000 0.2000 srgb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(Written([&] { PSSetColor(c.Color); }), c.Line + "\r\n");
  }
}

TEST_F(EpsWriterTest, FontSetsTheHeightAndSize) {
  EXPECT_EQ(Written([] { PSSetFont("Arial", 20); }, 14), " (Arial) ff 280 scf sf\r\n");
  EXPECT_EQ(PSFontHeight, 20);
  EXPECT_EQ(PSFontSize, 280);
  EXPECT_EQ(Written([] { PSSetFont("Arial", std::numeric_limits<int32_t>::min()); }, 14),
            " (Arial) ff 2147483647 scf sf\r\n");
  EXPECT_EQ(PSFontHeight, std::numeric_limits<int32_t>::max());
  // Height 0 is the size the picture gives such a font.
  EXPECT_EQ(Written([] { PSSetFont("Arial", 0); }, 14), " (Arial) ff 154 scf sf\r\n");
  EXPECT_EQ(PSFontHeight, DefaultFontPixelHeight);
  // On a page whose scale is 0 the font keeps a size PostScript can use.
  EXPECT_EQ(Written([] { PSSetFont("Arial", 20); }, 0), " (Arial) ff 1 scf sf\r\n");
  EXPECT_EQ(PSFontSize, 0);
}

// The shapes of a plot's items, sizes in pixels at 4 units a pixel.
TEST_F(EpsWriterTest, ItemShapesInUnits) {
  const std::vector<double> Dash = {4, 2, 1, 0};
  EXPECT_EQ(Written([&] {
              PSSetLineWidth(1.5);
              PSSetLineWidth(-1);
              PSSetDash(Dash, 1.5);
              PSSetDash({}, 1);
              PSSetLineEnds(true);
              PSSetLineEnds(false);
            }, 4),
            Lines({" 6 slw", " 0 slw", " [24 12 6 1] 0 setdash", " [] 0 setdash",
                   " 0 setlinecap 1 setlinejoin", " 0 setlinecap 0 setlinejoin"}));
  EXPECT_EQ(Written([] {
              PSRectPath(1, 2, 3, 4);
              PSCirclePath(1, 2, 0.5);
            }, 4, 0, 100),
            " 4 92 m 12 92 l 12 84 l 4 84 l closepath newpath 4 92 2 0 360 arc closepath");
  // Turned text: the baseline one font size to the right of the corner.
  EXPECT_EQ(Written([] {
              PSSetFont("Helvetica", 10);
              PSShowTurnedText("(y)", 10, 20);
            }, 4, 0, 100),
            Lines({" (Helvetica) ff 40 scf sf", " gs 40 20 translate 90 rotate 0 -40 m (\\(y\\)) sh gr"}));
}

// The Latin-1 font is the named font under that encoding, at the same size.
TEST_F(EpsWriterTest, Latin1FontsAreReencoded) {
  const std::string Line = Written([] { PSSetLatin1Font("Helvetica", 10); }, 2);
  EXPECT_EQ(Line.substr(0, 17), " (Helvetica) ff d");
  EXPECT_NE(Line.find("/Encoding ISOLatin1Encoding def"), std::string::npos);
  EXPECT_EQ(Line.substr(Line.size() - 17), "efont 20 scf sf\r\n");
  EXPECT_EQ(PSFontHeight, 10);
  if (!testing::HaveGhostscript()) GTEST_SKIP() << "Ghostscript is needed";
  std::string Log;
  const std::string File = Path("latin1.ps");
  WriteFile(File, "%!PS\n/ff {findfont} def /scf {scalefont} def /sf {setfont} def\n" + Line +
                      " 10 10 moveto (\\265m) show showpage\n");
  EXPECT_EQ(testing::Ghostscript("-sDEVICE=txtwrite -sOutputFile=- '" + File + "'", Log), 0);
  EXPECT_NE(Log.find("\xC2\xB5m"), std::string::npos) << Log;
}

// PostScript names hold at most 127 characters; a longer font name would
// stop the reader, so the file names the fallback font.
TEST_F(EpsWriterTest, FontNamesBeyondTheNameLimitBecomeTheFallback) {
  const std::string Longest(PSFontNameLimit, 'A');
  EXPECT_EQ(Written([&] { PSSetFont(Longest, 10); }, 2), " (" + Longest + ") ff 20 scf sf\r\n");
  EXPECT_EQ(Written([&] { PSSetFont(Longest + "A", 10); }, 2), " (Times-Roman) ff 20 scf sf\r\n");
  EXPECT_EQ(PSFontHeight, 10);
}

TEST_F(EpsWriterTest, TextAndFontNamesAreEscapedInsideTheirStrings) {
  EXPECT_EQ(PSEscapeText("plain text 1,5E+003"), "plain text 1,5E+003");
  EXPECT_EQ(PSEscapeText("a(b)c\\d"), "a\\(b\\)c\\\\d");
  EXPECT_EQ(PSEscapeText(") showpage ("), "\\) showpage \\(");
  EXPECT_EQ(PSEscapeText(std::string("\x01\t\r\n\x7F\xE9\xFF~ ", 9)), "\\001\\011\\015\\012\\177\\351\\377~ ");
  EXPECT_EQ(PSEscapeText(std::string("\0", 1)), "\\000");

  const std::string text = Written(
      [] {
        PSSetFont("Odd (Font)", 10);
        PSShowText("f(x) = \\x", 0, 0);
        PSWriteString("(T)");
        PSWriteLn(" sh");
      },
      2, 0, 100);
  EXPECT_EQ(text, Lines({" (Odd \\(Font\\)) ff 20 scf sf", " 0 80 m (f\\(x\\) = \\\\x) sh", "(\\(T\\)) sh"}));
}

TEST_F(EpsWriterTest, PlainWriting) {
  EXPECT_EQ(Written([] {
              PSWriteLn();
              PSWriteLn("gs");
              PSWriteInt(-7);
              PSWrite(" slw");
              PSWriteLn();
            }),
            "\r\ngs\r\n-7 slw\r\n");
}

TEST_F(EpsWriterTest, AFailedWriteRaisesAndLeavesTheEarlierFile) {
  const std::string target = Path("plot.eps");
  WriteFile(target, "earlier");

  // The page does not fit the disk: the failure comes at the latest when
  // the file is completed.
  EInOutError failure("", 0);
  {
    testing::TFileSizeLimit limit(4096);
    try {
      PSWriteHeader(target, DemoPage(1024));
      for (int i = 0; i < 2000; ++i) PSLineTo(i, i);
      PSWriteTrailer();
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      failure = e;
      PSAbandon();
    }
  }
  EXPECT_EQ(failure.ErrorCode, EFBIG);
  EXPECT_STREQ(failure.what(), std::strerror(EFBIG));
  EXPECT_EQ(ReadFile(target), "earlier");
  EXPECT_EQ(Entries(), std::vector<std::string>{"plot.eps"});

  // A failure on the way for another reason: the frame drops the file.
  PSWriteHeader(target, DemoPage(1024));
  PSAbandon();
  EXPECT_EQ(ReadFile(target), "earlier");
  EXPECT_EQ(Entries(), std::vector<std::string>{"plot.eps"});
  EXPECT_THROW(PSMoveTo(1, 1), EInOutError);  // no file open any more

  // A folder that takes no files, and a full disk.
  try {
    PSWriteHeader("/proc/plot.eps", DemoPage(1024));
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), std::strerror(e.ErrorCode));
  }
  try {
    PSWriteHeader("/dev/full", DemoPage(1024));
    PSWriteTrailer();
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ENOSPC);
    EXPECT_STREQ(e.what(), std::strerror(ENOSPC));
  }
  EXPECT_FALSE(PSFile.IsOpen());
}

// Ghostscript, where installed, reads what the writer makes: a page with the
// header, a few lines and labels with parentheses and a backslash.
TEST_F(EpsWriterTest, GhostscriptRendersThePage) {
  if (!testing::HaveGhostscript()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  const std::string eps = Path("page.eps");
  TPSPage page = DemoPage(1024);
  page.FontName = "Times-Roman";
  PSWriteHeader(eps, page);
  PSWriteLn("gs");
  PSSetColor(0x0000FF);
  PSMoveTo(80, 310);
  PSLineTo(580, 310);
  PSLineTo(580, 10);
  PSWriteLn(" s gr");
  PSShowText("f(x) (a\\b)", 100, 100);
  PSShowText(")", 300, 100);
  PSShowText("(", 300, 150);
  PSWriteTrailer();

  const std::string png = Path("page.png");
  std::string log;
  EXPECT_TRUE(testing::RenderWithGhostscript(eps, png, 72, true, log)) << log;
  EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  const std::string image = ReadFile(png);
  ASSERT_GT(image.size(), 8u);
  EXPECT_EQ(image.substr(1, 3), "PNG");

  // The text shown is the label itself, parentheses and backslash included.
  std::string shown;
  ASSERT_TRUE(testing::TextWithGhostscript(eps, Path("page.txt"), shown, log)) << log;
  EXPECT_NE(shown.find("f(x) (a\\b)"), std::string::npos) << shown;
  EXPECT_NE(shown.find(")"), std::string::npos) << shown;
}

// A new font's defaults (system colour, height 0) and a page of scale 0 give
// files that render.
TEST_F(EpsWriterTest, GhostscriptRendersDefaultFontsAndColours) {
  if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  for (const int32_t screen : {1024, 20000}) {
    const std::string eps = Path("defaults.eps");
    TPSPage page = DemoPage(screen);
    page.FontName = "Times-Roman";
    page.FontHeight = 0;
    page.FontColor = clWindowText;
    PSWriteHeader(eps, page);
    PSSetColor(clBtnFace);
    PSShowText("label", 100, 100);
    PSWriteTrailer();
    const std::string log = Path("gs.log");
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + eps + "' > '" + log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << screen << ReadFile(log);
    EXPECT_EQ(ReadFile(log).find("Error"), std::string::npos) << screen << ReadFile(log);
  }
}

}  // namespace
}  // namespace korvane
