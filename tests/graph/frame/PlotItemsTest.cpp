#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "FileContents.h"
#include "Ghostscript.h"
#include "SamplePlot.h"
#include "SvgPdfReaders.h"
#include "TestFolder.h"
#include "graph/eps/EpsWriter.h"
#include "graph/frame/EpsPainter.h"
#include "graph/frame/VectorPage.h"
#include "graph/frame/VectorPainter.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

using testing::TSamplePlot;

class PlotItems : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }

  // The scene painted on a picture of Ratio device pixels a pixel.
  static QImage Paint(const TPlotScene& Scene, const QFont& Font, double Ratio = 1,
                      bool Smooth = false) {
    QImage Image(static_cast<int>(Scene.Width * Ratio), static_cast<int>(Scene.Height * Ratio),
                 QImage::Format_RGB32);
    Image.setDevicePixelRatio(Ratio);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing, Smooth);
    TVectorPainter V(P, TTextEncoding::Utf8);
    V.SetTextFont(Font);
    V.Scene(Scene);
    return Image;
  }
  static QByteArray Page(TExportFormat Format, const TPlotScene& Scene, const QFont& Font) {
    return VectorPageBytes(
        Format, {Scene.Width, Scene.Height, 25},
        [&](QPainter& P) {
          TVectorPainter V(P, TTextEncoding::Utf8);
          V.SetTextFont(Font);
          V.Scene(Scene);
        },
        QStringLiteral("items"));
  }
  static QRgb Rgb(TColor C) { return ColorToQColor(C).rgb(); }
  // The device pixel at picture pixel (X, Y) of a picture at Ratio.
  static QRgb At(const QImage& I, int X, int Y, double Ratio = 1) {
    return I.pixel(static_cast<int>(X * Ratio), static_cast<int>(Y * Ratio)) | 0xFF000000u;
  }

  TSamplePlot Plot;
};

// Every pixel of each grid line away from the axes is in its colour, and
// the pixels between the lines are the ground, at ratios 1 and 2, with
// antialiasing and without.
TEST_F(PlotItems, GridLinesInTheirColoursUnderTheSeries) {
  TPlotScene Scene = Plot.Scene();
  Scene.Series.clear();
  Scene.Legend.reset();
  ASSERT_FALSE(Scene.Grid.Major.empty());
  ASSERT_FALSE(Scene.Grid.Minor.empty());
  for (const auto& [Ratio, Smooth] :
       {std::pair{1.0, false}, std::pair{2.0, false}, std::pair{1.0, true}, std::pair{2.0, true}}) {
    const QImage I = Paint(Scene, Plot.Font, Ratio, Smooth);
    std::map<std::pair<int, int>, QRgb> Want;
    for (const auto& [Lines, Color] : {std::pair{&Scene.Grid.Minor, Plot.Look.Colors.MinorGrid},
                                       std::pair{&Scene.Grid.Major, Plot.Look.Colors.Grid}})
      for (const TGridLine& L : *Lines) {
        if (L.From.X == L.To.X) {
          for (int Y = 25; Y < 335; ++Y) Want[{L.From.X, Y}] = Rgb(Color);
        } else {
          for (int X = 75; X < 565; ++X) Want[{X, L.From.Y}] = Rgb(Color);
        }
      }
    int Checked = 0;
    for (int Y = 25; Y < 335; ++Y)
      for (int X = 75; X < 565; ++X) {
        const auto W = Want.find({X, Y});
        const QRgb Expected = W == Want.end() ? Rgb(clWhite) : W->second;
        // Where a major and a minor line cross, the major one lies on top.
        ASSERT_EQ(At(I, X, Y, Ratio), Expected)
            << X << "," << Y << " at ratio " << Ratio << (Smooth ? ", antialiased" : "");
        ++Checked;
      }
    EXPECT_GT(Checked, 100000);
  }
}

TEST_F(PlotItems, LegendMarkersDashesAndClipOnThePicture) {
  const TPlotScene Scene = Plot.Scene();
  const QImage I = Paint(Scene, Plot.Font);
  ASSERT_TRUE(Scene.Legend.has_value());
  const TLegendLayout& L = *Scene.Legend;
  ASSERT_EQ(L.Rows.size(), 3u);
  // The frame on the box's outermost pixels, the ground inside it.
  for (int X = L.Box.Left; X <= L.Box.Right; ++X) {
    EXPECT_EQ(At(I, X, L.Box.Top), Rgb(clBlack)) << X;
    EXPECT_EQ(At(I, X, L.Box.Bottom), Rgb(clBlack)) << X;
  }
  for (int X = L.Box.Left + 1; X < L.Box.Right; ++X)
    EXPECT_EQ(At(I, X, L.Box.Top + 1), Rgb(clWhite)) << X;
  for (int Y = L.Box.Top; Y <= L.Box.Bottom; ++Y) {
    EXPECT_EQ(At(I, L.Box.Left, Y), Rgb(clBlack)) << Y;
    EXPECT_EQ(At(I, L.Box.Right, Y), Rgb(clBlack)) << Y;
  }
  // The dashed sample breaks, the solid one does not; the markers sit on
  // the middle of the samples.
  auto Runs = [&](const TLegendRow& R, QRgb C) {
    int Count = 0;
    bool In = false;
    for (int X = R.SampleFrom.X; X < R.SampleTo.X; ++X) {
      const bool Now = At(I, X, R.SampleFrom.Y) == C;
      Count += Now && !In;
      In = Now;
    }
    return Count;
  };
  EXPECT_GE(Runs(L.Rows[0], Rgb(TSamplePlot::kRed)), 3);
  EXPECT_EQ(Runs(L.Rows[1], Rgb(TSamplePlot::kBlue)), 1);
  EXPECT_EQ(Runs(L.Rows[2], Rgb(TSamplePlot::kGreen)), 1);  // the marker alone
  EXPECT_EQ(At(I, L.Rows[2].SampleFrom.X, L.Rows[2].SampleFrom.Y), Rgb(clWhite));
  EXPECT_EQ(At(I, L.Rows[2].MarkerAt.X, L.Rows[2].MarkerAt.Y), Rgb(TSamplePlot::kGreen));
  // An open circle on the dashed sample: its middle is the ground.
  EXPECT_EQ(At(I, L.Rows[0].MarkerAt.X, L.Rows[0].MarkerAt.Y + 4), Rgb(TSamplePlot::kRed));

  // Every filled triangle of the plot, drawn last, is green at its middle
  // (the first one lies under the y axis); the one on the right edge is
  // cut there.
  for (const TPointF& P : std::span(Plot.Dots).subspan(1)) {
    const int X = static_cast<int>(P.X), Y = static_cast<int>(P.Y);
    EXPECT_EQ(At(I, X, Y), Rgb(TSamplePlot::kGreen)) << X;
  }
  const int Edge = static_cast<int>(Plot.Dots.back().X);
  ASSERT_EQ(Edge, 570);
  EXPECT_EQ(At(I, Edge + 2, static_cast<int>(Plot.Dots.back().Y) + 2), Rgb(clWhite));
  EXPECT_EQ(At(I, Edge - 2, static_cast<int>(Plot.Dots.back().Y) + 2), Rgb(TSamplePlot::kGreen));
}

// The y title reads upward left of the labels, the x title along the axis
// below them; each lies where its layout says.
TEST_F(PlotItems, TitlesApartWhereTheirLayoutsPutThem) {
  const TPlotScene Scene = Plot.Scene();
  const QImage I = Paint(Scene, Plot.Font);
  auto InkBox = [&](int X0, int Y0, int X1, int Y1) {
    QRect Box;
    for (int Y = Y0; Y < Y1; ++Y)
      for (int X = X0; X < X1; ++X)
        if (At(I, X, Y) != Rgb(clWhite)) Box |= QRect(X, Y, 1, 1);
    return Box;
  };
  const TAxisTitle& YT = *Scene.Axes[1].Title;
  const TAxisTitle& XT = *Scene.Axes[0].Title;
  ASSERT_TRUE(YT.Turned);
  ASSERT_FALSE(XT.Turned);
  const QRect YInk = InkBox(0, 0, YT.At.X + YT.Height + 1, 400);
  EXPECT_FALSE(YInk.isEmpty());
  EXPECT_GT(YInk.height(), 3 * YInk.width());
  EXPECT_GE(YInk.top(), YT.At.Y - YT.Width - 1);
  EXPECT_LE(YInk.bottom(), YT.At.Y + 1);
  EXPECT_LE(std::abs((YInk.top() + YInk.bottom()) / 2 - 180), 3);
  const QRect XInk = InkBox(0, XT.At.Y, 600, 400);
  EXPECT_GT(XInk.width(), 3 * XInk.height());
  EXPECT_LE(std::abs((XInk.left() + XInk.right()) / 2 - 320), 3);
}

// On a picture, the texts written from held glyphs and the strokes along
// rows and columns filled as rectangles give the pixels of Qt's own texts
// and lines: at several densities, smooth and not, texts smooth and not, a
// label's text at a fraction of a pixel, the titles turned and not, and
// each text written a second time from the cache. A cache of another font
// is not used.
TEST_F(PlotItems, PictureShortcutsPaintQtsPixels) {
  std::vector<TSceneSeries> Series = Plot.Series();
  Series[0].Label = TLineLabel<TPointF>{{570, 97}, {580, 97}, "sin \xCF\x89t", {582.25, 90.5}};
  const TPlotScene Scene =
      LayoutScene(TSamplePlot::kWidth, TSamplePlot::kHeight, Plot.X, Plot.Y, Series, Plot.Look,
                  TPlotTextMetrics(Plot.Font, TTextEncoding::Utf8));
  QFont Other = Plot.Font;
  Other.setPixelSize(15);
  const auto Painted = [&](double Ratio, bool Smooth, bool SmoothText, TPlotTextCache* Cache,
                           bool Rects) {
    QImage Image(static_cast<int>(Scene.Width * Ratio), static_cast<int>(Scene.Height * Ratio),
                 QImage::Format_RGB32);
    Image.setDevicePixelRatio(Ratio);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing, Smooth);
    P.setRenderHint(QPainter::TextAntialiasing, SmoothText);
    TVectorPainter V(P, TTextEncoding::Utf8);
    V.SetTextFont(Plot.Font);
    V.SetTextCache(Cache);
    V.SetStrokeRects(Rects);
    V.Scene(Scene);
    return Image;
  };
  for (const double Ratio : {1.0, 1.5, 2.0})
    for (const bool Smooth : {false, true})
      for (const bool SmoothText : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << "ratio " << Ratio << " smooth " << Smooth << " text " << SmoothText);
        const QImage Qt = Painted(Ratio, Smooth, SmoothText, nullptr, false);
        TPlotTextCache Cache;
        Cache.Use(Plot.Font, TTextEncoding::Utf8);
        EXPECT_EQ(Painted(Ratio, Smooth, SmoothText, &Cache, true), Qt);
        EXPECT_EQ(Painted(Ratio, Smooth, SmoothText, &Cache, true), Qt);
        TPlotTextCache OtherFont;
        OtherFont.Use(Other, TTextEncoding::Utf8);
        EXPECT_EQ(Painted(Ratio, Smooth, SmoothText, &OtherFont, false), Qt);
      }
}

// An SVG page holds the items as elements a reader finds: the dashed and
// the solid lines, the markers, the grid's colours, the legend's names and
// every character of the titles.
TEST_F(PlotItems, SvgHoldsTheItemsAndEveryCharacter) {
  QXmlStreamReader Xml(Page(efSVG, Plot.Scene(), Plot.Font));
  std::string Texts;  // the texts one after another
  std::map<std::string, int> Elements;
  int Dashed = 0, GridStrokes = 0;
  while (!Xml.atEnd()) {
    if (Xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes A = Xml.attributes();
    Dashed += A.hasAttribute(QStringLiteral("stroke-dasharray"));
    GridStrokes += A.value(QStringLiteral("stroke")) == u"#c8c8c8" ||
                   A.value(QStringLiteral("stroke")) == u"#e6e6e6";
    ++Elements[Xml.name().toString().toStdString()];
    // Qt writes a text in runs of one script each.
    if (Xml.name() == u"text") Texts += Xml.readElementText().toStdString();
  }
  ASSERT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
  EXPECT_GE(Dashed, 2);  // the series and its legend sample
  EXPECT_GE(GridStrokes, 2);
  // 11 triangles and 11 squares on the plot and one of each in the legend
  // as paths, the circles as circles.
  EXPECT_GE(Elements["path"], 24);
  EXPECT_GE(Elements["circle"], 12);
  for (const char* T : {"sin t", "0,8 cos t", "\xCF\x83 points", "time (\xC2\xB5s)",
                        "Spannung \xCE\xA9 \xE2\x86\x92 \xCE\xB8"})
    EXPECT_NE(Texts.find(T), std::string::npos) << T;
}

TEST_F(PlotItems, PdfKeepsEveryCharacter) {
  testing::TTempFolder Folder;
  const std::string File = Folder.File("items.pdf");
  testing::WriteFile(File, Page(efPDF, Plot.Scene(), Plot.Font).toStdString());
  const std::string Text = testing::TextWithPoppler(File);
  for (const char* T : {"\xCE\xA9", "\xE2\x86\x92", "\xCE\xB8", "\xCF\x83 points", "sin t"})
    EXPECT_NE(Text.find(T), std::string::npos) << T << " in " << Text;
}

// The EPS items painter writes the same items: Ghostscript renders them
// where the picture has them (a pixel a point; the file's lines lie on the
// pixels' corners, so within a pixel) and reads the texts, Latin-1 kept and
// the rest written as "?".
TEST_F(PlotItems, EpsHoldsTheSameItems) {
  if (!testing::HaveGhostscript()) GTEST_SKIP() << "Ghostscript is needed";
  testing::TTempFolder Folder;
  const std::string File = Folder.File("items.eps");
  const TPlotScene Scene = Plot.Scene();
  WriteScenePS(File, Scene, {PostScriptFontName(Plot.Font), -12}, TTextEncoding::Utf8, 576);
  ASSERT_EQ(PSScale, 25);
  const std::string Eps = testing::ReadFile(File);
  for (const char* Part : {"] 0 setdash", " 0 360 arc", " 90 rotate", "ISOLatin1Encoding"})
    EXPECT_NE(Eps.find(Part), std::string::npos) << Part;

  std::string Log;
  ASSERT_TRUE(testing::RenderWithGhostscript(File, File + ".png", 72, true, Log)) << Log;
  EXPECT_EQ(Log.find("Error"), std::string::npos) << Log;
  const QImage I =
      QImage(QString::fromStdString(File + ".png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(I.size(), QSize(TSamplePlot::kWidth, TSamplePlot::kHeight));
  auto Near = [&](int X, int Y, QRgb C) {
    for (int DY = -1; DY <= 1; ++DY)
      for (int DX = -1; DX <= 1; ++DX)
        if (I.valid(X + DX, Y + DY) && (I.pixel(X + DX, Y + DY) | 0xFF000000u) == C) return true;
    return false;
  };
  for (const TGridLine& G : Scene.Grid.Major) {
    if (G.From.X != G.To.X || G.From.X < 75) continue;  // the y axis lies on the first
    EXPECT_TRUE(Near(G.From.X, 330, Rgb(Plot.Look.Colors.Grid))) << G.From.X;
  }
  const TLegendLayout& L = *Scene.Legend;
  EXPECT_TRUE(Near(L.Box.Left, (L.Box.Top + L.Box.Bottom) / 2, Rgb(clBlack)));
  EXPECT_TRUE(Near(L.Box.Right, (L.Box.Top + L.Box.Bottom) / 2, Rgb(clBlack)));
  EXPECT_TRUE(Near((L.Box.Left + L.Box.Right) / 2, L.Box.Top, Rgb(clBlack)));
  for (const TPointF& P : std::span(Plot.Dots).subspan(1, 9))
    EXPECT_TRUE(Near(static_cast<int>(P.X), static_cast<int>(P.Y), Rgb(TSamplePlot::kGreen)))
        << P.X;
  // Nothing of the triangle beyond the plot's right edge.
  EXPECT_FALSE(Near(574, static_cast<int>(Plot.Dots.back().Y) + 2, Rgb(TSamplePlot::kGreen)));

  std::string Text;
  ASSERT_TRUE(testing::TextWithGhostscript(File, File + ".txt", Text, Log)) << Log;
  for (const char* T : {"sin t", "0,8 cos t", "? points", "time (\xC2\xB5s)"})
    EXPECT_NE(Text.find(T), std::string::npos) << T << " in " << Text;
}

// Fonts as fontconfig resolves them stand in as PostScript's own faces.
TEST_F(PlotItems, PostScriptFacesForFonts) {
  struct TCase {
    const char* Family;
    bool Bold, Italic;
    const char* Face;
  };
  for (const TCase& C : {TCase{"DejaVu Sans", false, false, "Helvetica"},
                         TCase{"DejaVu Sans", true, true, "Helvetica-BoldOblique"},
                         TCase{"Times New Roman", false, true, "Times-Italic"},
                         TCase{"DejaVu Serif", true, false, "Times-Bold"},
                         TCase{"DejaVu Sans Mono", false, false, "Courier"}}) {
    QFont F(C.Family);
    F.setBold(C.Bold);
    F.setItalic(C.Italic);
    EXPECT_EQ(PostScriptFontName(F), C.Face) << C.Family;
  }
}

}  // namespace
}  // namespace korvane
