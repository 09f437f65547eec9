/*
 * Checks that TCanvas::Polyline paints the same pixels as MoveTo followed by LineTo. The fixture
 * paints each list of points both ways on two pictures and counts the pixels that differ, for
 * chosen shapes, random runs, edges and several pens. Where both ways could share a mistake, Qt's
 * own lines or fixed colours serve as the measure. A last case looks at the recorded operations
 * instead of pixels.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <random>
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

// Two white pictures of 60 x 50: one painted with Polyline, the other with
// MoveTo and LineTo.
class PolylineOnImage : public ::testing::Test {
 protected:
  // The cases also call this themselves between rounds to get two white pictures again. The pens
  // keep their settings through it, so a case may set them once before its loop.
  void SetUp() override {
    EnsureQtApplication();
    for (QImage* I : {&ByPolyline, &BySegments}) {
      *I = QImage(60, 50, QImage::Format_RGB32);
      I->fill(Qt::white);
    }
    Polyline.AttachImage(&ByPolyline);
    Segments.AttachImage(&BySegments);
  }
  void TearDown() override {
    Polyline.AttachImage(nullptr);
    Segments.AttachImage(nullptr);
  }
  // Needs at least one point, as the first is read without a check. Both canvases are flushed so
  // that the pictures are complete before they are compared.
  void Paint(const std::vector<TPoint>& Points) {
    Polyline.Polyline(Points);
    Segments.MoveTo(Points[0].X, Points[0].Y);
    for (size_t i = 1; i < Points.size(); ++i) Segments.LineTo(Points[i].X, Points[i].Y);
    Polyline.Flush();
    Segments.Flush();
  }
  // Adds 1 for each pixel that is not the same in both pictures, so 0 means equal.
  int Differences() const {
    int N = 0;
    for (int Y = 0; Y < 50; ++Y)
      for (int X = 0; X < 60; ++X) N += ByPolyline.pixel(X, Y) != BySegments.pixel(X, Y);
    return N;
  }
  // Both canvases get the same pen; a difference in the pictures then comes from the way of
  // painting alone.
  void SetPens(TColor Color, int32_t Width, TPenStyle Style) {
    for (TCanvas* C : {&Polyline, &Segments}) {
      C->Pen()->SetColor(Color);
      C->Pen()->SetWidth(Width);
      C->Pen()->SetStyle(Style);
    }
  }

  QImage ByPolyline, BySegments;
  TCanvas Polyline, Segments;
};

TEST_F(PolylineOnImage, PaintsAsMoveToAndLineToDo) {
  struct TCase {
    const char* Name;
    std::vector<TPoint> Points;
  };
  const TCase Cases[] = {
      {"zigzag", {{2, 2}, {20, 10}, {5, 30}, {40, 45}}},
      {"through its own end", {{30, 5}, {30, 40}, {10, 20}, {50, 20}, {30, 20}}},
      {"back over the last point", {{5, 5}, {25, 5}, {15, 5}}},
      {"repeated points", {{3, 3}, {3, 3}, {20, 3}, {20, 3}, {20, 30}, {20, 30}}},
      {"all the same", {{7, 7}, {7, 7}, {7, 7}}},
      {"off the picture", {{-20, 10}, {80, 30}, {30, -15}, {30, 70}, {59, 49}}},
      {"far away", {{-(1 << 24), 25}, {1 << 24, 26}, {10, 10}}},
      {"closed", {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}}},
  };
  SetPens(clRed, 1, psSolid);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    SetUp();
    Paint(C.Points);
    EXPECT_EQ(Differences(), 0);
    // The pen has to end on the last point, where LineTo would leave it, even though that point is
    // not painted.
    EXPECT_EQ(Polyline.PenPos(), C.Points.back());
  }
  // Many short and long segments, anywhere.
  std::mt19937 Random(7);
  // The generator has a fixed seed, so a trial number from a failure message leads to the same
  // points on the next run.
  for (int Trial = 0; Trial < 300; ++Trial) {
    SetUp();
    std::vector<TPoint> P(2 + Random() % 40);
    // The picture is 60 x 50. A spread of 80 gives X from -10 to 69, mostly inside; 400 gives -170
    // to 229, so that many segments cross the edges or miss the picture.
    const int Spread = Trial % 3 == 0 ? 400 : 80;
    for (TPoint& Q : P)
      Q = TPoint{static_cast<int32_t>(Random() % Spread) - Spread / 2 + 30,
                 static_cast<int32_t>(Random() % Spread) - Spread / 2 + 25};
    // Repeats the last point, which makes the final segment one of no length.
    if (Trial % 4 == 0) P.back() = P[P.size() - 2];
    Paint(P);
    ASSERT_EQ(Differences(), 0) << "trial " << Trial;
  }
  // Many points in few columns, as a long series gives them (Polyline
  // reduces such runs), over a line already there in another colour and
  // ending where that one lies or where the run itself passed.
  for (int Trial = 0; Trial < 400; ++Trial) {
    SetUp();
    std::vector<TPoint> Under{{0, 25}, {59, 25}, {30, 0}, {30, 49}};
    SetPens(clBlue, 1, psSolid);
    Paint(Under);
    SetPens(clRed, 1, psSolid);
    std::vector<TPoint> P(2 + Random() % 200);
    int32_t X = static_cast<int32_t>(Random() % 20) + 20;
    for (TPoint& Q : P) {
      // X stays the same for about seven points in eight and otherwise moves by -2 to 2, which
      // gives the long runs within one column.
      if (Random() % 8 == 0) X += static_cast<int32_t>(Random() % 5) - 2;
      // Even trials spread Y over 20 to 69, past the bottom edge at 49; odd ones keep it within 20
      // to 25, so the run passes the same pixels again and again.
      Q = TPoint{X, static_cast<int32_t>(Random() % (Trial % 2 == 0 ? 50 : 6)) + 20};
    }
    // The two special endings: on a point of the run itself, or on row 25, where the blue line
    // lies. The pixel left unpainted there must keep the colour it had.
    if (Trial % 5 == 0) P.back() = P[Random() % P.size()];
    if (Trial % 5 == 1) P.back().Y = 25;
    Paint(P);
    ASSERT_EQ(Differences(), 0) << "trial " << Trial;
  }
}

TEST_F(PolylineOnImage, SegmentsInOneRowOrColumnOrToANeighbourAtTheEdges) {
  // Such segments are painted as spans of pixels by Polyline and by LineTo:
  // both are compared with Qt's own lines, each followed by one more
  // segment, so that the last segment's rule and the others' are seen.
  SetPens(clRed, 1, psSolid);
  // Qt paints both ends of a line, the canvas leaves out the last point. The colour at C is
  // therefore saved after the first line and put back after the second: it stays red if the first
  // line passed there and white if not.
  const auto ByQt = [](TPoint A, TPoint B, TPoint C) {
    QImage I(60, 50, QImage::Format_RGB32);
    I.fill(Qt::white);
    QPainter P(&I);
    QPen Pen(QColor(255, 0, 0));
    Pen.setWidth(0);
    Pen.setCosmetic(true);
    P.setPen(Pen);
    P.drawLine(A.X, A.Y, B.X, B.Y);
    // A point outside the picture has no pixel to save or restore.
    const bool Inside = I.rect().contains(C.X, C.Y);
    const QRgb Saved = Inside ? I.pixel(C.X, C.Y) : 0;
    P.drawLine(B.X, B.Y, C.X, C.Y);
    P.end();
    if (Inside) I.setPixel(C.X, C.Y, Saved);
    return I;
  };
  const int32_t Xs[] = {-2, -1, 0, 1, 30, 58, 59, 60, 61};
  const int32_t Ys[] = {-2, -1, 0, 1, 25, 48, 49, 50, 51};
  for (int32_t X : Xs) {
    for (int32_t Y : Ys) {
      // The ends tried from each start are its neighbours, then points in the same column and in
      // the same row, on both sides of every edge.
      std::vector<TPoint> Ends;
      for (int32_t DX = -1; DX <= 1; ++DX)
        for (int32_t DY = -1; DY <= 1; ++DY) Ends.push_back({X + DX, Y + DY});
      for (int32_t Y2 : Ys) Ends.push_back({X, Y2});
      for (int32_t X2 : Xs) Ends.push_back({X2, Y});
      const TPoint A{X, Y};
      for (const TPoint& End : Ends) {
        // The loops over offsets and positions also produce the start itself, which would be a
        // segment of no length.
        if (End == A) continue;
        // The segment under test comes first in one list and last in the other, since only the
        // last one leaves its end unpainted.
        for (const std::vector<TPoint>& P :
             {std::vector<TPoint>{A, End, {20, 20}}, std::vector<TPoint>{{20, 20}, A, End}}) {
          SetUp();
          Paint(P);
          const QImage Expected = ByQt(P[0], P[1], P[2]);
          ASSERT_TRUE(ByPolyline == Expected && BySegments == Expected)
              << P[0].X << "," << P[0].Y << " to " << P[1].X << "," << P[1].Y << " to " << P[2].X
              << "," << P[2].Y;
        }
      }
    }
  }
}

TEST_F(PolylineOnImage, TheLastPointIsNotPaintedTheJointsAre) {
  SetPens(clBlue, 1, psSolid);
  Polyline.Polyline(std::vector<TPoint>{{5, 5}, {20, 5}, {20, 25}, {40, 25}});
  Polyline.Flush();
  // The pixels read as opaque blue. The start and both joints are painted and so is column 39, but
  // the end at column 40 is still white.
  EXPECT_EQ(ByPolyline.pixel(5, 5), 0xFF0000FFu);
  EXPECT_EQ(ByPolyline.pixel(20, 5), 0xFF0000FFu);
  EXPECT_EQ(ByPolyline.pixel(20, 25), 0xFF0000FFu);
  EXPECT_EQ(ByPolyline.pixel(39, 25), 0xFF0000FFu);
  EXPECT_EQ(ByPolyline.pixel(40, 25), 0xFFFFFFFFu);
}

// With a dashed pen the two ways must also agree on where the dashes fall across the joints.
TEST_F(PolylineOnImage, WideAndPatternedPensPaintAsLineToToo) {
  const std::vector<TPoint> P{{5, 5}, {50, 8}, {30, 45}, {6, 20}};
  for (int32_t Width : {1, 3}) {
    for (TPenStyle Style : {psSolid, psDash, psClear}) {
      SCOPED_TRACE(::testing::Message() << "width " << Width << " style " << Style);
      SetUp();
      SetPens(clGreen, Width, Style);
      Paint(P);
      EXPECT_EQ(Differences(), 0);
    }
  }
}

TEST(Polyline, RecordsOneLinePerSegment) {
  EnsureQtApplication();
  for (bool WithPicture : {false, true}) {
    SCOPED_TRACE(WithPicture ? "on a picture" : "without a picture");
    QImage Picture(20, 20, QImage::Format_RGB32);
    TCanvas C;
    if (WithPicture) C.AttachImage(&Picture);
    C.Pen()->SetColor(clRed);
    C.SetRecording(true);
    // Four points give three lines. The repeated {3, 4} is recorded as a line of no length and not
    // dropped, whether or not a picture is attached.
    C.Polyline(std::vector<TPoint>{{1, 2}, {3, 4}, {3, 4}, {9, 1}});
    const std::vector<TCanvasOp>& R = C.Recorded();
    ASSERT_EQ(R.size(), 3u);
    const TPoint Ends[] = {{1, 2}, {3, 4}, {3, 4}, {9, 1}};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(R[i].Kind, TCanvasOp::okLine);
      EXPECT_EQ(R[i].From, Ends[i]);
      EXPECT_EQ(R[i].To, Ends[i + 1]);
      EXPECT_EQ(R[i].Color, clRed);
    }
    // One point only moves the pen; no points change nothing.
    C.ClearRecording();
    C.Polyline(std::vector<TPoint>{{7, 8}});
    EXPECT_EQ(C.PenPos(), (TPoint{7, 8}));
    C.Polyline(std::vector<TPoint>{});
    EXPECT_EQ(C.PenPos(), (TPoint{7, 8}));
    EXPECT_TRUE(C.Recorded().empty());
    C.AttachImage(nullptr);
  }
}

}  // namespace
}  // namespace korvane
