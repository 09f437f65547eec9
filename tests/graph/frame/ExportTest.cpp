#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FileSizeLimit.h"
#include "Ghostscript.h"
#include "Pixels.h"
#include "SeparatorGuard.h"
#include "SeriesCells.h"
#include "SvgPdfReaders.h"
#include "TestFolder.h"
#include "graph/eps/EpsWriter.h"
#include "graph/eps/PageScale.h"
#include "graph/frame/CanvasMetrics.h"
#include "graph/frame/ImageFrameUnit.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/SeriesPlacement.h"
#include "rtl/Exceptions.h"
#include "rtl/RoundHalfEven.h"
#include "rtl/Separators.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

using testing::Dark;
using testing::ReadFile;
using testing::TFileSizeLimit;
using testing::TTempFolder;
using testing::WriteFile;

constexpr int kWidth = 600;
constexpr int kHeight = 400;

const char* FormatName(TExportFormat F) {
  switch (F) {
    case efEPS: return "EPS";
    case efPDF: return "PDF";
    case efSVG: return "SVG";
    case efPNG: return "PNG";
  }
  return "?";
}

std::map<std::string, int> Words(const std::string& Text) {
  std::map<std::string, int> Out;
  std::istringstream In(Text);
  for (std::string W; In >> W;) ++Out[W];
  return Out;
}

// A picture 600 x 400 as in the demonstration program, "," as the decimal
// separator.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    testing::TSeparatorGuard::Use(',', '.');
    F = std::make_unique<TImageFrame>(nullptr);
    F->SetBounds(136, 8, 609, 441);
    F->Image->SetBounds(2, 36, kWidth, kHeight);
    Scale = PageScale(Screen->Width(), kWidth);
    ASSERT_GT(Scale, 0);
  }
  void TearDown() override {
    PSAbandon();
    F.reset();
  }

  // The demonstration graph: x 0 to 1 along row 310, y logarithmic from 1
  // to 10 along column 80.
  void Demonstration() {
    F->InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
    LogY(1, 10);
  }
  // Two labelled series over a logarithmic y axis from 1 to 100, clear of
  // the axes, with room for the label on the right.
  void LogSeries() {
    F->InitGraph(80, 10, 480, 310, 7, 0, 0, 1, true, 5, " x (s)", 0, 1, 100, true, 5, "f, g ");
    LogY(1, 100);
    F->SetXValues({0.1L, 0.5L, 0.9L});
    F->AddSeries(clRed, "f(x)", false, {2, 6, 60});
    F->AddSeries(clBlue, "(g)", true, {50, 20, 3});
    F->SetLastPoint(2);
    F->DrawGraph();
  }
  void LogY(Extended From, Extended To) {
    F->Axes[1]->LogScale = true;
    F->Axes[1]->SetRange(From, To);
    ASSERT_TRUE(F->Axes[1]->LogActive);
    F->DrawGraph();
  }

  // The resolution at which a page has the picture's pixels: one picture
  // pixel is Scale units of 1/25 point.
  double Dpi() const { return 72.0 * UnitsPerPoint / Scale; }

  // A rendering of a file: picture pixel (x, y) lies at (x + DX, y + DY).
  struct TRendering {
    QImage Image;
    double DX = 0, DY = 0;
    bool Dark(int X, int Y) const {
      return testing::Dark(Image, static_cast<int>(std::lround(X + DX)),
                           static_cast<int>(std::lround(Y + DY)));
    }
  };

  TRendering Render(TExportFormat Format, const std::string& File) {
    const std::string Png = File + ".png";
    std::string Log;
    const bool Made = Format == efSVG
                          ? testing::RenderWithRsvg(File, Png, Dpi(), Log)
                          : testing::RenderWithGhostscript(File, Png, Dpi(), Format == efEPS, Log);
    EXPECT_TRUE(Made) << Log;
    EXPECT_EQ(Log.find("Error"), std::string::npos) << Log;
    TRendering R;
    R.Image = QImage(QString::fromStdString(Png)).convertToFormat(QImage::Format_RGB32);
    if (Format != efEPS) {
      // The page is the picture at its size.
      EXPECT_EQ(R.Image.width(), kWidth);
      EXPECT_EQ(R.Image.height(), kHeight);
      return R;
    }
    // Cropped to the bounding box, which holds the picture at the writer's
    // origin.
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    const std::string Text = ReadFile(File);
    const size_t At = Text.find("%%BoundingBox: ");
    EXPECT_EQ(std::sscanf(Text.c_str() + At, "%%%%BoundingBox: %d %d %d %d", &X0, &Y0, &X1, &Y1),
              4);
    EXPECT_NEAR(R.Image.width(), (X1 - X0) * Dpi() / 72, 1);
    EXPECT_NEAR(R.Image.height(), (Y1 - Y0) * Dpi() / 72, 1);
    R.DX = (PSOriginX - UnitsPerPoint * X0) / static_cast<double>(Scale);
    R.DY = (UnitsPerPoint * Y1 - PSOriginY) / static_cast<double>(Scale);
    return R;
  }

  // What the picture paints for its axes: the pixels of the axis lines and
  // ticks (the labelled ticks only, when MinorTicks is false) and the boxes
  // of the texts with the texts themselves, as shown (Shown) and as the EPS
  // file writes them.
  struct TAxisInk {
    std::vector<QPoint> Lines;
    std::vector<QRect> TextBoxes;
    std::vector<std::string> Shown, Written;
  };
  TAxisInk AxisInk(bool MinorTicks) const {
    TAxisInk Ink;
    auto Segment = [&](TPoint From, TPoint To) {
      const int DX = (To.X > From.X) - (To.X < From.X), DY = (To.Y > From.Y) - (To.Y < From.Y);
      for (TPoint P = From; !(P == To); P = {P.X + DX, P.Y + DY}) Ink.Lines.emplace_back(P.X, P.Y);
    };
    for (const std::unique_ptr<TGraphAxis>& A : F->Axes) {
      TCanvas Measure;
      Measure.Font()->Assign(A->Font);
      const TCanvasMetrics M(&Measure);
      const TAxisPicture Picture = LayoutAxisPicture(A->Core, M);
      for (const TPictureTick& T : Picture.Ticks) {
        if (MinorTicks || !T.Text.empty()) Segment(T.Foot, T.End);
        for (const auto& [Text, At] :
             {std::pair{T.Text, T.TextAt}, std::pair{T.After, T.AfterAt}}) {
          if (Text.empty()) continue;
          Ink.TextBoxes.emplace_back(At.X, At.Y, M.TextWidth(Text), M.TextHeight(Text));
          Ink.Shown.push_back(Text);
        }
      }
      Segment(Picture.LineFrom, Picture.LineTo);
      for (const TEpsTick& T : LayoutAxisEps(A->Core, M).Ticks) {
        Ink.Written.push_back(T.Text);
        if (T.TitleAfter) Ink.Written.push_back(T.After);
      }
    }
    return Ink;
  }

  // How far the axis lines and ticks of a rendering lie from the picture's,
  // in pixels (Chebyshev distance, 4 for more than 3): every line pixel of
  // the picture to the nearest dark pixel of the rendering, and every dark
  // pixel of the rendering within 3 pixels of a line (outside the texts) to
  // the nearest line pixel.
  int Deviation(const TRendering& R, const TAxisInk& Ink) const {
    const QImage& Picture = F->Image->Picture();
    std::vector<char> IsLine(static_cast<size_t>(kWidth) * kHeight, 0);
    for (const QPoint& P : Ink.Lines) {
      EXPECT_TRUE(Dark(Picture, P.x(), P.y())) << "picture at " << P.x() << "," << P.y();
      IsLine[static_cast<size_t>(P.y()) * kWidth + P.x()] = 1;
    }
    auto LineAt = [&](int X, int Y) {
      return X >= 0 && Y >= 0 && X < kWidth && Y < kHeight &&
             IsLine[static_cast<size_t>(Y) * kWidth + X];
    };
    auto Nearest = [](auto&& Hit, int X, int Y) {
      for (int D = 0; D <= 3; ++D)
        for (int dy = -D; dy <= D; ++dy)
          for (int dx = -D; dx <= D; ++dx)
            if (std::max(std::abs(dx), std::abs(dy)) == D && Hit(X + dx, Y + dy)) return D;
      return 4;
    };
    int Worst = 0;
    for (const QPoint& P : Ink.Lines)
      Worst = std::max(Worst, Nearest([&](int X, int Y) { return R.Dark(X, Y); }, P.x(), P.y()));
    for (int Y = 0; Y < kHeight; ++Y)
      for (int X = 0; X < kWidth; ++X) {
        if (!R.Dark(X, Y)) continue;
        const bool InText =
            std::any_of(Ink.TextBoxes.begin(), Ink.TextBoxes.end(),
                        [&](const QRect& B) { return B.adjusted(-1, -1, 1, 1).contains(X, Y); });
        const int D = InText ? 4 : Nearest(LineAt, X, Y);
        if (D <= 3) Worst = std::max(Worst, D);
      }
    return Worst;
  }

  // The texts a reader finds in a file: the text elements of an SVG file,
  // the words Ghostscript (EPS) or poppler (PDF) read off the page.
  std::vector<std::string> SvgTexts(const std::string& File) const {
    std::vector<std::string> Out;
    QXmlStreamReader Xml(QByteArray::fromStdString(ReadFile(File)));
    while (!Xml.atEnd())
      if (Xml.readNext() == QXmlStreamReader::StartElement && Xml.name() == u"text")
        Out.push_back(Xml.readElementText().toStdString());
    EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
    return Out;
  }
  std::map<std::string, int> PageWords(TExportFormat Format, const std::string& File) const {
    if (Format == efPDF) return Words(testing::TextWithPoppler(File));
    std::string Text, Log;
    EXPECT_TRUE(testing::TextWithGhostscript(File, File + ".txt", Text, Log)) << Log;
    return Words(Text);
  }

  TTempFolder Folder;
  std::unique_ptr<TImageFrame> F;
  int32_t Scale = 0;

 private:
  testing::TSeparatorGuard FSeparators;
};

TEST_F(Export, ReadersRenderThePicturesAxesAndReadTheTextsBack) {
  if (!testing::HaveProgram("gs") || !testing::HaveProgram("pdftotext") ||
      !testing::HaveProgram("rsvg-convert"))
    GTEST_SKIP() << "Ghostscript, poppler-utils and librsvg2-bin are needed";
  struct TSeriesColour {
    Extended X0, Y0, X1, Y1;
    QRgb Colour;
  };
  const std::vector<TSeriesColour> Segments = {{0.1L, 2, 0.5L, 6, qRgb(255, 0, 0)},
                                               {0.5L, 6, 0.9L, 60, qRgb(255, 0, 0)},
                                               {0.1L, 50, 0.5L, 20, qRgb(0, 0, 255)},
                                               {0.5L, 20, 0.9L, 3, qRgb(0, 0, 255)}};
  for (const bool Series : {false, true}) {
    const char* Graph = Series ? "two series" : "demonstration";
    Series ? LogSeries() : Demonstration();
    for (const TExportFormat Format : {efEPS, efPDF, efSVG}) {
      SCOPED_TRACE(std::string(Graph) + " as " + FormatName(Format));
      const std::string File = Folder.File(std::string(Graph) + "." + FormatName(Format));
      F->Export(Format, File);
      const TRendering R = Render(Format, File);
      ASSERT_FALSE(R.Image.isNull());
      // The EPS file has no minor ticks.
      const TAxisInk Ink = AxisInk(Format != efEPS);
      const int Worst = Deviation(R, Ink);
      EXPECT_LE(Worst, 1);
      std::printf("[ render   ] %s as %s: axis lines and ticks within %d px of the picture's\n",
                  Graph, FormatName(Format), Worst);

      // The series halfway along each segment, in their colours.
      if (Series) {
        for (const TSeriesColour& S : Segments) {
          const double X = static_cast<double>((F->XPixelF(S.X0) + F->XPixelF(S.X1)) / 2);
          const double Y = static_cast<double>((F->YPixelF(S.Y0) + F->YPixelF(S.Y1)) / 2);
          bool Found = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const QRgb P = R.Image.pixel(static_cast<int>(std::lround(X + R.DX)) + dx,
                                           static_cast<int>(std::lround(Y + R.DY)) + dy);
              const int Far = std::abs(qRed(P) - qRed(S.Colour)) +
                              std::abs(qGreen(P) - qGreen(S.Colour)) +
                              std::abs(qBlue(P) - qBlue(S.Colour));
              Found = Found || Far < 255;
            }
          EXPECT_TRUE(Found) << "series at " << X << "," << Y;
        }
      }

      // Every text as text: the SVG's text elements are exactly the
      // picture's texts; the words on the EPS and PDF pages include them.
      std::vector<std::string> Texts = Format == efEPS ? Ink.Written : Ink.Shown;
      if (Series) Texts.insert(Texts.end(), {"f(x)", "(g)"});
      if (Format == efSVG) {
        std::vector<std::string> Found = SvgTexts(File);
        std::sort(Found.begin(), Found.end());
        std::sort(Texts.begin(), Texts.end());
        EXPECT_EQ(Found, Texts);
      } else {
        std::map<std::string, int> Wanted;
        for (const std::string& T : Texts)
          for (const auto& [W, N] : Words(T)) Wanted[W] += N;
        const std::map<std::string, int> Read = PageWords(Format, File);
        for (const auto& [W, N] : Wanted) {
          const auto It = Read.find(W);
          EXPECT_GE(It == Read.end() ? 0 : It->second, N) << "'" << W << "'";
        }
      }
    }
  }
  // The EPS file is read as EPS.
  EXPECT_EQ(ReadFile(Folder.File("demonstration.EPS")).substr(0, 25),
            "%!PS-Adobe-2.0 EPSF-2.0\r\n");
}

TEST_F(Export, PngHoldsThePicturesPixels) {
  LogSeries();
  F->Export(efPNG, Folder.File("plot.png"));
  EXPECT_EQ(ReadFile(Folder.File("plot.png")).substr(0, 8), "\x89PNG\r\n\x1A\n");
  const QImage Read(QString::fromStdString(Folder.File("plot.png")));
  EXPECT_EQ(Read.convertToFormat(QImage::Format_RGB32), F->Image->Picture());
}

// The points of the red lines in a PDF page or an SVG picture, one list a
// line as written.
using TPieces = std::vector<std::vector<QPointF>>;

TPieces RedPiecesOfSvg(const std::string& Text) {
  TPieces Out;
  QXmlStreamReader Xml(QByteArray::fromStdString(Text));
  std::vector<bool> Red{false};
  while (!Xml.atEnd()) {
    const auto Token = Xml.readNext();
    if (Token == QXmlStreamReader::StartElement) {
      const auto Stroke = Xml.attributes().value("stroke");
      Red.push_back(Stroke.isEmpty() ? Red.back() : Stroke == u"#ff0000");
      if (Xml.name() == u"polyline" && Red.back()) {
        auto& Piece = Out.emplace_back();
        for (const QString& Pair :
             Xml.attributes().value("points").toString().split(' ', Qt::SkipEmptyParts)) {
          const QStringList XY = Pair.split(',');
          Piece.emplace_back(XY[0].toDouble(), XY[1].toDouble());
        }
      }
    } else if (Token == QXmlStreamReader::EndElement) {
      Red.pop_back();
    }
  }
  return Out;
}

// The page content of a PDF file: its deflated streams inflated.
std::string PdfContent(const std::string& Pdf) {
  std::string Out;
  for (size_t At = Pdf.find("stream\n"); At != std::string::npos;
       At = Pdf.find("stream\n", At + 1)) {
    const size_t From = At + 7;
    const size_t To = Pdf.find("endstream", From);
    if (To == std::string::npos) break;
    if (At >= 3 && Pdf.compare(At - 3, 3, "end") == 0) continue;
    const size_t Dictionary = Pdf.rfind("<<", At);
    if (Pdf.substr(Dictionary, At - Dictionary).find("/FlateDecode") == std::string::npos) continue;
    QByteArray Packed = QByteArray::fromStdString(Pdf.substr(From, To - From));
    // qUncompress wants the size before the data; a generous guess will do.
    const quint32 Guess = static_cast<quint32>(Packed.size()) * 64 + 1024;
    Packed.prepend(static_cast<char>(Guess & 0xFF)).prepend(static_cast<char>((Guess >> 8) & 0xFF));
    Packed.prepend(static_cast<char>((Guess >> 16) & 0xFF)).prepend(static_cast<char>(Guess >> 24));
    Out += qUncompress(Packed).toStdString();
  }
  return Out;
}

TPieces RedPiecesOfPdf(const std::string& Content) {
  TPieces Out;
  std::istringstream In(Content);
  std::vector<double> Numbers;
  bool Red = false;
  for (std::string Word; In >> Word;) {
    char* End = nullptr;
    const double V = std::strtod(Word.c_str(), &End);
    if (End != Word.c_str() && *End == '\0') {
      Numbers.push_back(V);
      continue;
    }
    const size_t N = Numbers.size();
    if (Word == "SCN" && N >= 3)
      Red = Numbers[N - 3] == 1 && Numbers[N - 2] == 0 && Numbers[N - 1] == 0;
    if (Red && Word == "m" && N >= 2) Out.push_back({{Numbers[N - 2], Numbers[N - 1]}});
    if (Red && Word == "l" && N >= 2 && !Out.empty())
      Out.back().emplace_back(Numbers[N - 2], Numbers[N - 1]);
    Numbers.clear();
  }
  return Out;
}

// The path of pieces that join: each starts where the one before it ends.
std::vector<QPointF> JoinedPieces(const TPieces& Pieces) {
  std::vector<QPointF> Path = Pieces.empty() ? std::vector<QPointF>() : Pieces[0];
  for (size_t k = 1; k < Pieces.size(); ++k) {
    EXPECT_FALSE(Pieces[k].empty());
    if (Pieces[k].empty()) continue;
    EXPECT_EQ(Pieces[k].front(), Path.back());
    Path.insert(Path.end(), Pieces[k].begin() + 1, Pieces[k].end());
  }
  return Path;
}

// A zigzag of three and a half pieces of points, whose positions on the
// page are the EPS file's (rounded to its units). Spread far beyond the plot
// (each point in a quarter-pixel column of its own) every point stays at
// that position, a pixel's middle, written in pieces that join; dense, the
// line is reduced to a few points a quarter-pixel column that pass through
// the same quarter-pixel cells as the line through every point. The SVG
// holds the PDF's line (its numbers have six significant digits).
TEST_F(Export, LongSeriesAreWrittenInPiecesThroughTheCellsOfEveryPoint) {
  const size_t Count = 3 * 8192 + 4000;
  for (const bool Dense : {false, true}) {
    SCOPED_TRACE(Dense ? "dense" : "spread");
    Demonstration();
    F->ClearLines();
    TRealArray X(Count), Y(Count);
    for (size_t i = 0; i < Count; ++i) {
      X[i] = static_cast<Extended>(i) / (Count - 1) * (Dense ? 1 : 20);
      Y[i] = i % 2 == 0 ? 2 + static_cast<Extended>(i % 7) : 1.5L;
    }
    F->SetXValues(X);
    F->AddSeries(clRed, "", false, Y);
    F->SetLastPoint(static_cast<int32_t>(Count - 1));
    F->Export(efPDF, Folder.File("long.pdf"));
    F->Export(efSVG, Folder.File("long.svg"));
    const std::vector<QPointF> Pdf =
        JoinedPieces(RedPiecesOfPdf(PdfContent(ReadFile(Folder.File("long.pdf")))));
    const TPieces SvgPieces = RedPiecesOfSvg(ReadFile(Folder.File("long.svg")));
    const std::vector<QPointF> Svg = JoinedPieces(SvgPieces);
    ASSERT_EQ(Svg.size(), Pdf.size());
    for (size_t i = 0; i < Pdf.size(); ++i) {
      ASSERT_NEAR(Svg[i].x(), Pdf[i].x(), 1e-5 * std::max(1.0, std::fabs(Pdf[i].x()))) << i;
      ASSERT_NEAR(Svg[i].y(), Pdf[i].y(), 1e-5 * std::max(1.0, std::fabs(Pdf[i].y()))) << i;
    }
    // Every point in picture pixels, at the EPS file's units.
    const auto AtUnits = [this](Extended Pixel) {
      return static_cast<double>(RoundHalfEven(Pixel * Scale) / Scale);
    };
    TSeriesPath Every;
    for (size_t i = 0; i < Count; ++i)
      Every.Points.push_back({AtUnits(F->XPixelF(X[i])), AtUnits(F->YPixelF(Y[i]))});
    Every.RunEnds = {Every.Points.size()};
    if (!Dense) {
      EXPECT_GT(SvgPieces.size(), 1u);
      ASSERT_EQ(Pdf.size(), Count);
      // Nine significant digits.
      const auto Off = [](double Written, double Want) {
        return std::fabs(Written - 0.5 - Want) / std::max(1.0, std::fabs(Want));
      };
      double Worst = 0;
      for (size_t i = 0; i < Count; ++i)
        Worst = std::max(
            {Worst, Off(Pdf[i].x(), Every.Points[i].X), Off(Pdf[i].y(), Every.Points[i].Y)});
      EXPECT_LE(Worst, 1e-8);
      continue;
    }
    EXPECT_LT(Pdf.size(), Count / 2);
    // In picture pixels, the grid's columns centred on the quarters.
    TSeriesPath Page;
    for (const QPointF& P : Pdf) Page.Points.push_back({P.x() - 0.5, P.y() - 0.5});
    Page.RunEnds = {Page.Points.size()};
    EXPECT_EQ(Cells(Page, 0.25), Cells(Every, 0.25));
  }
}

TEST_F(Export, AFailedWriteRaisesInOutErrorAndKeepsTheEarlierFile) {
  LogSeries();
  for (const TExportFormat Format : {efPDF, efSVG, efPNG}) {
    SCOPED_TRACE(FormatName(Format));
    const std::string Name = Folder.File(std::string("plot.") + FormatName(Format));
    WriteFile(Name, "earlier");
    {
      TFileSizeLimit Limit(100);  // every file is longer
      EXPECT_THROW(F->Export(Format, Name), EInOutError);
    }
    EXPECT_EQ(ReadFile(Name), "earlier");
    EXPECT_THROW(F->Export(Format, Folder.File("missing/plot")), EInOutError);
    std::filesystem::remove(Name);
    EXPECT_TRUE(Folder.Entries().empty());
  }
  // A picture without pixels has no page.
  F->Image->SetBounds(2, 36, 0, 0);
  for (const TExportFormat Format : {efPDF, efSVG, efPNG})
    EXPECT_THROW(F->Export(Format, Folder.File("empty")), Exception);
  EXPECT_TRUE(Folder.Entries().empty());
}

}  // namespace
}  // namespace korvane
