/*
 * Checks a canvas by painting into a small QImage and reading pixels back, along with the font,
 * the colour conversions and the image control. The fixture tests share one image and one canvas,
 * attached before each test and detached after it, and their pixel reads flush the canvas first. A
 * canvas without an image is checked through its list of recorded operations instead. The image
 * control is checked through its own picture, a grab of its widget and a mouse event sent to it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

// Pixels of a Format_RGB32 image read as 0xFFRRGGBB, while the cl constants keep red in the low
// byte, so clRed (0x0000FF) shows up below as 0xFFFF0000.
constexpr QRgb kWhite = 0xFFFFFFFF;

// A white picture of 40 x 30 and a canvas painting into it.
class CanvasOnImage : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    Image = QImage(40, 30, QImage::Format_RGB32);
    Image.fill(Qt::white);
    Canvas.AttachImage(&Image);
  }
  // Runs before the members are destroyed, so the canvas no longer refers to the image when the
  // fixture goes.
  void TearDown() override { Canvas.AttachImage(nullptr); }
  QRgb At(int X, int Y) {
    // Painting may still be pending in the canvas; without the flush the image could show an older
    // state.
    Canvas.Flush();
    return Image.pixel(X, Y);
  }
  QImage Image;
  TCanvas Canvas;
};

TEST_F(CanvasOnImage, LineToLeavesTheEndPixelUnpaintedAndThePenThere) {
  struct TCase {
    // Inner is a pixel that the line has to cover between its ends, such as (34, 7), the midpoint
    // of (35, 2) and (33, 12).
    TPoint From, To, Inner;
  };
  const TCase cases[] = {
      {{2, 5}, {12, 5}, {7, 5}},  // horizontal
      {{20, 2}, {20, 12}, {20, 8}},  // vertical
      {{2, 20}, {10, 28}, {6, 24}},  // diagonal
      {{30, 25}, {22, 17}, {26, 21}},  // diagonal backwards
      {{35, 2}, {33, 12}, {34, 7}},  // steep
  };
  Canvas.Pen()->SetColor(clRed);
  // The image is not cleared between cases, so a new case must keep its pixels away from the
  // others; an end pixel painted by another line would no longer be white.
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.From.X << "," << c.From.Y << " -> " << c.To.X << "," << c.To.Y);
    Canvas.MoveTo(c.From.X, c.From.Y);
    Canvas.LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(Canvas.PenPos(), c.To);
    EXPECT_EQ(At(c.From.X, c.From.Y), 0xFFFF0000u);
    EXPECT_EQ(At(c.Inner.X, c.Inner.Y), 0xFFFF0000u);
    EXPECT_EQ(At(c.To.X, c.To.Y), kWhite);
  }
}

TEST_F(CanvasOnImage, PolylineJointsArePaintedByTheNextSegment) {
  Canvas.MoveTo(5, 5);
  Canvas.LineTo(15, 5);
  Canvas.LineTo(15, 15);
  EXPECT_EQ(At(15, 5), 0xFF000000u);  // joint: the end of the first, start of the second
  EXPECT_EQ(At(15, 15), kWhite);
  // A line to the pen position itself paints nothing.
  Canvas.LineTo(15, 15);
  EXPECT_EQ(At(15, 15), kWhite);
  // The end pixel keeps a colour painted before, not white.
  Canvas.Brush()->SetColor(clBlue);
  // The right and bottom edges are excluded, so this paints the single pixel (30, 20). The line
  // below then stops at x = 29 and leaves it blue.
  Canvas.FillRect(Rect(30, 20, 31, 21));
  Canvas.MoveTo(25, 20);
  Canvas.LineTo(30, 20);
  EXPECT_EQ(At(30, 20), 0xFF0000FFu);
}

TEST_F(CanvasOnImage, WidePensDrawToo) {
  // A width of 3 around y = 10 covers rows 9 to 11, and the two outer rows are the ones checked.
  Canvas.Pen()->SetWidth(3);
  Canvas.MoveTo(5, 10);
  Canvas.LineTo(25, 10);
  EXPECT_EQ(At(15, 9), 0xFF000000u);
  EXPECT_EQ(At(15, 11), 0xFF000000u);
  // A clear pen paints nothing, yet LineTo still has to move the pen position.
  Canvas.Pen()->SetStyle(psClear);
  Canvas.MoveTo(5, 20);
  Canvas.LineTo(25, 20);
  EXPECT_EQ(At(15, 20), kWhite);
  EXPECT_EQ(Canvas.PenPos(), (TPoint{25, 20}));
}

TEST_F(CanvasOnImage, TextOutLeavesThePenAtTheTopRight) {
  Canvas.Font()->SetName("Times New Roman");
  Canvas.Font()->SetHeight(-13);
  Canvas.Font()->SetColor(clBlack);
  // With a clear brush the background of the cell stays unpainted, so a pixel that is not white
  // must belong to a glyph.
  Canvas.Brush()->SetStyle(bsClear);
  const int w = Canvas.TextWidth("Ln 10");
  const int h = Canvas.TextHeight("Ln 10");
  EXPECT_GT(w, 0);
  EXPECT_GE(h, 13);
  EXPECT_EQ(Canvas.TextWidth(""), 0);
  Canvas.TextOut(3, 4, "Ln 10");
  EXPECT_EQ(Canvas.PenPos(), (TPoint{3 + w, 4}));
  // Ink lies inside the text cell only.
  int inked = 0;
  for (int y = 0; y < Image.height(); ++y) {
    for (int x = 0; x < Image.width(); ++x) {
      if (At(x, y) != kWhite) {
        ++inked;
        // One column beyond the advance width is allowed, for a glyph that reaches slightly past
        // it.
        EXPECT_TRUE(x >= 3 && x < 3 + w + 1 && y >= 4 && y < 4 + h) << x << "," << y;
      }
    }
  }
  // Without this the loop above would also pass if no text had been drawn.
  EXPECT_GT(inked, 10);
}

TEST_F(CanvasOnImage, TextOutFillsTheCellWithASolidBrush) {
  Canvas.Brush()->SetColor(clYellow);
  Canvas.TextOut(0, 0, "i");
  const int w = Canvas.TextWidth("i");
  EXPECT_EQ(At(0, 0), 0xFFFFFF00u);
  // The filled cell is half open like a rectangle: its last column is w - 1, and column w stays
  // white.
  EXPECT_EQ(At(w - 1, Canvas.TextHeight("i") - 1), 0xFFFFFF00u);
  EXPECT_EQ(At(w, 0), kWhite);
}

TEST_F(CanvasOnImage, FillRectAndCopyRectExcludeTheFarEdges) {
  Canvas.Brush()->SetColor(clLime);
  Canvas.FillRect(Rect(2, 2, 6, 5));
  EXPECT_EQ(At(2, 2), 0xFF00FF00u);
  EXPECT_EQ(At(5, 4), 0xFF00FF00u);
  EXPECT_EQ(At(6, 4), kWhite);
  EXPECT_EQ(At(5, 5), kWhite);
  // Source and target are the same canvas and both 4 x 3, so nothing is scaled: columns 2 to 5
  // land on 20 to 23, rows 2 to 4 on 20 to 22.
  Canvas.CopyRect(Rect(20, 20, 24, 23), &Canvas, Rect(2, 2, 6, 5));
  EXPECT_EQ(At(20, 20), 0xFF00FF00u);
  EXPECT_EQ(At(23, 22), 0xFF00FF00u);
  EXPECT_EQ(At(24, 22), kWhite);
  EXPECT_EQ(Canvas.Pixel(3, 3), clLime);
  // A position outside the picture answers clNone instead of a colour.
  EXPECT_EQ(Canvas.Pixel(-1, 3), clNone);
}

TEST(Canvas, RecordingKeepsEveryDrawingCallAlsoWithoutAPicture) {
  EnsureQtApplication();
  TCanvas c;  // measuring only: no picture
  c.MoveTo(1, 2);
  c.LineTo(5, 6);  // not recorded: recording is off
  c.SetRecording(true);
  c.Pen()->SetColor(clRed);
  // MoveTo adds no entry of its own; its position appears as From of the line that follows. That
  // is why three entries are expected from the line, the text and the fill.
  c.MoveTo(10, 20);
  c.LineTo(30, 20);
  c.Font()->SetName("Times New Roman");
  c.Font()->SetHeight(-13);
  c.Font()->SetColor(clBlue);
  c.TextOut(7, 8, "a b");
  c.Brush()->SetColor(clWhite);
  c.FillRect(Rect(0, 0, 50, 40));
  const auto& ops = c.Recorded();
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].Kind, TCanvasOp::okLine);
  EXPECT_EQ(ops[0].From, (TPoint{10, 20}));
  EXPECT_EQ(ops[0].To, (TPoint{30, 20}));
  // A line takes its colour from the pen, a text from the font and a fill from the brush.
  EXPECT_EQ(ops[0].Color, clRed);
  EXPECT_EQ(ops[1].Kind, TCanvasOp::okText);
  EXPECT_EQ(ops[1].From, (TPoint{7, 8}));
  EXPECT_EQ(ops[1].Text, "a b");
  EXPECT_EQ(ops[1].Color, clBlue);
  EXPECT_EQ(ops[1].FontName, "Times New Roman");
  EXPECT_EQ(ops[1].FontHeight, -13);
  EXPECT_EQ(ops[2].Kind, TCanvasOp::okFill);
  EXPECT_EQ(ops[2].To, (TPoint{50, 40}));
  EXPECT_EQ(ops[2].Color, clWhite);
  // The fill leaves the pen position alone, so it is still where TextOut put it.
  EXPECT_EQ(c.PenPos(), (TPoint{7 + c.TextWidth("a b"), 8}));
  c.ClearRecording();
  EXPECT_TRUE(c.Recorded().empty());
}

TEST(Font, ClassicFacesResolveAndSizesConvert) {
  EnsureQtApplication();
  TFont f;
  EXPECT_EQ(f.Name(), "MS Sans Serif");
  EXPECT_EQ(f.Height(), -11);
  // Points and pixels convert at 96 pixels per inch with rounding: 11 * 72 / 96 = 8.25 gives 8, 13
  // gives 9.75 and so 10, and a size of 12 gives a height of -16.
  EXPECT_EQ(f.Size(), 8);
  EXPECT_EQ(QFontInfo(f.ToQFont()).family(), "Liberation Sans");
  EXPECT_EQ(f.ToQFont().pixelSize(), 11);
  f.SetName("Times New Roman");
  f.SetHeight(-13);
  EXPECT_EQ(QFontInfo(f.ToQFont()).family(), "Liberation Serif");
  EXPECT_EQ(f.ToQFont().pixelSize(), 13);
  EXPECT_EQ(f.Size(), 10);
  f.SetSize(12);
  EXPECT_EQ(f.Height(), -16);
  // A positive height is the cell: ascent plus descent.
  f.SetHeight(20);
  const QFontMetrics m(f.ToQFont());
  EXPECT_NEAR(m.ascent() + m.descent(), 20, 1);

  int changes = 0;
  TFont g;
  g.OnChange = [&](TObject*) { ++changes; };
  g.SetStyle(TFontStyles{fsBold});
  g.Assign(&f);
  // One notification comes from SetStyle and one from Assign, although Assign replaces name,
  // height and style together.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(g.Name(), "Times New Roman");
  EXPECT_EQ(g.Height(), 20);
  EXPECT_FALSE(g.Style().Contains(fsBold));
  TPen pen;
  EXPECT_THROW(g.Assign(&pen), EConvertError);
}

TEST(Colors, SystemAndPlainColoursMapToRGB) {
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(clWindowText), 0x000000);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
  EXPECT_EQ(ColorToQColor(clBlue).blue(), 255);
  EXPECT_EQ(MulDiv(11, 72, 96), 8);
  EXPECT_EQ(MulDiv(-11, 72, 96), -8);
  // The result is rounded, not cut off: 1.5 becomes 2.
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
}

TEST(Image, PictureFollowsTheSizeAndIsShown) {
  EnsureQtApplication();
  TImage img(nullptr);
  EXPECT_EQ(img.Picture().size(), QSize(105, 105));
  img.SetBounds(2, 36, 60, 40);
  EXPECT_EQ(img.Picture().size(), QSize(60, 40));
  EXPECT_EQ(img.Picture().format(), QImage::Format_RGB32);
  EXPECT_EQ(img.Picture().pixel(59, 39), kWhite);
  img.Canvas()->Pen()->SetColor(clRed);
  img.Canvas()->MoveTo(0, 10);
  img.Canvas()->LineTo(50, 10);
  // No flush is called here, so Picture() itself has to deliver what was drawn.
  EXPECT_EQ(img.Picture().pixel(20, 10), 0xFFFF0000u);
  // What the widget paints is the picture.
  const QImage shown = img.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(20, 10), 0xFFFF0000u);
  EXPECT_EQ(shown.pixel(20, 11), kWhite);
  // Growing keeps the drawing and fills the rest white.
  img.SetWidth(80);
  EXPECT_EQ(img.Picture().size(), QSize(80, 40));
  EXPECT_EQ(img.Picture().pixel(20, 10), 0xFFFF0000u);
  EXPECT_EQ(img.Picture().pixel(70, 10), kWhite);
  // The picture can be given a size of its own; the control keeps its width of 80.
  img.SetPictureSize(600, 400);
  EXPECT_EQ(img.Picture().size(), QSize(600, 400));
  EXPECT_EQ(img.Width(), 80);
}

TEST(Image, MouseMoveReportsPicturePixels) {
  EnsureQtApplication();
  TImage img(nullptr);
  img.SetBounds(0, 0, 100, 80);
  // A position that the event cannot produce, so a hook that is not called makes the comparison
  // fail.
  TPoint seen{-1, -1};
  TShiftState shift;
  img.OnMouseMove = [&](TObject*, TShiftState S, int32_t X, int32_t Y) {
    seen = TPoint{X, Y};
    shift = S;
  };
  QMouseEvent move(QEvent::MouseMove, QPointF(80, 31), QPointF(80, 31), Qt::NoButton, Qt::NoButton,
                   Qt::ShiftModifier);
  QApplication::sendEvent(img.Handle(), &move);
  EXPECT_EQ(seen, (TPoint{80, 31}));
  EXPECT_TRUE(shift.Contains(ssShift));
}

}  // namespace
}  // namespace korvane
